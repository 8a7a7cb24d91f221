/*
 * Checks the report store through its public calls: adding, paging, searching, marking, listing
 * and schema upgrades. Tests on ReportStoreOnBoth run once per Backend, so both databases must
 * give the same answers; the plain tests cover one kind or the clock. A store test on a FreshStore
 * calls BM_NEED_STORE before using it, because that macro leaves the test when there is no
 * database. Where a test needs a schema the store would not make itself, rawExec writes it past
 * the store, and opening the store then shows how it copes.
 */
#include "tests/tools/report-receiver/ReceiverTestSupport.h"
#include "tools/report-receiver/ReportStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <atomic>
#include <functional>
#include <set>
#include <thread>

using namespace bm;

TEST(ReportStore, KeepsTextsByteForByteWithTheirTimeInWalMode) {
    test::TempDb db;
    // Each part would harm a careless store: the NUL byte ends a C string, and the quote ends an
    // SQL literal.
    const char raw[] = "[Fernwhistle]a\0b\n'; DROP TABLE reports; --";
    // sizeof counts the closing NUL, hence the minus 1. The length must be given, since a string
    // built from raw alone would stop after the a.
    const std::string odd(raw, sizeof raw - 1); // with the NUL byte inside
    {
        // The block closes this store before the second open, so the texts below come from the
        // file and not from memory.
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
    // SQLite creates a missing file but not a missing folder, so this open must fail.
    auto s = receiver::ReportStore::open("/nonexistent-folder/reports.db");
    ASSERT_FALSE(s.ok());
    EXPECT_NE(s.error().message.find("/nonexistent-folder/reports.db"), std::string::npos);
}

TEST(ReportStore, UtcNowIsAnIsoTimeInUtc) {
    std::string t = receiver::utcNow();
    // 24 is the length of 2026-12-22T10:00:00.000Z. With a fixed width, text order is also time
    // order.
    ASSERT_EQ(t.size(), 24u);
    EXPECT_EQ(t[4], '-');
    EXPECT_EQ(t[10], 'T');
    EXPECT_EQ(t.back(), 'Z');
}

namespace {
using test::Backend;

// Holds no store of its own: some tests need the database before a store has opened it, so each
// makes its FreshStore itself.
class ReportStoreOnBoth : public testing::TestWithParam<Backend> {};

// Runs SQL on the file or database directly, beside the store.
std::string rawExec(Backend b, const std::string& where, const std::string& sql) {
    // Both branches return an empty string on success and a message on failure, so callers compare
    // with "".
    if (b == Backend::Postgres) return test::PostgresServer::get().exec(where, sql);
    sqlite3* db = nullptr;
    sqlite3_open(where.c_str(), &db);
    char* err = nullptr;
    std::string out;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err) != SQLITE_OK)
        out = err ? err : "failed";
    // sqlite3_free accepts the null left by a successful run; out already has its own copy of the
    // text.
    sqlite3_free(err);
    sqlite3_close(db);
    return out;
}

std::string timeOf(int i) {
    char buf[32];
    // The day stays within 1 to 28: timeOf(5) is 2026-12-06, and timeOf(28) is back at 2026-12-01.
    std::snprintf(buf, sizeof buf, "2026-12-%02dT10:00:00.000Z", 1 + i % 28);
    return buf;
}
} // namespace

TEST_P(ReportStoreOnBoth, PagesAreNewestFirstWithTheTotal) {
    test::FreshStore fresh(GetParam());
    BM_NEED_STORE(fresh);
    auto& s = *fresh.store;
    for (int i = 1; i <= 25; ++i) ASSERT_TRUE(s.add("report " + std::to_string(i), timeOf(i)).ok());
    struct Case {
        long long offset;
        int limit;
        std::vector<std::string> texts;
    };
    // With 25 reports, offset 10 skips 25 down to 16 and starts at 15, and offset 23 leaves two
    // although ten are asked for. An offset at or past the end gives an empty page, not an error,
    // and the total stays 25.
    const Case cases[] = {
        {0, 3, {"report 25", "report 24", "report 23"}},
        {10, 2, {"report 15", "report 14"}},
        {23, 10, {"report 2", "report 1"}},
        {25, 10, {}},
        {1000, 10, {}},
    };
    for (auto& c : cases) {
        auto page = s.page({"", c.offset, c.limit});
        ASSERT_TRUE(page.ok()) << page.error().message;
        EXPECT_EQ(page->total, 25);
        std::vector<std::string> texts;
        for (auto& r : page->reports) texts.push_back(r.text);
        EXPECT_EQ(texts, c.texts) << c.offset;
    }
    auto first = s.page({"", 0, 1});
    EXPECT_EQ(first->reports.at(0).receivedAt, timeOf(25));
    EXPECT_FALSE(first->reports.at(0).done);
}

