// Command lines read with a bound; the event log keeps a bounded number of events.
#include "platform/protocol/LineReader.h"
#include "platform/protocol/Recording.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace bm;
using namespace bm::protocol;

TEST(LineReader, ReadsLinesAndRefusesOnesPastTheLimit) {
    std::istringstream in("view\n" + std::string(40, 'x') + "\nflags\nlast");
    std::string line;
    struct Row {
        LineRead kind;
        std::string line;
    };
    // With a limit of 16, the 40 x's are refused and skipped up to their newline, so the next read
    // starts at "flags". "last" has no newline, yet counts as a line before the end is reported.
    const Row rows[] = {{LineRead::Line, "view"},
                        {LineRead::TooLong, ""},
                        {LineRead::Line, "flags"},
                        {LineRead::Line, "last"},
                        {LineRead::End, ""}};
    for (const Row& r : rows) {
        EXPECT_EQ(readCommandLine(in, line, 16), r.kind) << r.line;
        // After a refusal or at the end, what `line` holds is left unchecked.
        if (r.kind == LineRead::Line) {
            EXPECT_EQ(line, r.line);
        }
    }
    EXPECT_EQ(tooLongAnswer(16),
              R"({"ok":false,"error":"the command line is longer than 16 bytes"})");
}

TEST(EventLog, KeepsTheNewestAndSaysHowManyWentWhenNobodyReads) {
    EventLog log;
    double t = 0;
    log.now = [&t] { return t; };
    // Five events more than the limit: numbers 0 to 4 are dropped, and the oldest one kept is 5.
    for (std::size_t i = 0; i < EventLog::kMaxKept + 5; ++i) {
        t = static_cast<double>(i);
        log.add(json{{"type", "log"}, {"text", std::to_string(i)}});
    }
    EXPECT_EQ(log.size(), EventLog::kMaxKept);
    json e = log.take();
    // take() puts one notice in front of the kept events, which is why it returns one more than
    // size() reported.
    ASSERT_EQ(e.size(), EventLog::kMaxKept + 1);
    EXPECT_EQ(e[0]["type"], "dropped");
    EXPECT_EQ(e[0]["count"], 5);
    EXPECT_EQ(e[1]["text"], "5") << "the oldest went first";
    log.add(json{{"type", "log"}, {"text", "next"}});
    json again = log.take();
    ASSERT_EQ(again.size(), 1u) << "the count is told once";
    EXPECT_EQ(again[0]["text"], "next");
}
