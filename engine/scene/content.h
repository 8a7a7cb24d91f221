#pragma once
// The game's content as loaded at start: the manifest, the scene files (read when loaded),
// the templates, data assets, sound clips and default settings.
#include "engine/audio/synth.h"
#include "engine/render/picture.h"
#include "engine/core/expected.h"
#include "engine/core/json.h"
#include "engine/services/content_source.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace bm {

class Registry;

class Content {
public:
    // Reads manifest.json and what it lists; errors name the file and the member.
    static Expected<std::unique_ptr<Content>> load(const ContentSource& source);

    // A scene's node list with every include expanded; each node from an included file
    // carries a "$file" member naming it. Read and expanded once, then kept for the process.
    Expected<const json*> sceneNodes(const std::string& sceneName) const;
    std::string sceneFile(const std::string& name) const;

    struct Template {
        json node;
        std::string file;
    };
    const Template* findTemplate(const std::string& name) const;
    const std::map<std::string, Template>& templates() const { return templates_; }

    Expected<json> asset(const std::string& name) const;
    std::string assetFile(const std::string& name) const; // "" for an unknown asset
    // A clip's samples are made the first time it is asked for, then kept.
    const AudioClip* clip(const std::string& name) const;
    bool hasClip(const std::string& name) const { return recipes_.count(name) != 0; }
    // Every clip, made now.
    const std::map<std::string, AudioClip>& clips() const;
    const std::string& settingsText() const { return settingsText_; }
    const std::string& settingsFile() const { return settingsFile_; }
    // The pictures read so far: the manifest's "pictures" at start, and the "scenePictures"
    // files of each scene once it has been prepared.
    const PictureLibrary& pictures() const { return pictures_; }
    // Reads the picture files the scene lists that are not read yet (the library keeps them
    // for the process); a file that fails gives the same error on every later call.
    Status preparePictures(const std::string& sceneName) const;
    // Every picture file of the manifest, for checks that look at all of them.
    Status prepareAllPictures() const;
    // Makes the sound clips a scene's nodes name (sound components and role fields), so that
    // its load finds them made: the page does it in idle time, with sceneNodes and
    // preparePictures, ahead of the tap into the scene.
    Status prepareClips(const std::string& sceneName) const;
    // The picture files read at start and those of the scene, in reading order.
    std::vector<std::string> pictureFilesOf(const std::string& sceneName) const;
    const ContentSource& source() const { return source_; }

private:
    explicit Content(const ContentSource& s) : source_(s) {}
    // chain: the files that include this one, outermost first (a file may not include itself).
    Status expandIncludes(json& nodes, const std::string& file, const std::vector<std::string>& chain) const;
    const ContentSource& source_;
    std::map<std::string, std::string> scenes_; // name -> file
    std::map<std::string, std::string> assets_; // name -> file
    std::map<std::string, Template> templates_;
    std::map<std::string, ClipRecipe> recipes_;
    mutable std::map<std::string, AudioClip> clips_;
    Status readPictureFiles(const std::vector<std::string>& files) const;
    std::vector<std::string> startPictures_;
    std::map<std::string, std::vector<std::string>> scenePictures_; // scene -> files
    // Pictures are read on first need, which does not change what the content is.
    mutable PictureLibrary pictures_;
    mutable std::map<std::string, std::string> pictureFileState_; // file -> "" read, or its error
    std::string settingsText_;
    std::string settingsFile_;
    // Scenes and assets as read the first time (reading them again would give the same).
    mutable std::map<std::string, json> sceneCache_;
    mutable std::map<std::string, json> assetCache_;
};

} // namespace bm
