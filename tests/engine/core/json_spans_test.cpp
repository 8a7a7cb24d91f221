/*
 * Checks the scanner that finds where each member of a JSON object begins and ends in the text.
 * Spans are offsets into the whole text with an exclusive end, so a value can be cut out, parsed
 * alone or scanned again as an object. Malformed input gives no result instead of a partial list.
 */
#include "engine/core/json.h"

#include <gtest/gtest.h>

using namespace bm;

namespace {
// Each member's key and value text, as the spans give them.
std::vector<std::pair<std::string, std::string>> members(const std::string& text, std::size_t at = 0) {
    // A refused text is recorded as a failure here and then returns an empty list, so it cannot
    // pass for an empty object.
    auto spans = objectMemberSpans(text, at);
    EXPECT_TRUE(spans.has_value()) << text;
    std::vector<std::pair<std::string, std::string>> out;
    if (spans)
        for (auto& m : *spans) out.emplace_back(m.key, text.substr(m.begin, m.end - m.begin));
    return out;
}
} // namespace

TEST(JsonSpans, FindsEachMemberWithoutParsingIt) {
    // The closing braces inside strings and the escaped quote would end a value early if the
    // scanner only counted brackets.
    const std::string text =
        R"( {"a": 1, "b" : {"x": [1, {"y": "}"}]}, "c":"q\"}", "d": [], "e": true, "f":null } )";
    auto got = members(text);
    std::vector<std::pair<std::string, std::string>> want = {
        {"a", "1"},         {"b", R"({"x": [1, {"y": "}"}]})"},
        {"c", R"("q\"}")"}, {"d", "[]"},
        {"e", "true"},      {"f", "null"}};
    EXPECT_EQ(got, want);
    // Every value's text parses on its own to what the whole text holds.
    auto whole = parseJson(text, "t");
    ASSERT_TRUE(whole);
    for (auto& [k, v] : got) {
        auto one = parseJson(v, "t");
        ASSERT_TRUE(one) << k;
        EXPECT_EQ(*one, (*whole)[k]) << k;
    }
}

TEST(JsonSpans, AnEmptyObjectAndAnInnerObjectWithItsEnd) {
    EXPECT_TRUE(members("{}").empty());
    EXPECT_TRUE(members(" { \n } ").empty());
    const std::string text = R"({"pictures": {"p": {"size": [1, 1]}, "q": {}}})";
    auto top = objectMemberSpans(text, 0);
    ASSERT_TRUE(top);
    ASSERT_EQ(top->size(), 1u);
    std::size_t end = 0;
    // Begin is an offset into the full text, so it serves directly as the start of the inner scan.
    // The reported end lies just past the inner closing brace, which is where the outer span ends
    // too.
    auto inner = objectMemberSpans(text, (*top)[0].begin, &end);
    ASSERT_TRUE(inner);
    ASSERT_EQ(inner->size(), 2u);
    EXPECT_EQ((*inner)[1].key, "q");
    EXPECT_EQ(end, (*top)[0].end);
}

TEST(JsonSpans, RefusesWhatIsNotAWellFormedObject) {
    // The last text is valid JSON, yet it is refused because its key contains an escape.
    for (const char* bad :
         {"", "[1, 2]", "\"s\"", "{", "{\"a\" 1}", "{\"a\": }", "{\"a\": [1}", "{\"a\": {]}",
          "{\"a\": \"open}", "{\"a\": 1 \"b\": 2}", "{a: 1}", "{\"a\": 1,}", "{\"k\\u0041\": 1}"})
        EXPECT_FALSE(objectMemberSpans(bad, 0).has_value()) << bad;
}
