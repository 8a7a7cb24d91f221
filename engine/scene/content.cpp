#include "engine/scene/content.h"

#include <algorithm>

namespace bm {

namespace {
Expected<json> readJson(const ContentSource& src, const std::string& file) {
    auto text = src.read(file);
    if (!text) return text.error();
    return parseJson(*text, file);
}

Status readNameMap(const json& m, const char* member, std::map<std::string, std::string>& out) {
    if (!m.contains(member)) return {};
    const json& v = m[member];
    if (!v.is_object()) return Error{std::string("manifest.json: ") + member + ": expected an object"};
    for (auto& [k, f] : v.items()) {
        auto s = asString(f);
        if (!s) return Error{std::string("manifest.json: ") + member + "." + k + ": expected a file name"};
        out[k] = *s;
    }
    return {};
}
// The files a manifest member lists (none when it is missing); `single` also takes one name.
Expected<std::vector<std::string>> fileList(const json& m, const char* member, bool single) {
    std::vector<std::string> out;
    if (!m.contains(member)) return out;
    const json& v = m[member];
    if (single && v.is_string()) return std::vector<std::string>{v.get<std::string>()};
    if (!v.is_array()) return Error{std::string("manifest.json: ") + member + ": expected a list of files"};
    for (const json& f : v) {
        auto file = asString(f);
        if (!file) return Error{std::string("manifest.json: ") + member + ": expected file names"};
        out.push_back(*file);
    }
    return out;
}
} // namespace

Expected<std::unique_ptr<Content>> Content::load(const ContentSource& source) {
    std::unique_ptr<Content> c(new Content(source));
    auto m = readJson(source, "manifest.json");
    if (!m) return m.error();
    if (!m->is_object()) return Error{"manifest.json: expected an object"};
    if (auto st = readNameMap(*m, "scenes", c->scenes_); !st) return st.error();
    if (auto st = readNameMap(*m, "assets", c->assets_); !st) return st.error();

    auto templateFiles = fileList(*m, "templates", false);
    if (!templateFiles) return templateFiles.error();
    for (const std::string& file : *templateFiles) {
        auto t = readJson(source, file);
        if (!t) return t.error();
        if (!t->is_object()) return Error{file + ": expected an object of templates"};
        for (auto& [name, node] : t->items()) {
            if (c->templates_.count(name)) return Error{file + ": template '" + name + "' is defined twice"};
            json one = json::array({node});
            if (auto st = c->expandIncludes(one, file, {}); !st) return st.error();
            c->templates_[name] = Template{one[0], file};
        }
    }
    if (m->contains("sounds")) {
        auto file = asString((*m)["sounds"]);
        if (!file) return Error{"manifest.json: sounds: expected a file name"};
        auto r = readJson(source, *file);
        if (!r) return r.error();
        auto clips = synthesizeClips(*r, *file);
        if (!clips) return clips.error();
        c->clips_ = std::move(*clips);
    }
    // A picture name may be defined once across all the files.
    auto pictureFiles = fileList(*m, "pictures", true);
    if (!pictureFiles) return pictureFiles.error();
    for (const std::string& file : *pictureFiles) {
        auto p = readJson(source, file);
        if (!p) return p.error();
        if (auto st = c->pictures_.addFile(*p, file); !st) return st.error();
    }
    if (auto st = c->pictures_.resolve(); !st) return st.error();
    c->settingsFile_ = "settings.json";
    if (m->contains("settings")) {
        auto file = asString((*m)["settings"]);
        if (!file) return Error{"manifest.json: settings: expected a file name"};
        c->settingsFile_ = *file;
    }
    auto st = source.read(c->settingsFile_);
    if (!st) return st.error();
    c->settingsText_ = *st;
    return c;
}

std::string Content::sceneFile(const std::string& name) const {
    auto it = scenes_.find(name);
    return it == scenes_.end() ? "" : it->second;
}

Status Content::expandIncludes(json& nodes, const std::string& file, const std::vector<std::string>& chain) const {
    if (chain.size() > 16) return Error{file + ": includes nest deeper than 16 files"};
    if (!nodes.is_array()) return Error{file + ": expected a list of objects"};
    for (auto& n : nodes) {
        if (!n.is_object()) continue; // reported by the builder with its place
        if (!n.contains("$file")) n["$file"] = file;
        std::string here = asString(n["$file"]).value_or(file);
        if (n.contains("include")) {
            auto inc = asString(n["include"]);
            std::string where = here + ": " + asString(n.value("name", json("?"))).value_or("?") + ": include: ";
            if (!inc) return Error{where + "expected a file name"};
            // A file that includes itself, directly or through others, would never end.
            if (*inc == file || std::find(chain.begin(), chain.end(), *inc) != chain.end())
                return Error{where + *inc + " includes itself"};
            auto sub = readJson(source_, *inc);
            if (!sub) return Error{where + sub.error().message};
            json list = sub->is_object() && sub->contains("objects") ? (*sub)["objects"] : *sub;
            if (!list.is_array()) return Error{*inc + ": expected a list of objects"};
            for (auto& s : list)
                if (s.is_object()) s["$file"] = *inc;
            std::vector<std::string> inner = chain;
            inner.push_back(file);
            if (auto st = expandIncludes(list, *inc, inner); !st) return st;
            if (!n.contains("children")) n["children"] = json::array();
            if (!n["children"].is_array()) return Error{here + ": children: expected a list"};
            for (auto& s : list) n["children"].push_back(s);
            n.erase("include");
        }
        if (n.contains("children") && n["children"].is_array()) {
            if (auto st = expandIncludes(n["children"], here, chain); !st) return st;
        }
    }
    return {};
}

Expected<json> Content::sceneNodes(const std::string& sceneName) const {
    auto it = scenes_.find(sceneName);
    if (it == scenes_.end()) return Error{"no scene named '" + sceneName + "' in manifest.json"};
    auto s = readJson(source_, it->second);
    if (!s) return s.error();
    if (!s->is_object() || !s->contains("objects") || !(*s)["objects"].is_array())
        return Error{it->second + ": expected an object with a list 'objects'"};
    json nodes = (*s)["objects"];
    if (auto st = expandIncludes(nodes, it->second, {}); !st) return st.error();
    return nodes;
}

const Content::Template* Content::findTemplate(const std::string& name) const {
    auto it = templates_.find(name);
    return it == templates_.end() ? nullptr : &it->second;
}

Expected<json> Content::asset(const std::string& name) const {
    auto it = assets_.find(name);
    if (it == assets_.end()) return Error{"no asset named '" + name + "' in manifest.json"};
    return readJson(source_, it->second);
}

std::string Content::assetFile(const std::string& name) const {
    auto it = assets_.find(name);
    return it == assets_.end() ? std::string() : it->second;
}

const AudioClip* Content::clip(const std::string& name) const {
    auto it = clips_.find(name);
    return it == clips_.end() ? nullptr : &it->second;
}

} // namespace bm
