#include "platform/native/NativeDevice.h"

#include <chrono>
#include <cstdlib>
#include <sys/utsname.h>

namespace bm::native {

std::string languageNameOfLocale(const std::string& locale) {
    static const std::pair<const char*, const char*> names[] = {
        {"ja", "Japanese"}, {"en", "English"}, {"zh", "Chinese"}, {"ko", "Korean"},
        {"fr", "French"},   {"de", "German"},  {"es", "Spanish"}, {"it", "Italian"},
        {"pt", "Portuguese"}, {"ru", "Russian"}, {"nl", "Dutch"}, {"sv", "Swedish"},
        {"th", "Thai"},     {"vi", "Vietnamese"}, {"id", "Indonesian"}, {"ar", "Arabic"},
    };
    std::string code = locale.substr(0, locale.find_first_of("_.@-"));
    for (auto& [c, n] : names)
        if (code == c) return n;
    return "Unknown";
}

DeviceFacts nativeDeviceFacts(const std::string& appVersion) {
    DeviceFacts d;
    struct utsname u {};
    if (::uname(&u) == 0) {
        d.model = u.machine;
        d.operatingSystem = std::string(u.sysname) + " " + u.release;
    }
    d.appVersion = appVersion;
    const char* lang = std::getenv("LC_ALL");
    if (!lang || !*lang) lang = std::getenv("LC_MESSAGES");
    if (!lang || !*lang) lang = std::getenv("LANG");
    d.languageName = languageNameOfLocale(lang ? lang : "");
    return d;
}

double systemWallClock() {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

} // namespace bm::native
