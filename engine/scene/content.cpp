/*
 * Loads the game's content from the manifest, reads the rest on first need and keeps it in caches.
 * load fills the maps of names, templates and recipes; after that the const methods fill mutable
 * caches from them. Slow work can be done ahead in slices: parseSceneFilesSlice leaves documents
 * in parsedAhead_, from where readFile takes them for sceneNodes, and picture files pass through
 * pictureRun_ into pictures_. Callers hold pointers into the cached maps, so entries there must
 * not be erased. No lock guards the caches, so calls must not overlap across threads.
 */
#include "engine/scene/content.h"

#include <algorithm>
#include <optional>
#include <set>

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
    if (!v.is_object())
        return Error{std::string("manifest.json: ") + member + ": expected an object"};
    for (auto& [k, f] : v.items()) {
        auto s = asString(f);
        if (!s)
            return Error{std::string("manifest.json: ") + member + "." + k + ": expected a file name"};
        out[k] = *s;
    }
    return {};
}
// The file names of a list (`where` names it in errors); `single` also takes one name.
Expected<std::vector<std::string>> fileNames(const json& v, const std::string& where, bool single) {
    if (single && v.is_string()) return std::vector<std::string>{v.get<std::string>()};
    if (!v.is_array()) return Error{where + ": expected a list of files"};
    std::vector<std::string> out;
    for (const json& f : v) {
        auto file = asString(f);
        if (!file) return Error{where + ": expected file names"};
        out.push_back(*file);
    }
    return out;
}
// The files a manifest member lists (none when it is missing).
Expected<std::vector<std::string>> fileList(const json& m, const char* member, bool single) {
    if (!m.contains(member)) return std::vector<std::string>{};
    return fileNames(m[member], std::string("manifest.json: ") + member, single);
}
} // namespace

// The picture files of one scene read a slice at a time: each file's text, and its pictures'
// texts when it is a plain {"pictures": {...}} (otherwise it is read whole, in one slice).
struct Content::PictureRun {
    struct File {
        std::string name, text;
        std::vector<JsonMemberSpan> pictures;
        bool whole = true;
        std::optional<json> doc; // parsed ahead
    };
    std::string scene;
    std::vector<File> files;
    // Where the next slice goes on: an index into files, and one into that file's pictures, set
    // back to 0 when the file is done.
    std::size_t file = 0, picture = 0;
};

Content::Content(const ContentSource& s) : source_(s) {}
// Defined here because the unique_ptr to PictureRun needs the complete type to delete it, and the
// header only declares it.
Content::~Content() = default;

Expected<json> Content::readFile(const std::string& file) const {
    // A document parsed ahead is moved out and its entry erased, so it serves one read; a second
    // read of the file goes to the source again. sceneNodes and asset therefore keep caches of
    // their own.
    if (auto it = parsedAhead_.find(file); it != parsedAhead_.end()) {
        json doc = std::move(it->second);
        parsedAhead_.erase(it);
        return doc;
    }
    return readJson(source_, file);
}