TEST_P(ReportStoreOnBoth, SearchIsThePlainSubstringOnBothStores) {
    test::FreshStore fresh(GetParam());
    BM_NEED_STORE(fresh);
    auto& s = *fresh.store;
    const std::vector<std::string> texts = {"[Fernwhistle]落ちました",
                                            "[Fernwhistle]Crash at the gate",
                                            "[Fernwhistle]crash again",
                                            "100% stuck",
                                            "a_b",
                                            "ab",
                                            "it's 'quoted'"};
    for (auto& t : texts) ASSERT_TRUE(s.add(t, receiver::utcNow()).ok());
    struct Case {
        std::string search;
        std::vector<std::string> found; // newest first
    };
    // % and _ are wildcards in LIKE, where either would match all seven texts; here each finds
    // just the one that contains it. Crash and crash must differ on both stores, though SQLite's
    // own LIKE ignores ASCII case and PostgreSQL's does not.
    const Case cases[] = {
        {"落ち", {"[Fernwhistle]落ちました"}},
        {"Crash", {"[Fernwhistle]Crash at the gate"}}, // case matters
        {"crash", {"[Fernwhistle]crash again"}},
        {"%", {"100% stuck"}}, // no pattern characters
        {"_", {"a_b"}},
        {"'quoted'", {"it's 'quoted'"}},
        {"Fernwhistle",
         {"[Fernwhistle]crash again", "[Fernwhistle]Crash at the gate", "[Fernwhistle]落ちました"}},
        {"nothing like it", {}},
    };
    for (auto& c : cases) {
        auto page = s.page({c.search, 0, 50});
        ASSERT_TRUE(page.ok()) << page.error().message;
        std::vector<std::string> found;
        for (auto& r : page->reports) found.push_back(r.text);
        EXPECT_EQ(found, c.found) << c.search;
        // The total counts the matches, not the seven stored reports. The limit of 50 is above
        // both, so the page holds every match.
        EXPECT_EQ(page->total, static_cast<long long>(c.found.size())) << c.search;
    }
}

TEST_P(ReportStoreOnBoth, MarksAreKeptInTheDatabase) {
    test::FreshStore fresh(GetParam());
    BM_NEED_STORE(fresh);
    ASSERT_TRUE(fresh.store->add("one", timeOf(1)).ok());
    ASSERT_TRUE(fresh.store->add("two", timeOf(2)).ok());
    auto all = fresh.store->list();
    long long one = all->at(0).id, two = all->at(1).id;
    // The outer result tells whether the call worked, the bool inside whether the id exists. An
    // unknown id is therefore false and not an error.
    EXPECT_EQ(*fresh.store->setDone(two, true), true);
    EXPECT_EQ(*fresh.store->setDone(two + 1000, true), false);
    // Closes the store, so the marks read next must come from the database.
    fresh.store.reset();
    auto again = receiver::ReportStore::open(fresh.where);
    ASSERT_TRUE(again.ok()) << again.error().message;
    auto list = (*again)->list();
    EXPECT_FALSE(list->at(0).done);
    EXPECT_TRUE(list->at(1).done);
    EXPECT_EQ(*(*again)->setDone(two, false), true);
    EXPECT_EQ(*(*again)->setDone(one, true), true);
    list = (*again)->list();
    EXPECT_TRUE(list->at(0).done);
    EXPECT_FALSE(list->at(1).done);
}

