/*
 * Gathers facts about the machine from uname, firmware and distribution files and the locale
 * variables, and gives the wall-clock time. nativeDeviceFacts fills the record from uname first,
 * then refines the model and system name where the files yield something. The file helpers give an
 * empty string for a file that cannot be opened, so a missing source leaves the earlier value
 * standing.
 */
#include "platform/native/NativeDevice.h"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <sys/utsname.h>

namespace bm::native {

std::string languageNameOfLocale(const std::string& locale) {
    static const std::pair<const char*, const char*> names[] = {
        {"ja", "Japanese"},   {"en", "English"},    {"zh", "Chinese"},    {"ko", "Korean"},
        {"fr", "French"},     {"de", "German"},     {"es", "Spanish"},    {"it", "Italian"},
        {"pt", "Portuguese"}, {"ru", "Russian"},    {"nl", "Dutch"},      {"sv", "Swedish"},
        {"th", "Thai"},       {"vi", "Vietnamese"}, {"id", "Indonesian"}, {"ar", "Arabic"},
    };
    // With no separator find_first_of gives npos and the whole locale is the code: "ja_JP.UTF-8"
    // gives "ja", "en" stays "en". "C" and the empty string match no entry and end as "Unknown".
    std::string code = locale.substr(0, locale.find_first_of("_.@-"));
    for (auto& [c, n] : names)
        if (code == c) return n;
    return "Unknown";
}

std::string osReleasePrettyName(const std::string& text) {
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("PRETTY_NAME=", 0) != 0) continue;
        std::string v = line.substr(12);
        // The size check keeps a lone quote from counting as both ends. Backslash escapes inside
        // the value are left as they are.
        if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
            v = v.substr(1, v.size() - 2);
        return v;
    }
    return "";
}

namespace {
std::string firstLine(const char* path) {
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    while (!line.empty() && (line.back() == ' ' || line.back() == '\r')) line.pop_back();
    return line;
}

std::string wholeFile(const char* path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}
} // namespace

DeviceFacts nativeDeviceFacts(const std::string& appVersion) {
    DeviceFacts d;
    struct utsname u {};
    if (::uname(&u) == 0) {
        d.model = u.machine;
        d.operatingSystem = std::string(u.sysname) + " " + u.release;
    }
    // The machine's product name where the firmware tells it, else its architecture.
    std::string product = firstLine("/sys/devices/virtual/dmi/id/product_name");
    if (!product.empty()) d.model = product;
    std::string distro = osReleasePrettyName(wholeFile("/etc/os-release"));
    // Wraps the uname text set above, so this must come after it: "Debian GNU/Linux 12 (bookworm)"
    // and "Linux 6.1" give "Debian GNU/Linux 12 (bookworm) (Linux 6.1)".
    if (!distro.empty()) d.operatingSystem = distro + " (" + d.operatingSystem + ")";
    d.appVersion = appVersion;
    const char* lang = std::getenv("LC_ALL");
    // A variable that is set but empty counts as unset and passes the choice on to the next one.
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
