/*
 * Opens content, settings and store in that order and returns them as one bundle, or the first
 * error met. The settings defaults come out of the loaded content, so content has to be first.
 */
#include "platform/native/NativeGame.h"

#include "engine/services/ads_simulated.h"

namespace bm::native {

Expected<NativeGame> openNativeGame(const std::string& contentDir, const std::string& dataDir,
                                    const std::optional<std::string>& settingsFile) {
    NativeGame g;
    g.source = std::make_unique<DirectoryContent>(contentDir);
    auto content = Content::load(*g.source);
    if (!content) return Error{"content: " + content.error().message};
    g.content = std::move(*content);
    std::optional<std::string> userSettings;
    if (settingsFile) {
        auto text = readFile(*settingsFile);
        if (!text) return text.error();
        userSettings = *text;
    }
    auto settings = Settings::load(g.content->settingsText(), g.content->settingsFile(),
                                   userSettings, settingsFile.value_or(""));
    if (!settings) return settings.error();
    // The settings' numbers are checked here, so that both programs stop on a bad one.
    if (auto ads = SimulatedAdConfig::fromSettings(*settings); !ads) return ads.error();
    g.settings = std::move(*settings);
    // Opened last because opening creates the data directory and takes its lock; a bad content
    // directory or setting therefore leaves the data directory untouched.
    auto store = FileStore::open(dataDir);
    if (!store) return store.error();
    g.store = std::move(*store);
    return g;
}

} // namespace bm::native
