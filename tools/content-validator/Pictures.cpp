#include "tools/content-validator/Pictures.h"

#include "engine/core/json.h"
#include "engine/services/content_source.h"

namespace bm::validate {

void PictureBook::load(const ContentSource& source, Problems& out) {
    auto text = source.read("manifest.json");
    if (!text) return; // the content load reports it
    auto m = parseJson(*text, "manifest.json");
    if (!m || !m->is_object() || !m->contains("pictures")) return;
    const json& list = (*m)["pictures"];
    std::vector<std::string> files;
    if (list.is_string()) files.push_back(list.get<std::string>());
    else if (list.is_array())
        for (auto& f : list)
            if (auto s = asString(f)) files.push_back(*s);
            else out.add("manifest.json", "", "pictures", "expected file names");
    else out.add("manifest.json", "", "pictures", "expected a file name or a list of them");
    for (const std::string& file : files) {
        auto t = source.read(file);
        if (!t) {
            out.add("manifest.json", "", "pictures", t.error().message);
            continue;
        }
        auto j = parseJson(*t, file);
        if (!j) {
            out.add(file, "", "", j.error().message);
            continue;
        }
        if (!j->is_object() || !j->contains("pictures") || !(*j)["pictures"].is_object()) {
            out.add(file, "", "pictures", "expected an object of pictures");
            continue;
        }
        for (auto& [name, pic] : (*j)["pictures"].items()) {
            if (auto it = defined_.find(name); it != defined_.end()) {
                out.add(file, name, "", "picture also defined in " + it->second);
                continue;
            }
            defined_[name] = file;
            if (!pic.is_object() || !pic.contains("shapes") || !pic["shapes"].is_array()) continue;
            const json& shapes = pic["shapes"];
            for (std::size_t i = 0; i < shapes.size(); ++i)
                if (shapes[i].is_object() && shapes[i].contains("use"))
                    if (auto u = asString(shapes[i]["use"]))
                        inner_.push_back({*u, file, name, "shapes[" + std::to_string(i) + "].use"});
        }
    }
}

void checkPictures(const PictureBook& book, const std::vector<PictureUse>& uses, bool allowUndefined, Problems& out) {
    auto check = [&](const PictureUse& u) {
        if (u.name.empty() || book.defined(u.name)) return;
        std::string msg = "picture '" + u.name + "' is not defined";
        if (allowUndefined) out.warn(u.file, u.path, u.member, msg);
        else out.add(u.file, u.path, u.member, msg);
    };
    for (auto& u : uses) check(u);
    // A picture that draws an unknown picture stops the content load, so that is always an error.
    for (auto& u : book.innerUses())
        if (!book.defined(u.name)) out.add(u.file, u.path, u.member, "picture '" + u.name + "' is not defined");
}

} // namespace bm::validate
