// Names of things in driver commands: numbers too large for any list are errors, not aborts.
#include "platform/protocol/Recording.h"
#include "tests/support/TestGame.h"

#include <gtest/gtest.h>

using namespace bm;

TEST(DriverAddressing, IndexesTooLargeForAnyListAreErrors) {
    test::TestGame g;
    g.ok("scene SampleScene");
    struct Case {
        const char* line;
        const char* error;
    };
    // The first number does not fit in 64 bits; the second, 2^64 - 1, does, but adding one to it
    // would wrap to 0. Both must end in the ordinary answer for an index that is not there.
    const Case cases[] = {
        {"call savemanage#99999999999999999999999 Load",
         "no savemanage#99999999999999999999999: 1 live"},
        {"call savemanage#18446744073709551615 Load", "no savemanage#18446744073709551615: 1 live"},
        {"picture IM_greenpeace.buttons[99999999999999999999999]", "IM_greenpeace.buttons has "},
    };
    for (const Case& c : cases) {
        json r = g.cmd(c.line);
        EXPECT_FALSE(r["ok"]) << c.line;
        // Compares the start of the message, since the third case leaves the rest of its text
        // open.
        EXPECT_EQ(r.value("error", "").rfind(c.error, 0), 0u) << c.line << ": " << r.dump();
    }
}

TEST(RecordingAudio, AClipNumberTooLongForAnIntIsNone) {
    protocol::EventLog log;
    protocol::RecordingAudio audio(log, nullptr);
    audio.playOneShot("effects", "se99999999999999999999", nullptr, 1, 1);
    audio.playOneShot("effects", "se11", nullptr, 1, 1);
    json e = log.take();
    ASSERT_EQ(e.size(), 2u);
    // The oversized clip number is logged as 0, and the event itself is still recorded.
    EXPECT_EQ(e[0]["n"], 0);
    EXPECT_EQ(e[1]["n"], 11);
}
