#pragma once
// Device facts of the machine the native builds run on.
#include "engine/services/device.h"

#include <string>

namespace bm::native {

DeviceFacts nativeDeviceFacts(const std::string& appVersion);
// The English name of a language from a locale such as "ja_JP.UTF-8" ("Japanese").
std::string languageNameOfLocale(const std::string& locale);
// Seconds since 1970 by the system clock.
double systemWallClock();

} // namespace bm::native
