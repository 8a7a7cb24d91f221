// The settings reader on any text, as the user's file and as the defaults.
#include "engine/services/settings.h"
#include "tools/fuzz/FuzzGame.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    const bm::Content& content = bm::fuzz::gameContent();
    auto user = bm::Settings::load(content.settingsText(), content.settingsFile(), text, "user.json");
    // A user file may only change known settings.
    if (user && user->values().size() != bm::Settings::load(content.settingsText(),
                                                            content.settingsFile(), std::nullopt, "")
                                             .value()
                                             .values()
                                             .size())
        std::abort();
    if (!user && user.error().message.find("user.json") == std::string::npos) std::abort();
    auto defaults = bm::Settings::load(text, "settings.json", std::nullopt, "");
    if (!defaults && defaults.error().message.find("settings.json") == std::string::npos)
        std::abort();
    return 0;
}
