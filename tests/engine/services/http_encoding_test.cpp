/*
 * Checks the percent-escaping of single strings and the joining of escaped pairs, by exact output.
 */
#include "engine/services/http_encoding.h"

#include <gtest/gtest.h>

using namespace bm;

TEST(UriEscapeData, EscapesEverythingOutsideTheUnreservedSet) {
    struct Case {
        std::string in, out;
    };
    // Escaping goes by UTF-8 byte, so one kana gives three escapes; the explicit length keeps the
    // zero byte.
    const Case cases[] = {
        {"AZaz09-._~", "AZaz09-._~"},         {"a b\n", "a%20b%0A"},
        {"&=?+/#%", "%26%3D%3F%2B%2F%23%25"}, {"ご意見", "%E3%81%94%E6%84%8F%E8%A6%8B"},
        {std::string("\0\xff", 2), "%00%FF"}, {"", ""},
    };
    for (auto& c : cases) EXPECT_EQ(uriEscapeData(c.in), c.out) << c.in;
}

TEST(FormUrlEncode, JoinsEscapedPairs) {
    EXPECT_EQ(formUrlEncode({{"entry.1", "[Fernwhistle]a&b=c"}, {"k k", ""}}),
              "entry.1=%5BFernwhistle%5Da%26b%3Dc&k%20k=");
}
