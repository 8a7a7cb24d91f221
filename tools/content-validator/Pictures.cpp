/*
 * Judges a collected list of picture uses through functions the caller supplies, so it needs no
 * knowledge of how content is stored. One check asks whether a picture exists at all, the other
 * whether the file that holds it is among those the scene reads. An empty name passes both.
 */
#include "tools/content-validator/Pictures.h"

#include <set>

namespace bm::validate {

void checkPictures(const std::function<bool(const std::string&)>& defined,
                   const std::vector<PictureUse>& uses, bool allowUndefined, Problems& out) {
    for (const PictureUse& u : uses) {
        if (u.name.empty() || defined(u.name)) continue;
        std::string msg = "picture '" + u.name + "' is not defined";
        if (allowUndefined) out.warn(u.file, u.path, u.member, msg);
        else
            out.add(u.file, u.path, u.member, msg);
    }
}

void checkScenePictures(const std::string& scene,
                        const std::function<std::string(const std::string&)>& fileOf,
                        const std::vector<std::string>& sceneFiles,
                        const std::vector<PictureUse>& uses, Problems& out) {
    std::set<std::string> files(sceneFiles.begin(), sceneFiles.end());
    for (const PictureUse& u : uses) {
        std::string file = u.name.empty() ? std::string() : fileOf(u.name);
        // No file for the name means there is nothing to compare, and existence is for
        // checkPictures to judge. File names are compared as exact strings, so sceneFiles must
        // spell them as fileOf does.
        if (file.empty() || files.count(file)) continue;
        out.add(u.file, u.path, u.member,
                "picture '" + u.name + "' is in " + file + ", which manifest.json does not list for " +
                    scene + " (\"pictures\" or \"scenePictures\")");
    }
}

} // namespace bm::validate
