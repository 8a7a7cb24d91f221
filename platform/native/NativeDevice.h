#pragma once
// Device facts of the machine the native builds run on.
#include "engine/services/device.h"

#include <string>

namespace bm::native {

DeviceFacts nativeDeviceFacts(const std::string& appVersion);
// The English name of a language from a locale such as "ja_JP.UTF-8" ("Japanese").
std::string languageNameOfLocale(const std::string& locale);
// The PRETTY_NAME of an os-release file's text ("Debian GNU/Linux 12 (bookworm)"), or "".
std::string osReleasePrettyName(const std::string& text);
// Seconds since 1970 by the system clock.
double systemWallClock();

} // namespace bm::native
