/*
 * Checks the hint table and the rule that picks the current step from a player's flags. The table
 * in the game's content is compared row by row with the expected path, then asked for the step of
 * 3000 random flag sets, each also answered by the tests' own first-match reading. These sets pass
 * through a SaveData record, which flagsOf turns into the HintFlags that current takes. Two
 * further tests feed small hand-written tables to readHintSteps, one to pin the order of choice
 * and one to pin the messages for what it refuses.
 */
#include "game/hints/HintSteps.h"

#include "engine/runtime/engine.h"
#include "game/progress/savemanage.h"
#include "tests/game/hints/HintPathReading.h"
#include "tests/support/TestGame.h"

#include <gtest/gtest.h>


using namespace bm;
using namespace bm::game;

namespace {

// The asset is looked up by name in a game's content, so that entry is tested along with the
// table. An ASSERT macro cannot be used in a function that returns a value, so a failure is
// recorded with EXPECT and an empty table comes back; callers must check for that before they use
// a row.
HintSteps gameTable() {
    test::TestGame g;
    auto asset = g.engine().content().asset("HintSteps");
    EXPECT_TRUE(asset.ok()) << (asset ? "" : asset.error().message);
    if (!asset) return {};
    auto t = readHintSteps(**asset, "assets/HintSteps.json");
    EXPECT_TRUE(t.ok()) << (t ? "" : t.error().message);
    return t ? *t : HintSteps{};
}

// Goes by way of recordOf, which turns names into enum positions without a check, so a name that
// is not in its enum must not come in here. stagesave2 is a gimmick flag in the record but a field
// of its own in HintFlags, hence the separate copy.
HintFlags flagsOf(const test::NamedFlags& f) {
    SaveData d = test::recordOf(f);
    HintFlags h;
    for (int i = 0; i < HintFlags::kGotKinds; ++i)
        h.got[static_cast<std::size_t>(i)] = d.getItems[static_cast<std::size_t>(i)];
    for (int i = 0; i < HintFlags::kUsedKinds; ++i)
        h.used[static_cast<std::size_t>(i)] = d.useItem[static_cast<std::size_t>(i)];
    for (int i = 0; i < HintFlags::kGimmicks; ++i)
        h.gimmick[static_cast<std::size_t>(i)] = d.gimmick[static_cast<std::size_t>(i)];
    h.stagesave2 = d.gimmick[static_cast<std::size_t>(Flag::stagesave2)];
    return h;
}

} // namespace

TEST(HintSteps, GameTableHoldsEveryStepAsDesigned) {
    HintSteps t = gameTable();
    const auto& want = test::expectedHintPath();
    ASSERT_EQ(t.steps.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        const HintStep& s = t.steps[i];
        SCOPED_TRACE("step " + std::to_string(want[i].step));
        EXPECT_EQ(s.number, want[i].step);
        EXPECT_EQ(s.hint, want[i].hint);
        EXPECT_EQ(s.explanation, want[i].explanation);
        EXPECT_EQ(s.answer, want[i].answer);
        EXPECT_EQ(s.picture, want[i].picture);
        // The same terms, in any order.
        std::multiset<std::pair<int, int>> got, expected;
        // A multiset ignores the order but still counts a term that is listed twice.
        for (auto& term : s.condition) got.insert({static_cast<int>(term.kind), term.value});
        for (auto& r : test::readCondition(want[i].condition)) {
            auto kind = r.kind == "got"    ? HintTerm::Kind::Got
                        : r.kind == "used" ? HintTerm::Kind::Used
                                           : HintTerm::Kind::Flag;
            auto v = kind == HintTerm::Kind::Flag ? flagEnum().find(r.name)
                                                  : itemTypeEnum().find(r.name);
            // A name missing from its enum ends the test here, before the dereference below.
            ASSERT_TRUE(v) << r.name;
            expected.insert({static_cast<int>(kind), *v});
        }
        EXPECT_EQ(got, expected);
    }
}

// Random sets of flags, from almost nothing to almost everything, around random steps of the
// path: the game's walk gives the step that the first-match rule over the path gives.
TEST(HintSteps, RandomFlagsGiveTheFirstMatchingStep) {
    HintSteps t = gameTable();
    ASSERT_FALSE(t.steps.empty());
    // The fixed seed makes a failure repeatable. Run 0 has density 0 and adds no condition, so its
    // set is empty and must give the last row, step 61; run 1 starts from the whole condition of
    // one random step and adds each name with a chance of 0.03.
    std::mt19937 rng(20261222);
    std::set<int> seen;
    for (int run = 0; run < 3000; ++run) {
        test::NamedFlags f = test::randomFlags(rng, run);
        int want = test::expectedStep(f);
        const HintStep* s = t.current(flagsOf(f));
        ASSERT_NE(s, nullptr);
        ASSERT_EQ(s->number, want) << "run " << run;
        seen.insert(want);
    }
    // At least 61 different steps must have come up; otherwise the loop could pass while trying
    // the same few rows.
    EXPECT_GT(seen.size(), 60u) << "the random sets reach most steps of the path";
}

