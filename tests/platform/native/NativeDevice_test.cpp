/*
 * Checks how the system's display name is taken from os-release text, and that the facts gathered
 * on the running machine are plausible.
 */
#include "platform/native/NativeDevice.h"

#include <gtest/gtest.h>

using namespace bm::native;

TEST(NativeDevice, PrettyNameOfAnOsReleaseText) {
    struct Case {
        const char* text;
        const char* name;
    };
    // The value may be in double quotes, single quotes or none. A NAME line is not a substitute:
    // without PRETTY_NAME the result is empty.
    const Case cases[] = {
        {"NAME=\"Debian\"\nPRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\nID=debian\n",
         "Debian GNU/Linux 12 (bookworm)"},
        {"PRETTY_NAME='Arch Linux'\n", "Arch Linux"},
        {"PRETTY_NAME=Plain\n", "Plain"},
        {"NAME=x\n", ""},
        {"", ""}};
    for (auto& c : cases) EXPECT_EQ(osReleasePrettyName(c.text), c.name) << c.text;
}

TEST(NativeDevice, FactsOfThisMachineAreFilledIn) {
    auto d = nativeDeviceFacts("9.9.9");
    EXPECT_FALSE(d.model.empty());
    EXPECT_NE(d.operatingSystem.find("Linux"), std::string::npos);
    EXPECT_EQ(d.appVersion, "9.9.9");
    EXPECT_FALSE(d.isAndroid);
    EXPECT_FALSE(d.isIPhone);
}
