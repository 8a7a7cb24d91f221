#pragma once
// The places that show a picture by name, checked against the pictures the content defines.
#include "tools/content-validator/Problems.h"

#include <functional>
#include <string>
#include <vector>

namespace bm::validate {

struct PictureUse {
    std::string name;
    std::string file, path, member;
};

// Every use whose picture is not defined is a problem (a warning when allowed).
void checkPictures(const std::function<bool(const std::string&)>& defined,
                   const std::vector<PictureUse>& uses, bool allowUndefined, Problems& out);

// Every use in a scene whose picture is defined in a file that the scene does not read (the
// manifest's "pictures" and the scene's "scenePictures") is a problem: it would draw as a plain
// rect in that scene.
void checkScenePictures(const std::string& scene,
                        const std::function<std::string(const std::string&)>& fileOf,
                        const std::vector<std::string>& sceneFiles,
                        const std::vector<PictureUse>& uses, Problems& out);

} // namespace bm::validate