Expected<std::unique_ptr<Content>> Content::load(const ContentSource& source,
                                                 std::map<std::string, json> parsed) {
    std::unique_ptr<Content> c(new Content(source));
    c->parsedAhead_ = std::move(parsed);
    auto m = c->readFile("manifest.json");
    if (!m) return m.error();
    if (!m->is_object()) return Error{"manifest.json: expected an object"};
    if (auto st = readNameMap(*m, "scenes", c->scenes_); !st) return st.error();
    if (auto st = readNameMap(*m, "assets", c->assets_); !st) return st.error();

    auto templateFiles = fileList(*m, "templates", false);
    if (!templateFiles) return templateFiles.error();
    for (const std::string& file : *templateFiles) {
        auto t = c->readFile(file);
        if (!t) return t.error();
        if (!t->is_object()) return Error{file + ": expected an object of templates"};
        for (auto& [name, node] : t->items()) {
            if (c->templates_.count(name))
                return Error{file + ": template '" + name + "' is defined twice"};
            // expandIncludes works on a list, so the single node is wrapped in one and taken out
            // again below. With the empty chain the template file is the outermost one, and a node
            // in it that includes that same file is an error.
            json one = json::array({node});
            if (auto st = c->expandIncludes(one, file, {}); !st) return st.error();
            c->templates_[name] = Template{one[0], file};
        }
    }
    // The sound recipes: one file or several (the generated ones and those kept by hand); a
    // clip name may be defined once across them.
    auto soundFiles = fileList(*m, "sounds", true);
    if (!soundFiles) return soundFiles.error();
    // Remembers where each clip came from for the error text. If "beep" is in a.json and then in
    // b.json, the second emplace fails and `at` points to the entry with a.json.
    std::map<std::string, std::string> clipFile;
    for (const std::string& file : *soundFiles) {
        auto r = c->readFile(file);
        if (!r) return r.error();
        auto recipes = readClipRecipes(*r, file);
        if (!recipes) return recipes.error();
        for (auto& [name, recipe] : *recipes) {
            if (auto [at, fresh] = clipFile.emplace(name, file); !fresh)
                return Error{file + ": clip '" + name + "': the clip is defined in " + at->second +
                             " already"};
            c->recipes_[name] = std::move(recipe);
        }
    }
    // A picture name may be defined once across all the files.
    auto pictureFiles = fileList(*m, "pictures", true);
    if (!pictureFiles) return pictureFiles.error();
    c->startPictures_ = *pictureFiles;
    if (m->contains("scenePictures")) {
        const json& sp = (*m)["scenePictures"];
        if (!sp.is_object()) return Error{"manifest.json: scenePictures: expected an object"};
        for (auto& [scene, files] : sp.items()) {
            std::string where = "manifest.json: scenePictures." + scene;
            if (!c->scenes_.count(scene))
                return Error{where + ": no scene of that name in \"scenes\""};
            auto list = fileNames(files, where, false);
            if (!list) return list.error();
            c->scenePictures_[scene] = std::move(*list);
        }
    }
    if (auto st = c->readPictureFiles(c->startPictures_); !st) return st.error();
    c->settingsFile_ = "settings.json";
    if (m->contains("settings")) {
        auto file = asString((*m)["settings"]);
        if (!file) return Error{"manifest.json: settings: expected a file name"};
        c->settingsFile_ = *file;
    }
    auto st = source.read(c->settingsFile_);
    if (!st) return st.error();
    // Only the text is kept; it is not parsed here, so a syntax error in it does not make load
    // fail.
    c->settingsText_ = *st;
    return c;
}

// The files of one call may use each other's pictures: all are added, then linked.
Status Content::readPictureFiles(const std::vector<std::string>& files) const {
    // A read in slices under way is finished first, so that no file is added twice.
    if (pictureRun_) (void)continuePictureRun(std::string::npos);
    // The empty name marks a run that belongs to no scene. The result of the run finished above
    // can be dropped, because each of its files has its outcome in pictureFileState_ and
    // beginPictureRun returns a recorded error when such a file is asked for again.
    if (auto st = beginPictureRun("", files); !st) return st;
    auto r = continuePictureRun(std::string::npos);
    if (!r) return r.error();
    return {};
}

// Start files come first, then the scene's own, without repeats: start [a, b] and scene [b, c]
// give [a, b, c]. A scene without an entry in scenePictures_ gets the start files alone.
std::vector<std::string> Content::pictureFilesOf(const std::string& sceneName) const {
    std::vector<std::string> files = startPictures_;
    if (auto it = scenePictures_.find(sceneName); it != scenePictures_.end())
        for (const std::string& f : it->second)
            if (std::find(files.begin(), files.end(), f) == files.end()) files.push_back(f);
    return files;
}

Status Content::preparePictures(const std::string& sceneName) const {
    return readPictureFiles(pictureFilesOf(sceneName));
}

Expected<bool> Content::preparePicturesSlice(const std::string& sceneName, std::size_t bytes) const {
    // There is room for one run only, so one for another scene is finished in full first, whatever
    // `bytes` says. Its error is not lost, as it stays recorded with its files.
    if (pictureRun_ && pictureRun_->scene != sceneName) (void)continuePictureRun(std::string::npos);
    if (!pictureRun_)
        if (auto st = beginPictureRun(sceneName, pictureFilesOf(sceneName)); !st) return st.error();
    return continuePictureRun(bytes);
}

