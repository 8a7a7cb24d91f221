#include "tools/report-receiver/FormBody.h"

#include <gtest/gtest.h>

using namespace bm::receiver;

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
