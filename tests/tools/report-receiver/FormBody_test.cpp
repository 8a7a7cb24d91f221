/*
 * Checks how a urlencoded form body is split and decoded, and how the decoded text is judged, with
 * tables of inputs run through free functions. formField gives just an optional value, while
 * readFormField also says why there is none. isCleanText and isBlank take text that is already
 * decoded. The rows share no state, so they can be added or moved freely.
 */
#include "tools/report-receiver/FormBody.h"

#include <gtest/gtest.h>

using namespace bm::receiver;

// Keys are compared after decoding, so entry%2E1 matches entry.1, and the first of two equal
// fields wins. The row with %00 gives its length, 4, because a plain literal would end at the NUL.
TEST(FormBody, ReadsTheNamedFieldDecoded) {
    struct Case {
        std::string body, key;
        std::optional<std::string> value;
    };
    const Case cases[] = {
        {"entry.1=%5BFernwhistle%5Dhi+there%21", "entry.1", "[Fernwhistle]hi there!"},
        {"a=1&entry.1=x&entry.1=y", "entry.1", "x"},
        {"entry.1=", "entry.1", ""},
        {"entry.1", "entry.1", ""},
        {"entry%2E1=z", "entry.1", "z"},
        {"other=1", "entry.1", std::nullopt},
        {"", "entry.1", std::nullopt},
        {"entry.1=%E3%81%82%00", "entry.1", std::string("\xE3\x81\x82\0", 4)},
        {"entry.1=%4", "entry.1", std::nullopt},
        {"entry.1=%zz", "entry.1", std::nullopt},
    };
    for (auto& c : cases) EXPECT_EQ(formField(c.body, c.key), c.value) << c.body;
}

// A broken escape anywhere spoils the whole body, even in another field and even after the wanted
// one was read: entry.1=x&other=% is BadEscape, and x is not handed out.
TEST(FormBody, TellsAMissingFieldFromABrokenEscape) {
    struct Case {
        std::string body;
        FieldStatus status;
        std::string value;
    };
    const Case cases[] = {
        {"entry.1=a%20b", FieldStatus::Found, "a b"},
        {"other=1", FieldStatus::Missing, ""},
        {"", FieldStatus::Missing, ""},
        {"entry.1=%4", FieldStatus::BadEscape, ""},
        {"entry.1=%", FieldStatus::BadEscape, ""},
        {"entry.1=%g0", FieldStatus::BadEscape, ""},
        {"other=%zz&entry.1=x", FieldStatus::BadEscape, ""},
        {"entry.1=x&other=%", FieldStatus::BadEscape, ""},
        {"entry%2=x", FieldStatus::BadEscape, ""},
    };
    for (auto& c : cases) {
        auto r = readFormField(c.body, "entry.1");
        EXPECT_EQ(r.status, c.status) << c.body;
        EXPECT_EQ(r.value, c.value) << c.body;
    }
}

// The byte after the lead matters too: F4 90 would decode to U+110000, one past the last code
// point.
TEST(FormBody, CleanTextIsUtf8WithoutNul) {
    struct Case {
        std::string text;
        bool clean;
    };
    const Case cases[] = {
        {"", true},
        {"[Fernwhistle]hello", true},
        {"\xE3\x81\x82\xE3\x81\x84", true}, // あい
        {"\xF0\x9F\x98\x80", true},         // an emoji, four bytes
        {"\xEF\xBF\xBF", true},             // U+FFFF
        {std::string("a\0b", 3), false},    // NUL
        {"\xC3", false},                    // cut short
        {"\xE3\x81", false},                // cut short
        {"\xC0\xAF", false},                // overlong '/'
        {"\xE0\x80\xAF", false},            // overlong, three bytes
        {"\xF0\x80\x80\xAF", false},        // overlong, four bytes
        {"\xED\xA0\x80", false},            // a surrogate
        {"\xF4\x90\x80\x80", false},        // past U+10FFFF
        {"\xF5\x80\x80\x80", false},        // no such lead byte
        {"\x80", false},                    // a lone continuation byte
        {"\xE3\x41\x82", false},            // a continuation byte missing
        {"\xFF", false},
    };
    for (auto& c : cases) EXPECT_EQ(isCleanText(c.text), c.clean) << testing::PrintToString(c.text);
}

// The last row is U+3000, the ideographic space: it counts as text, not as blank.
TEST(FormBody, BlankIsOnlySpacesAndLineBreaks) {
    struct Case {
        std::string text;
        bool blank;
    };
    const Case cases[] = {
        {"", true}, {" ", true}, {"\r\n\t ", true}, {" x ", false}, {"\xE3\x80\x80", false}};
    for (auto& c : cases) EXPECT_EQ(isBlank(c.text), c.blank) << testing::PrintToString(c.text);
}
