/*
 * Checks parseCommandLine against a fixed table of options: the values and switches a good line
 * yields, and the exact error text for a bad one. All cases go through one helper that adds the
 * program name, so the tests list only real arguments.
 */
#include "platform/native/CommandLine.h"

#include <gtest/gtest.h>

using namespace bm::native;

namespace {
// The false marks an option that takes no value. --help, -h and --version are accepted without
// being listed here.
const std::vector<CommandLineOption> kOptions = {{"--data"}, {"--content"}, {"--fullscreen", false}};

bm::Expected<CommandLine> parse(std::vector<const char*> args) {
    // Slot 0 of argv holds the program name and is not parsed as an option.
    args.insert(args.begin(), "program");
    return parseCommandLine(static_cast<int>(args.size()), args.data(), kOptions);
}
} // namespace

TEST(CommandLine, ReadsValuesSwitchesHelpAndVersion) {
    auto a = parse({"--data", "/tmp/d", "--fullscreen", "--content", "c", "--data", "/tmp/e"});
    ASSERT_TRUE(a) << a.error().message;
    EXPECT_EQ(a->value("--data"), "/tmp/e") << "the last value given wins";
    EXPECT_EQ(a->value("--content"), "c");
    EXPECT_TRUE(a->has("--fullscreen"));
    EXPECT_FALSE(a->has("--help"));
    // Asking for a name outside the table gives nullopt, not an error.
    EXPECT_EQ(a->value("--settings"), std::nullopt);
    auto h = parse({"-h"});
    ASSERT_TRUE(h);
    EXPECT_TRUE(h->has("--help"));
    auto v = parse({"--version"});
    ASSERT_TRUE(v);
    EXPECT_TRUE(v->has("--version"));
    auto dash = parse({"--data", "--content"});
    ASSERT_TRUE(dash);
    EXPECT_EQ(dash->value("--data"), "--content") << "a value may look like an option";
}

TEST(CommandLine, UnknownOptionsAndMissingValuesNameTheOption) {
    struct Case {
        std::vector<const char*> args;
        const char* error;
    } cases[] = {
        {{"--dta", "x"}, "unknown option --dta"},
        {{"--data"}, "--data needs a value"},
        {{"--content", "c", "--content"}, "--content needs a value"},
        {{"data"}, "unknown option data"},
    };
    for (const Case& c : cases) {
        auto a = parse(c.args);
        ASSERT_FALSE(a) << c.error;
        EXPECT_EQ(a.error().message, c.error);
    }
}