// Gathers the files still unread but adds nothing to the library. pictureRun_ is set only at the
// end, so an error on the way leaves no run behind and a later call begins again.
Status Content::beginPictureRun(const std::string& scene,
                                const std::vector<std::string>& files) const {
    auto run = std::make_unique<PictureRun>();
    run->scene = scene;
    for (const std::string& file : files) {
        if (auto it = pictureFileState_.find(file); it != pictureFileState_.end()) {
            if (!it->second.empty()) return Error{it->second};
            continue;
        }
        // A name listed twice must be caught here, since pictureFileState_ learns of a file only
        // when its run ends.
        if (std::any_of(run->files.begin(), run->files.end(), [&](auto& f) { return f.name == file; }))
            continue;
        PictureRun::File f{file, {}, {}, true, {}};
        if (auto it = parsedAhead_.find(file); it != parsedAhead_.end()) {
            f.doc = std::move(it->second);
            parsedAhead_.erase(it);
            run->files.push_back(std::move(f));
            continue;
        }
        auto text = source_.read(file);
        // A file not there yet (the page is still fetching it) may be read on a later call.
        if (!text) return text.error();
        f.text = std::move(*text);
        auto top = objectMemberSpans(f.text, 0);
        // A file is split only if "pictures" is its one member; the parts handed to addFile hold
        // nothing else, so any other member would be lost.
        if (top && top->size() == 1 && (*top)[0].key == "pictures") {
            std::size_t close = 0;
            auto pictures = objectMemberSpans(f.text, (*top)[0].begin, &close);
            // With a repeated picture name the file stays whole and the repeat is treated as in
            // any whole read. Split, two equal names in one slice would silently become one entry
            // in continuePictureRun, the later replacing the earlier.
            std::set<std::string> keys;
            bool unique = pictures && std::all_of(pictures->begin(), pictures->end(), [&](auto& m) {
                              return keys.insert(m.key).second;
                          });
            if (unique && close == (*top)[0].end) {
                f.pictures = std::move(*pictures);
                f.whole = false;
            }
        }
        run->files.push_back(std::move(f));
    }
    pictureRun_ = std::move(run);
    return {};
}

Expected<bool> Content::continuePictureRun(std::size_t bytes) const {
    PictureRun& r = *pictureRun_;
    std::size_t done = 0;
    Status st;
    // `done == 0` lets one piece through whatever the budget, so even 0 bytes or a very large
    // picture makes progress.
    while (st && r.file < r.files.size() && (done == 0 || done < bytes)) {
        PictureRun::File& f = r.files[r.file];
        if (f.whole) {
            auto doc = f.doc ? Expected<json>(std::move(*f.doc)) : parseJson(f.text, f.name);
            st = doc ? pictures_.addFile(*doc, f.name) : Status(doc.error());
            // The text is empty for a file parsed ahead; the + 1 makes it count all the same, so
            // that `done` does not stay 0 after work was done.
            done += f.text.size() + 1;
            ++r.file;
            continue;
        }
        // The pictures of this slice are wrapped as a small file of their own, so addFile takes
        // them like any other. It may thus be called several times with the same file name.
        json part = json::object();
        json& pictures = part["pictures"] = json::object();
        // The budget is checked before each picture and may be overrun by the last one: with 1000
        // bytes and pictures of 600 each, a call parses two (600, then 1200) and leaves the third
        // for the next.
        while (r.picture < f.pictures.size() && (done == 0 || done < bytes)) {
            const JsonMemberSpan& m = f.pictures[r.picture++];
            auto v = parseJson(f.text.substr(m.begin, m.end - m.begin), f.name);
            if (!v) {
                // The whole file's parse names the place as a whole read would.
                auto whole = parseJson(f.text, f.name);
                st = whole ? Status(v.error()) : Status(whole.error());
                break;
            }
            pictures[m.key] = std::move(*v);
            done += m.end - m.begin;
        }
        if (st) st = pictures_.addFile(part, f.name);
        if (r.picture >= f.pictures.size()) {
            ++r.file;
            r.picture = 0;
        }
    }
    // Linking waits for the last file, because a picture may use one from a file not added yet.
    if (st && r.file < r.files.size()) return false;
    // Then linked and flattened, a share of the pictures a slice (about a millisecond here).
    constexpr std::size_t kFlattenASlice = 64;
    // npos asks for everything now, so linking is not cut up either. With a smaller budget, the
    // call that adds the last file also links the first share, and later calls come straight here.
    if (st && bytes == std::string::npos) {
        st = pictures_.resolve();
    } else if (st) {
        auto done = pictures_.resolveSlice(kFlattenASlice);
        if (!done) st = done.error();
        else if (!*done)
            return false;
    }
    // The run has one outcome: if it fails, every file in it is marked with the same error, even
    // one it had not come to. This must happen before the reset, which destroys the run that `r`
    // refers to.
    for (const PictureRun::File& f : r.files)
        pictureFileState_[f.name] = st ? std::string() : st.error().message;
    pictureRun_.reset();
    if (!st) return st.error();
    return true;
}

