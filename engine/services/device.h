#pragma once
// Facts about the device the game runs on.
#include <string>

namespace bm {

struct DeviceFacts {
    std::string model;
    std::string operatingSystem;
    std::string appVersion;
    std::string languageName; // English name of the system language, e.g. "Japanese"
    bool isAndroid = false;
    bool isIPhone = false;
};

} // namespace bm
