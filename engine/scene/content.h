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
    // Reads manifest.json and what it lists; errors name the file and the member. `parsed`:
    // files already parsed (by path), taken instead of reading them again.
    static Expected<std::unique_ptr<Content>> load(const ContentSource& source,
                                                   std::map<std::string, json> parsed = {});
    ~Content();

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

    // A data asset, read once and kept for the process (the value stays where it is).
    Expected<const json*> asset(const std::string& name) const;
    std::string assetFile(const std::string& name) const; // "" for an unknown asset
    // The place of an asset's decoded form (LoadContext::decodedAsset), empty until made.
    std::shared_ptr<void>& decodedSlot(const std::string& key) const { return decoded_[key]; }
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
    // The same read a slice at a time, about `bytes` of the files' text per call (a picture is
    // never split), so that a page can spread it over idle moments: false while slices remain,
    // true once every file is read and linked. Nothing is added until all the files are there.
    Expected<bool> preparePicturesSlice(const std::string& sceneName, std::size_t bytes) const;
    // Parses the scene's file and the files it includes ahead of sceneNodes, about `bytes` of
    // text per call (at least one file): true once there is nothing left to parse. A file that
    // cannot be read or parsed is left for sceneNodes, which reports it.
    Expected<bool> parseSceneFilesSlice(const std::string& sceneName, std::size_t bytes) const;
    // Every picture file of the manifest, for checks that look at all of them.
    Status prepareAllPictures() const;
    // Makes the sound clips a scene's nodes name (sound components and role fields), so that
    // its load finds them made: the page does it in idle time, with sceneNodes and
    // preparePictures, ahead of the tap into the scene.
    Status prepareClips(const std::string& sceneName) const;
    // The same, at most `count` clips made per call: true once all are made.
    Expected<bool> prepareClipsSlice(const std::string& sceneName, std::size_t count) const;
    // The picture files read at start and those of the scene, in reading order.
    std::vector<std::string> pictureFilesOf(const std::string& sceneName) const;
    const ContentSource& source() const { return source_; }

private:
    explicit Content(const ContentSource& s);
    // A file's JSON: parsed ahead (then taken from there) or read now.
    Expected<json> readFile(const std::string& file) const;
    // chain: the files that include this one, outermost first (a file may not include itself).
    Status expandIncludes(json& nodes, const std::string& file,
                          const std::vector<std::string>& chain) const;
    const ContentSource& source_;
    std::map<std::string, std::string> scenes_; // name -> file
    std::map<std::string, std::string> assets_; // name -> file
    std::map<std::string, Template> templates_;
    std::map<std::string, ClipRecipe> recipes_;
    mutable std::map<std::string, AudioClip> clips_;
    Status readPictureFiles(const std::vector<std::string>& files) const;
    // A read of picture files in slices: begun with the files not read yet (all must be there),
    // then carried on about `bytes` at a time; true once they are read and linked.
    Status beginPictureRun(const std::string& scene, const std::vector<std::string>& files) const;
    Expected<bool> continuePictureRun(std::size_t bytes) const;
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
    mutable std::map<std::string, std::shared_ptr<void>> decoded_;
    // Files parsed ahead (by parseSceneFilesSlice or before load), and the files each scene
    // file parsed ahead includes.
    mutable std::map<std::string, json> parsedAhead_;
    mutable std::map<std::string, std::vector<std::string>> includesOf_;
    // The picture read under way in slices.
    struct PictureRun;
    mutable std::unique_ptr<PictureRun> pictureRun_;
};

} // namespace bm
