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
    // carries a "$file" member naming it.
    Expected<json> sceneNodes(const std::string& sceneName) const;
    bool hasScene(const std::string& name) const { return scenes_.count(name) != 0; }
    std::string sceneFile(const std::string& name) const;

    struct Template {
        json node;
        std::string file;
    };
    const Template* findTemplate(const std::string& name) const;
    const std::map<std::string, Template>& templates() const { return templates_; }

    Expected<json> asset(const std::string& name) const;
    std::string assetFile(const std::string& name) const; // "" for an unknown asset
    const AudioClip* clip(const std::string& name) const;
    const std::map<std::string, AudioClip>& clips() const { return clips_; }
    const std::string& settingsText() const { return settingsText_; }
    const std::string& settingsFile() const { return settingsFile_; }
    const PictureLibrary& pictures() const { return pictures_; }
    const ContentSource& source() const { return source_; }

private:
    explicit Content(const ContentSource& s) : source_(s) {}
    // chain: the files that include this one, outermost first (a file may not include itself).
    Status expandIncludes(json& nodes, const std::string& file, const std::vector<std::string>& chain) const;
    const ContentSource& source_;
    std::map<std::string, std::string> scenes_; // name -> file
    std::map<std::string, std::string> assets_; // name -> file
    std::map<std::string, Template> templates_;
    std::map<std::string, AudioClip> clips_;
    PictureLibrary pictures_;
    std::string settingsText_;
    std::string settingsFile_;
};

} // namespace bm