namespace {
// The files a list of nodes includes, as expandIncludes follows them: nodes' "include"
// members and their children's.
void nodeIncludes(const json& nodes, std::vector<std::string>& out) {
    if (!nodes.is_array()) return;
    for (const json& n : nodes) {
        if (!n.is_object()) continue;
        if (auto it = n.find("include"); it != n.end() && it->is_string())
            out.push_back(it->get<std::string>());
        if (auto it = n.find("children"); it != n.end()) nodeIncludes(*it, out);
    }
}
const json& objectsOf(const json& doc) {
    static const json none = json::array();
    if (doc.is_array()) return doc;
    if (doc.is_object())
        if (auto it = doc.find("objects"); it != doc.end()) return *it;
    return none;
}
} // namespace

// Walks the includes from the scene's file with a stack. Each call starts again at the top, but
// files already in includesOf_ only pass on their includes, so it soon reaches the first one not
// parsed. An unknown or cached scene gives true at once.
Expected<bool> Content::parseSceneFilesSlice(const std::string& sceneName, std::size_t bytes) const {
    if (sceneCache_.count(sceneName)) return true;
    auto it = scenes_.find(sceneName);
    if (it == scenes_.end()) return true;
    std::vector<std::string> stack{it->second};
    std::set<std::string> seen;
    std::size_t done = 0;
    while (!stack.empty()) {
        std::string file = stack.back();
        stack.pop_back();
        // Without this a cycle of includes would keep the walk going for ever; the error for it is
        // left to expandIncludes.
        if (!seen.insert(file).second) continue;
        auto inc = includesOf_.find(file);
        if (inc == includesOf_.end()) {
            // Checked before a read, so a file is not cut: with 1000 bytes and files of 700 each,
            // one call parses two and the next begins with the third.
            if (done > 0 && done >= bytes) return false;
            auto text = source_.read(file);
            if (!text) return true;
            auto doc = parseJson(*text, file);
            if (!doc) return true;
            done += text->size();
            std::vector<std::string> files;
            nodeIncludes(objectsOf(*doc), files);
            inc = includesOf_.emplace(file, std::move(files)).first;
            // The document waits here for readFile. Its list in includesOf_ stays after the
            // document is taken, so the file is not parsed ahead a second time.
            parsedAhead_[file] = std::move(*doc);
        }
        for (auto f = inc->second.rbegin(); f != inc->second.rend(); ++f) stack.push_back(*f);
    }
    // A call that parsed something answers false even if that was the last file; the next one
    // finds nothing to do and answers true.
    return done == 0;
}

namespace {
// Every string of the nodes that names a clip: sound components and role fields alike.
void namedClips(const json& v, const std::map<std::string, ClipRecipe>& recipes,
                std::vector<std::string>& out) {
    // Any string value equal to a recipe's name counts, whatever member holds it; keys are not
    // looked at. A chance match only makes a clip earlier than needed.
    if (v.is_string()) {
        if (recipes.count(v.get_ref<const std::string&>())) out.push_back(v.get<std::string>());
    } else if (v.is_structured()) {
        for (const json& c : v) namedClips(c, recipes, out);
    }
}
} // namespace

Status Content::prepareClips(const std::string& sceneName) const {
    auto r = prepareClipsSlice(sceneName, std::string::npos);
    if (!r) return r.error();
    return {};
}

Expected<bool> Content::prepareClipsSlice(const std::string& sceneName, std::size_t count) const {
    auto nodes = sceneNodes(sceneName);
    if (!nodes) return nodes.error();
    std::vector<std::string> names;
    namedClips(**nodes, recipes_, names);
    std::size_t made = 0;
    for (const std::string& n : names) {
        if (clips_.count(n)) continue;
        // Reached only when a clip is still to be made. With three missing and a count of 2, the
        // first call makes two and returns false at the third; the second makes one and returns
        // true.
        if (made == count) return false;
        clip(n);
        ++made;
    }
    return true;
}

Status Content::prepareAllPictures() const {
    for (const auto& [scene, files] : scenePictures_)
        if (auto st = readPictureFiles(pictureFilesOf(scene)); !st) return st;
    return {};
}

std::string Content::sceneFile(const std::string& name) const {
    auto it = scenes_.find(name);
    return it == scenes_.end() ? "" : it->second;
}

