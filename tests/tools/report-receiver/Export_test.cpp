#include "tests/tools/report-receiver/ReceiverTestSupport.h"
#include "tools/report-receiver/Export.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

using namespace bm;
using namespace bm::receiver;

namespace {
// The output and exit code of the receiver run with args.
std::pair<std::string, int> runReceiver(const std::string& args) {
    std::string cmd = std::string(BM_RECEIVER) + " " + args + " 2>&1";
    FILE* p = ::popen(cmd.c_str(), "r");
    std::string out;
    char buf[512];
    while (p && std::fgets(buf, sizeof buf, p)) out += buf;
    int rc = p ? ::pclose(p) : -1;
    return {out, WIFEXITED(rc) ? WEXITSTATUS(rc) : -1};
}
} // namespace

TEST(Export, CsvCellsASpreadsheetWouldRunAreQuotedAsText) {
    struct Case {
        std::string value, cell;
    };
    const Case cases[] = {
        {"plain text", "plain text"},
        {"", ""},
        {"a,b", "\"a,b\""},
        {"say \"hi\"", "\"say \"\"hi\"\"\""},
        {"two\nlines", "\"two\nlines\""},
        {"=HYPERLINK(\"http://x\")", "\"'=HYPERLINK(\"\"http://x\"\")\""},
        {"+1+1", "\"'+1+1\""},
        {"-2+3", "\"'-2+3\""},
        {"@SUM(A1)", "\"'@SUM(A1)\""},
        {"\t=1", "\"'\t=1\""},
        {"\r=1", "\"'\r=1\""},
        {"a=1", "a=1"},
        {"[Fernwhistle]=1", "[Fernwhistle]=1"},
        {"落ちた", "落ちた"},
    };
    for (auto& c : cases) EXPECT_EQ(csvCell(c.value), c.cell) << c.value;
}

TEST(Export, SinceTakesADateOrAUtcTime) {
    struct Case {
        std::string value;
        std::optional<std::string> since;
    };
    const Case cases[] = {
        {"2026-12-22", "2026-12-22"},
        {"2026-12-22T10:00:00Z", "2026-12-22T10:00:00.000Z"},
        {"2026-12-22T10:00:00.123Z", "2026-12-22T10:00:00.123Z"},
        {"2026-13-01", std::nullopt},
        {"2026-00-10", std::nullopt},
        {"2026-12-32", std::nullopt},
        {"2026-12-22T24:00:00Z", std::nullopt},
        {"2026-12-22T10:00:00", std::nullopt},
        {"2026-12-22 10:00:00Z", std::nullopt},
        {"22/12/2026", std::nullopt},
        {"yesterday", std::nullopt},
        {"", std::nullopt},
        {"2026-12-22'; DROP TABLE reports; --", std::nullopt},
    };
    for (auto& c : cases) EXPECT_EQ(sinceValue(c.value), c.since) << c.value;
}

TEST(Export, WritesEachFormat) {
    std::vector<Report> rs = {{1, "2026-12-22T10:00:00.000Z", "=cmd|' /C calc'!A0", false},
                              {2, "2026-12-23T11:00:00.000Z", "two\nlines, \"quoted\"", true}};
    struct Case {
        ExportFormat format;
        std::string out;
    };
    const Case cases[] = {
        {ExportFormat::Csv, "id,time,done,text\r\n"
                            "1,2026-12-22T10:00:00.000Z,false,\"'=cmd|' /C calc'!A0\"\r\n"
                            "2,2026-12-23T11:00:00.000Z,true,\"two\nlines, \"\"quoted\"\"\"\r\n"},
        {ExportFormat::Jsonl, "{\"id\":1,\"time\":\"2026-12-22T10:00:00.000Z\",\"text\":\"=cmd|' "
                              "/C calc'!A0\",\"done\":false}\n"
                              "{\"id\":2,\"time\":\"2026-12-23T11:00:00.000Z\",\"text\":"
                              "\"two\\nlines, \\\"quoted\\\"\",\"done\":true}\n"},
        {ExportFormat::Text,
         "#1  2026-12-22T10:00:00.000Z\n    =cmd|' /C calc'!A0\n"
         "#2  2026-12-23T11:00:00.000Z  done\n    two\n    lines, \"quoted\"\n"},
    };
    for (auto& c : cases) EXPECT_EQ(formatReports(rs, c.format), c.out);
    EXPECT_EQ(formatReports({}, ExportFormat::Csv), "id,time,done,text\r\n");
    EXPECT_EQ(formatReports({}, ExportFormat::Jsonl), "");
}

TEST(Export, TheListCommandFiltersByTimeAndWritesTheFormatAsked) {
    test::TempDb db;
    {
        auto s = ReportStore::open(db.str());
        ASSERT_TRUE((*s)->add("old", "2026-12-01T00:00:00.000Z").ok());
        ASSERT_TRUE((*s)->add("+new", "2026-12-22T10:00:00.000Z").ok());
        ASSERT_TRUE((*s)->add("newer", "2026-12-23T00:00:00.000Z").ok());
    }
    struct Case {
        std::string args, out;
        int code;
    };
    const std::string dbArg = " --db '" + db.str() + "'";
    const Case cases[] = {
        {"list --since 2026-12-22 --format csv",
         "id,time,done,text\r\n2,2026-12-22T10:00:00.000Z,false,\"'+new\"\r\n3,2026-12-23T00:00:00."
         "000Z,false,newer\r\n",
         0},
        {"list --since 2026-12-22T10:00:01Z --format text",
         "#3  2026-12-23T00:00:00.000Z\n    newer\n", 0},
        {"list --since 2026-12-24 --format jsonl", "", 0},
        {"list --format xml", "report-receiver: --format: expected text, csv or jsonl\n", 2},
        {"list --since soon",
         "report-receiver: --since: expected a date (2026-12-22) or a UTC time "
         "(2026-12-22T10:00:00Z)\n",
         2},
    };
    for (auto& c : cases) {
        auto [out, code] = runReceiver(c.args + dbArg);
        EXPECT_EQ(out, c.out) << c.args;
        EXPECT_EQ(code, c.code) << c.args;
    }
}

TEST(Export, APasswordOnTheCommandLineIsRefused) {
    auto [out, code] = runReceiver("list --db postgresql://bm:hunter2@127.0.0.1:1/reports");
    EXPECT_EQ(code, 2);
    EXPECT_NE(out.find("~/.pgpass"), std::string::npos) << out;
    EXPECT_EQ(out.find("hunter2"), std::string::npos) << out;
    EXPECT_EQ(withoutPassword("postgresql://bm:hunter2@db.example:5432/r"),
              "postgresql://bm:***@db.example:5432/r");
    EXPECT_EQ(withoutPassword("postgresql://bm@db.example/r"), "postgresql://bm@db.example/r");
}
