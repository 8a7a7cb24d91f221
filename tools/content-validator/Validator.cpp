/*
 * Runs the content checks in order of dependence and gathers their faults in one Problems list. A
 * failed load or an unreadable picture ends the run with that single problem, since the later
 * checks work on the loaded content. Scenes are checked first, then templates against the kept
 * SampleScene tree, then the room plan; the picture uses collected on the way are checked
 * together. Last come the engine loads and the screen rules, for scenes and templates whose static
 * checks added no errors.
 */
#include "tools/content-validator/Validator.h"

#include "engine/render/picture.h"
#include "engine/scene/content.h"
#include "game/classes.h"
#include "platform/native/DirectoryContent.h"
#include "tools/content-validator/ClassCounts.h"
#include "tools/content-validator/EngineLoad.h"
#include "tools/content-validator/Pictures.h"
#include "tools/content-validator/Plan.h"
#include "tools/content-validator/References.h"
#include "tools/content-validator/Navigation.h"
#include "tools/content-validator/Pickups.h"
#include "tools/content-validator/Views.h"
#include "tools/content-validator/Screens.h"
#include "tools/content-validator/SceneTree.h"

#include <algorithm>

namespace bm::validate {

namespace {
const char* kScenes[] = {"Title", "SampleScene", "End"};

// The slot pictures of the item catalog are shown by name too.
void catalogPictures(const Content& content, std::vector<PictureUse>& uses) {
    // Content without the catalog, or with one of another shape, adds no uses and no problem here.
    auto found = content.asset("ItemDataBase");
    if (!found) return;
    const json& db = **found;
    if (!db.is_object() || !db.contains("items") || !db["items"].is_array()) return;
    const json& items = db["items"];
    // Skipped entries still count in i, so "items[3]" is the fourth entry of the array as it
    // stands in the file.
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i].is_object())
            if (auto s = asString(items[i].value("sprite", json())))
                uses.push_back({*s, content.assetFile("ItemDataBase"),
                                "items[" + std::to_string(i) + "]", "sprite"});
}
} // namespace

Problems validateContent(const Options& options) {
    Problems out;
    native::DirectoryContent source(options.contentDir);
    auto content = Content::load(source);
    if (!content) {
        out.add("", "", "", content.error().message);
        return out;
    }
    // Every picture file is checked, whichever scene reads it.
    if (auto st = (*content)->prepareAllPictures(); !st) {
        out.add("", "", "", st.error().message);
        return out;
    }
    const Registry& registry = game::classRegistry();
    std::vector<PictureUse> pictures;
    catalogPictures(**content, pictures);
    const PictureLibrary& library = (*content)->pictures();
    auto fileOf = [&](const std::string& name) { return library.fileOf(name); };

    std::vector<std::string> loadable;
    std::unique_ptr<SceneTree> main;
    for (const char* name : kScenes) {
        // Compared with the count after the checks, this tells whether the scene itself added
        // errors; warnings do not hold it back.
        int before = out.errors();
        auto tree = SceneTree::ofScene(**content, name, out);
        if (!tree) continue;
        std::size_t firstUse = pictures.size();
        checkReferences(*tree, **content, registry, pictures, out);
        // The list already holds the uses of the catalog and of earlier scenes. With 12 uses
        // before this scene and 15 after, its own are entries 12 to 14.
        std::vector<PictureUse> own(pictures.begin() + static_cast<std::ptrdiff_t>(firstUse),
                                    pictures.end());
        checkScenePictures(name, fileOf, (*content)->pictureFilesOf(name), own, out);
        checkClassCounts(*tree, out);
        // The engine's own load runs where the static checks found nothing, so that one fault
        // is not listed twice.
        if (out.errors() == before) loadable.push_back(name);
        // The move empties tree, so it must stay the last step of the pass.
        if (std::string(name) == "SampleScene") main = std::move(tree);
    }
    std::vector<std::string> cleanTemplates;
    for (auto& [name, _] : (*content)->templates()) {
        int before = out.errors();
        // main is null when SampleScene gave no tree. Uses found in templates join the same list,
        // so checkPictures has to come after this loop.
        if (auto t = SceneTree::ofTemplate(**content, name, main.get(), out))
            checkReferences(*t, **content, registry, pictures, out);
        if (out.errors() == before) cleanTemplates.push_back(name);
    }
    if (main) {
        Plan plan = readPlan(
            options.planPath.empty() ? options.contentDir + "/MAP.md" : options.planPath, out);
        // roomCanvas reports a missing canvas itself; null just skips the checks that need one.
        if (const Node* canvas = roomCanvas(*main, out)) {
            checkViews(*canvas, out);
            checkPickups(*main, *canvas, plan, out);
            checkReach(*main, *canvas, plan, out);
            checkCommandsBound(*main, *canvas, plan, out);
        }
    }
    // The picture files themselves (a name defined twice, a `use` of an unknown picture) are
    // checked by the content load above.
    checkPictures([&](const std::string& name) { return library.has(name); }, pictures,
                  options.allowUndefinedPictures, out);

    for (const LoadResult& r : loadWithEngine(**content, loadable)) {
        if (r.message.empty()) continue;
        // The prefix is 9 characters long: "template zoom" gives "zoom".
        bool isTemplate = r.scene.rfind("template ", 0) == 0;
        if (isTemplate) {
            std::string t = r.scene.substr(9);
            bool clean = false;
            for (auto& c : cleanTemplates) clean |= c == t;
            // This template's static faults are already listed, so the engine's message would
            // repeat them.
            if (!clean) continue;
        }
        out.add("", "", "", r.message + " (loading " + r.scene + ")");
    }
    // Being in loadable means no static errors, not that the engine load succeeded; checkScreens
    // returns quietly if the scene does not load.
    bool mainLoads = std::find(loadable.begin(), loadable.end(), "SampleScene") != loadable.end();
    if (options.screens && main && mainLoads)
        checkScreens(**content, *main, options.strictScreens, out);
    return out;
}

} // namespace bm::validate
