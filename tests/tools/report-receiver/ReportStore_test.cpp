#include "tools/report-receiver/ReportStore.h"
#include "tests/tools/report-receiver/ReceiverTestSupport.h"

#include <gtest/gtest.h>

using namespace bm;

TEST(ReportStore, KeepsTextsByteForByteWithTheirTimeInWalMode) {
    test::TempDb db;
    const char raw[] = "[Fernwhistle]a\0b\n'; DROP TABLE reports; --";
    const std::string odd(raw, sizeof raw - 1); // with the NUL byte inside
    {
        auto s = receiver::ReportStore::open(db.str());
        ASSERT_TRUE(s.ok()) << s.error().message;
        EXPECT_EQ((*s)->journalMode(), "wal");
        ASSERT_TRUE((*s)->add(odd, "2026-12-22T10:00:00.000Z").ok());
        ASSERT_TRUE((*s)->add("[Fernwhistle]", "2026-12-22T10:00:01.000Z").ok());
    }
    auto s = receiver::ReportStore::open(db.str()); // stored for good
    auto list = (*s)->list();
    ASSERT_TRUE(list.ok());
    ASSERT_EQ(list->size(), 2u);
    EXPECT_EQ((*list)[0].text, odd);
    EXPECT_EQ((*list)[0].receivedAt, "2026-12-22T10:00:00.000Z");
    EXPECT_EQ((*list)[1].text, "[Fernwhistle]");
    EXPECT_LT((*list)[0].id, (*list)[1].id);
}

TEST(ReportStore, AnUnopenableFileIsAnErrorNamingIt) {
    auto s = receiver::ReportStore::open("/nonexistent-folder/reports.db");
    ASSERT_FALSE(s.ok());
    EXPECT_NE(s.error().message.find("/nonexistent-folder/reports.db"), std::string::npos);
}

TEST(ReportStore, UtcNowIsAnIsoTimeInUtc) {
    std::string t = receiver::utcNow();
    ASSERT_EQ(t.size(), 24u);
    EXPECT_EQ(t[4], '-');
    EXPECT_EQ(t[10], 'T');
    EXPECT_EQ(t.back(), 'Z');
}