TEST_P(ReportStoreOnBoth, ListsSinceATimeOldestFirst) {
    test::FreshStore fresh(GetParam());
    BM_NEED_STORE(fresh);
    // Added out of time order on purpose. The text names the day timeOf gives: 5 becomes "day 6"
    // at 2026-12-06.
    for (int i : {5, 1, 9, 3})
        ASSERT_TRUE(fresh.store->add("day " + std::to_string(i + 1), timeOf(i)).ok());
    struct Case {
        std::string since;
        std::vector<std::string> texts;
    };
    // Results keep the order of adding, so day 6 stands before day 2. A bare date sorts before any
    // time on that day, so 2026-12-04 includes day 4. An equal time is included too, and one
    // millisecond later leaves it out.
    const Case cases[] = {
        {"", {"day 6", "day 2", "day 10", "day 4"}},
        {"2026-12-04", {"day 6", "day 10", "day 4"}},
        {"2026-12-04T10:00:00.000Z", {"day 6", "day 10", "day 4"}},
        {"2026-12-04T10:00:00.001Z", {"day 6", "day 10"}},
        {"2026-12-11", {}},
    };
    for (auto& c : cases) {
        auto got = fresh.store->listSince(c.since);
        ASSERT_TRUE(got.ok());
        std::vector<std::string> texts;
        for (auto& r : *got) texts.push_back(r.text);
        EXPECT_EQ(texts, c.texts) << c.since;
    }
}

TEST_P(ReportStoreOnBoth, ANewDatabaseIsAtTheLatestVersionAndReopensAsIs) {
    test::FreshStore fresh(GetParam());
    BM_NEED_STORE(fresh);
    EXPECT_EQ(*fresh.store->schemaVersion(), receiver::kSchemaVersion);
    EXPECT_STREQ(fresh.store->backend(), GetParam() == Backend::Sqlite ? "sqlite" : "postgresql");
    ASSERT_TRUE(fresh.store->add("kept", timeOf(0)).ok());
    fresh.store.reset();
    auto again = receiver::ReportStore::open(fresh.where);
    ASSERT_TRUE(again.ok()) << again.error().message;
    EXPECT_EQ(*(*again)->schemaVersion(), receiver::kSchemaVersion);
    // One report means the second open neither emptied the tables nor made them anew.
    EXPECT_EQ((*again)->list()->size(), 1u);
}

TEST_P(ReportStoreOnBoth, ADatabaseWithoutAVersionIsVersionOneAndIsUpgraded) {
    // With false no store has opened the database, so the old table can be made by hand before any
    // current schema exists.
    test::FreshStore fresh(GetParam(), false);
    BM_NEED_STORE(fresh);
    // The table as the first receivers made it, with a report in it and no version kept.
    const std::string id = GetParam() == Backend::Sqlite ? "INTEGER PRIMARY KEY AUTOINCREMENT"
                                                         : "BIGSERIAL PRIMARY KEY";
    ASSERT_EQ(rawExec(GetParam(), fresh.where,
                      "CREATE TABLE reports (id " + id +
                          ", received_at TEXT NOT NULL, text TEXT NOT NULL);"
                          "INSERT INTO reports (received_at, text) VALUES "
                          "('2026-12-01T00:00:00.000Z', 'from before');"),
              "");
    // Opening does the upgrade. The old row must survive it and read as not done, although its
    // table had no such column.
    auto s = receiver::ReportStore::open(fresh.where);
    ASSERT_TRUE(s.ok()) << s.error().message;
    EXPECT_EQ(*(*s)->schemaVersion(), receiver::kSchemaVersion);
    auto list = (*s)->list();
    ASSERT_EQ(list->size(), 1u);
    EXPECT_EQ(list->at(0).text, "from before");
    EXPECT_FALSE(list->at(0).done);
    EXPECT_EQ(*(*s)->setDone(list->at(0).id, true), true);
    ASSERT_TRUE((*s)->add("after", timeOf(2)).ok());
    // New ids go on after the old ones, so the upgrade must not restart the numbering.
    EXPECT_GT((*s)->list()->at(1).id, list->at(0).id);
}