// Works in place: each object gets a "$file", and each "include" is replaced by that file's nodes,
// added after the children already there. An error can leave the list half expanded, so callers
// must drop it.
Status Content::expandIncludes(json& nodes, const std::string& file,
                               const std::vector<std::string>& chain) const {
    // The chain is empty for the scene's own file and has one entry for a file it includes. A size
    // of 16 still passes and 17 fails.
    if (chain.size() > 16) return Error{file + ": includes nest deeper than 16 files"};
    if (!nodes.is_array()) return Error{file + ": expected a list of objects"};
    for (auto& n : nodes) {
        if (!n.is_object()) continue; // reported by the builder with its place
        // Nodes from an included file already carry its name when they are walked again as
        // children, and it must not be replaced by the includer's.
        if (!n.contains("$file")) n["$file"] = file;
        std::string here = asString(n["$file"]).value_or(file);
        if (n.contains("include")) {
            auto inc = asString(n["include"]);
            std::string where = here + ": " + asString(n.value("name", json("?"))).value_or("?") +
                                ": include: ";
            if (!inc) return Error{where + "expected a file name"};
            // A file that includes itself, directly or through others, would never end.
            if (*inc == file || std::find(chain.begin(), chain.end(), *inc) != chain.end())
                return Error{where + *inc + " includes itself"};
            auto sub = readFile(*inc);
            if (!sub) return Error{where + sub.error().message};
            json list = sub->is_object() && sub->contains("objects") ? std::move((*sub)["objects"])
                                                                     : std::move(*sub);
            if (!list.is_array()) return Error{*inc + ": expected a list of objects"};
            for (auto& s : list)
                if (s.is_object()) s["$file"] = *inc;
            std::vector<std::string> inner = chain;
            inner.push_back(file);
            if (auto st = expandIncludes(list, *inc, inner); !st) return st;
            if (!n.contains("children")) n["children"] = json::array();
            if (!n["children"].is_array()) return Error{here + ": children: expected a list"};
            for (auto& s : list) n["children"].push_back(std::move(s));
            // The walk below passes over the added nodes a second time. Their own includes were
            // erased in the same way, so nothing is added twice.
            n.erase("include");
        }
        if (n.contains("children") && n["children"].is_array()) {
            // Children take the node's own file, which may differ from `file`. The chain is
            // unchanged, since this step goes down the tree and not into another file.
            if (auto st = expandIncludes(n["children"], here, chain); !st) return st;
        }
    }
    return {};
}

Expected<const json*> Content::sceneNodes(const std::string& sceneName) const {
    if (auto c = sceneCache_.find(sceneName); c != sceneCache_.end()) return &c->second;
    auto it = scenes_.find(sceneName);
    if (it == scenes_.end()) return Error{"no scene named '" + sceneName + "' in manifest.json"};
    auto s = readFile(it->second);
    if (!s) return s.error();
    if (!s->is_object() || !s->contains("objects") || !(*s)["objects"].is_array())
        return Error{it->second + ": expected an object with a list 'objects'"};
    json nodes = std::move((*s)["objects"]);
    if (auto st = expandIncludes(nodes, it->second, {}); !st) return st.error();
    // Stored only once the expansion has succeeded, so a scene that failed is tried afresh on the
    // next call. A std::map does not move its entries, so the pointer stays good as other scenes
    // are added.
    return &(sceneCache_[sceneName] = std::move(nodes));
}

const Content::Template* Content::findTemplate(const std::string& name) const {
    auto it = templates_.find(name);
    return it == templates_.end() ? nullptr : &it->second;
}

Expected<const json*> Content::asset(const std::string& name) const {
    if (auto c = assetCache_.find(name); c != assetCache_.end()) return &c->second;
    auto it = assets_.find(name);
    if (it == assets_.end()) return Error{"no asset named '" + name + "' in manifest.json"};
    auto doc = readFile(it->second);
    if (!doc) return doc.error();
    return &(assetCache_[name] = std::move(*doc));
}

std::string Content::assetFile(const std::string& name) const {
    auto it = assets_.find(name);
    return it == assets_.end() ? std::string() : it->second;
}

const AudioClip* Content::clip(const std::string& name) const {
    if (auto it = clips_.find(name); it != clips_.end()) return &it->second;
    auto r = recipes_.find(name);
    if (r == recipes_.end()) return nullptr;
    return &clips_.emplace(name, renderClip(r->second)).first->second;
}

const std::map<std::string, AudioClip>& Content::clips() const {
    for (auto& [name, recipe] : recipes_)
        if (!clips_.count(name)) clips_.emplace(name, renderClip(recipe));
    return clips_;
}

} // namespace bm