TEST(HintSteps, FirstRowWhoseTermsAllHoldWins) {
    auto t = readHintSteps(parseJson(R"({"steps": [
        {"step": 90, "got": ["dora"], "flags": ["stagesave2"], "hint": "a", "explanation": "A"},
        {"step": 80, "used": ["dora"], "hint": "b", "explanation": "B"},
        {"step": 61, "hint": "c", "explanation": "C", "answer": "x", "picture": "hinto1_kasa"}]})",
                                     "t")
                               .value(),
                           "t.json");
    ASSERT_TRUE(t.ok()) << t.error().message;
    // With dora got but stagesave2 unset, row 90 has only one of its two terms and the choice
    // falls through to 61. With dora got and used and stagesave2 set, rows 90 and 80 both hold,
    // and the earlier one wins.
    struct Case {
        bool gotDora, usedDora, stage2;
        int step;
    } cases[] = {{false, false, false, 61}, {true, false, false, 61}, {true, false, true, 90},
                 {false, true, false, 80},  {true, true, true, 90},   {false, true, true, 80}};
    for (auto& c : cases) {
        HintFlags f;
        f.got[static_cast<std::size_t>(ItemType::dora)] = c.gotDora;
        f.used[static_cast<std::size_t>(ItemType::dora)] = c.usedDora;
        f.stagesave2 = c.stage2;
        // current can be dereferenced unchecked, since row 61 has no terms and matches in each
        // case.
        EXPECT_EQ(t->current(f)->number, c.step) << c.gotDora << c.usedDora << c.stage2;
    }
    EXPECT_EQ(t->steps.back().answer, "x");
    EXPECT_EQ(t->steps.back().picture, "hinto1_kasa");
}

// A bad row is refused with the file, the row and its step, and the member named.
TEST(HintSteps, BadRowsNameFileStepAndMember) {
    // A valid closing row, appended so that what stands in front of it is the only thing to
    // refuse.
    const std::string last = R"({"step": 61, "hint": "h", "explanation": "e"})";
    // The step appears in brackets only once it could be read: "70" as a text gives plain
    // steps[0], while 141 is read and then refused for its range.
    struct Case {
        std::string rows;
        std::string error;
    } cases[] = {
        {R"({"step": 70, "got": ["nothing"], "hint": "h", "explanation": "e"},)" + last,
         "hs.json: steps[0] (step 70).got[0]: 'nothing' is not a member of Item.Type"},
        {R"({"step": 70, "used": ["sumaho2"], "hint": "h", "explanation": "e"},)" + last,
         "hs.json: steps[0] (step 70).used[0]: 'sumaho2' is not read by the hint path"},
        {R"({"step": 70, "flags": ["stagesave1"], "hint": "h", "explanation": "e"},)" + last,
         "hs.json: steps[0] (step 70).flags[0]: 'stagesave1' is not read by the hint path"},
        {R"({"step": 70, "flags": "image_menu", "hint": "h", "explanation": "e"},)" + last,
         "hs.json: steps[0] (step 70).flags: expected a list of names"},
        {R"({"step": 70, "got": ["dora"], "explanation": "e"},)" + last,
         "hs.json: steps[0] (step 70).hint: missing"},
        {R"({"step": 70, "got": ["dora"], "hint": "h", "explanation": ""},)" + last,
         "hs.json: steps[0] (step 70).explanation: must not be empty"},
        {R"({"step": 70, "got": ["dora"], "hint": "h", "explanation": "e", "answer": 3},)" + last,
         "hs.json: steps[0] (step 70).answer: expected a text"},
        {R"({"step": 70, "got": ["dora"], "hint": "h", "explanation": "e", "picture": "hinto2"},)" +
             last,
         "hs.json: steps[0] (step 70).picture: 'hinto2' is not one of the answer pictures"},
        {R"({"step": 70, "got": ["dora"], "hint": "h", "explanation": "e", "hints": "x"},)" + last,
         "hs.json: steps[0] (step 70): unknown member 'hints'"},
        {R"({"step": 141, "got": ["dora"], "hint": "h", "explanation": "e"},)" + last,
         "hs.json: steps[0] (step 141).step: expected a number from 61 to 140"},
        {R"({"step": "70", "hint": "h", "explanation": "e"},)" + last,
         "hs.json: steps[0].step: expected a step number"},
        {R"({"step": 62, "got": ["dora"], "hint": "h", "explanation": "e"},
            {"step": 65, "got": ["dora"], "hint": "h", "explanation": "e"},)" +
             last,
         "hs.json: steps[1] (step 65).step: steps must run down, and this follows step 62"},
        {R"({"step": 70, "hint": "h", "explanation": "e"},)" + last,
         "hs.json: steps[0] (step 70): only the last step may have no condition"},
        {R"({"step": 61, "got": ["dora"], "hint": "h", "explanation": "e"})",
         "hs.json: steps[0] (step 61): the last step must have no condition"},
        {"", "hs.json.steps: the hint path has no steps"},
        {R"(7)", "hs.json: steps[0]: expected an object"},
    };
    for (auto& c : cases) {
        auto asset = parseJson("{\"steps\": [" + c.rows + "]}", "hs.json");
        ASSERT_TRUE(asset.ok()) << c.rows;
        auto t = readHintSteps(*asset, "hs.json");
        ASSERT_FALSE(t.ok()) << c.rows;
        // rfind at position 0 tests for a prefix, so the message may go on after the expected
        // words.
        EXPECT_EQ(t.error().message.rfind(c.error, 0), 0u) << t.error().message;
    }
    auto notATable = readHintSteps(parseJson(R"({"rows": []})", "x").value(), "hs.json");
    ASSERT_FALSE(notATable.ok());
    EXPECT_EQ(notATable.error().message, "hs.json: expected an object with a list 'steps'");
}
