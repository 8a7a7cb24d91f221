/*
 * Checks the mail link in two ways: as the url event that SendMail leaves in a running game,
 * compared byte for byte, and straight from mailUrl with made-up device facts, looking at its
 * parts.
 */
#include "game/services/mailsend.h"
#include "engine/services/device.h"
#include "tests/support/TestGame.h"

#include <gtest/gtest.h>

using namespace bm;

TEST(Mailsend, TheMailLinkIsByteExactForTheDeviceFacts) {
    test::TestGame g; // a TestPhone on TestOS 1.0, version 1.0.0, in Japanese
    g.ok("scene SampleScene");
    // Empties the events of the scene's load, so that the one url counted below comes from
    // SendMail.
    g.take();
    g.ok("call mailsend SendMail");
    json urls = g.take("url");
    ASSERT_EQ(urls.size(), 1u);
    EXPECT_EQ(urls[0]["url"], "mailto:support@example.invalid?subject="
                              "%E3%82%B2%E3%83%BC%E3%83%A0%E3%81%AB%E9%96%A2%E3%81%99%E3%82%8B%E8%"
                              "B3%AA%E5%95%8F%E3%83%BB%E3%81%94%E6%84%8F%E8%A6%8B"
                              "&body=%0A%0A%E4%BB%A5%E4%B8%8B%E3%81%AF%E3%81%93%E3%81%AE%E3%81%BE%"
                              "E3%81%BE%E3%81%8A%E9%80%81%E3%82%8A%E3%81%8F%E3%81%A0"
                              "%E3%81%95%E3%81%84%E3%81%BE%E3%81%9B%0A%0A%0ABrackenmoor%0ADevice%"
                              "3ATestPhone%0AOS%3ATestOS%201.0%0AVer%3A1.0.0"
                              "%0ALanguage%3AJapanese%0A");
}

TEST(Mailsend, DeviceLinesJoinLabelAndValueAndMetacharactersStayEscaped) {
    game::mailsend m;
    DeviceFacts d{"X1", "Os; rm -rf / & $(id)", "2.0", "English", false, false};
    std::string url = m.mailUrl("help@example.invalid", d);
    EXPECT_EQ(url.rfind("mailto:help@example.invalid?subject=", 0), 0u);
    // The line breaks on both sides show that label, escaped colon and value fill a whole line.
    EXPECT_NE(url.find("%0ADevice%3AX1%0A"), std::string::npos);
    EXPECT_NE(url.find("OS%3AOs%3B%20rm%20-rf%20%2F%20%26%20%24%28id%29%0A"), std::string::npos);
    EXPECT_EQ(url.find(' '), std::string::npos);
    // The search starts just past the & of &body=, so an & from the system name that was not
    // turned into %26 would be found.
    EXPECT_EQ(url.find("&", url.find("&body=") + 1), std::string::npos)
        << "only one & joins the parts";
}