TEST_P(ReportStoreOnBoth, ADatabaseOfANewerVersionIsRefused) {
    test::FreshStore fresh(GetParam());
    BM_NEED_STORE(fresh);
    fresh.store.reset();
    // The version is kept in a different place on each: SQLite has it in the file as user_version,
    // PostgreSQL in the table schema_version.
    ASSERT_EQ(rawExec(GetParam(), fresh.where,
                      GetParam() == Backend::Sqlite ? "PRAGMA user_version=99;"
                                                    : "UPDATE schema_version SET version = 99;"),
              "");
    auto s = receiver::ReportStore::open(fresh.where);
    ASSERT_FALSE(s.ok());
    EXPECT_NE(s.error().message.find("newer version (99)"), std::string::npos) << s.error().message;
}

TEST_P(ReportStoreOnBoth, ConcurrentAddsAreEachStoredOnce) {
    test::FreshStore fresh(GetParam());
    BM_NEED_STORE(fresh);
    constexpr int kThreads = 8, kEach = 40;
    std::vector<std::thread> ts;
    std::atomic<int> ok{0};
    // t is captured by value because the loop changes it while the threads run. Texts such as
    // "3-17" are unique across threads, which the set below depends on.
    for (int t = 0; t < kThreads; ++t)
        ts.emplace_back([&, t] {
            for (int i = 0; i < kEach; ++i)
                if (fresh.store->add(std::to_string(t) + "-" + std::to_string(i), timeOf(i)).ok())
                    ++ok;
        });
    for (auto& t : ts) t.join();
    EXPECT_EQ(ok.load(), kThreads * kEach);
    auto list = fresh.store->list();
    std::set<std::string> texts;
    for (auto& r : *list) texts.insert(r.text);
    // Both sizes must be 320. A report stored twice raises the list but not the set, and one lost
    // while another is doubled leaves the list at 320 but lowers the set.
    EXPECT_EQ(list->size(), static_cast<std::size_t>(kThreads * kEach));
    EXPECT_EQ(texts.size(), static_cast<std::size_t>(kThreads * kEach));
}

// The PostgreSQL server restarted (every connection of the pool cut): the next operations
// connect again, and a report is stored once.
TEST(PostgresReportStore, ConnectionsCutUnderItAreMadeAgain) {
    test::FreshStore fresh(Backend::Postgres);
    BM_NEED_STORE(fresh);
    auto& s = *fresh.store;
    ASSERT_TRUE(s.add("before", timeOf(1)).ok());
    ASSERT_TRUE(s.page({}).ok());
    // Cuts only sessions on this test's database, and leaves out its own, which would otherwise
    // end before it could answer.
    const std::string cut = "SELECT pg_terminate_backend(pid) FROM pg_stat_activity"
                            " WHERE datname = current_database() AND pid <> pg_backend_pid();";
    struct Step {
        const char* what;
        std::function<bool()> run;
    };
    // Every step runs right after a cut. In setDone the inner list() runs first, so that call is
    // the one to meet the dead connection.
    const Step steps[] = {
        {"add", [&] { return s.add("after", timeOf(2)).ok(); }},
        {"page", [&] { return s.page({}).ok(); }},
        {"setDone", [&] { return s.setDone(s.list()->at(0).id, true).ok(); }},
        {"listSince", [&] { return s.listSince("").ok(); }},
    };
    for (auto& step : steps) {
        ASSERT_EQ(test::PostgresServer::get().exec(fresh.where, cut), "");
        EXPECT_TRUE(step.run()) << step.what;
    }
    auto list = s.list();
    ASSERT_TRUE(list.ok());
    // Exactly two: an add repeated after the cut must not leave a second "after".
    ASSERT_EQ(list->size(), 2u);
    EXPECT_EQ(list->at(0).text, "before");
    EXPECT_TRUE(list->at(0).done);
    EXPECT_EQ(list->at(1).text, "after");
}

// The last argument names the runs Sqlite and Postgres in place of 0 and 1, so a test filter can
// pick one kind.
INSTANTIATE_TEST_SUITE_P(Stores, ReportStoreOnBoth,
                         testing::Values(Backend::Sqlite, Backend::Postgres),
                         [](const auto& info) { return test::backendName(info.param); });
