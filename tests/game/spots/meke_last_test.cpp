// The cooking pot: four ingredient steps, each on its own tap area, stacked so that only the
// next ingredient's area takes the tap.
#include "tests/game/spots/SpotGame.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

using namespace bm;
using namespace bm::game;
using bm::test::SpotGame;

namespace {

// runTo advances in whole frames of this length and may stop slightly past its target, so a change
// is checked one frame before and one frame after its nominal time: for 1 s, at about 0.983 s and
// 1.017 s.
constexpr double kFrame = 1.0 / 60;
const std::vector<std::string> kStages{"gyouza1", "hikiniku1", "hikiniku2", "hikiniku3",
                                       "tare1",   "touhu1",    "touhu2"};
const std::vector<std::string> kItems{"tofuitem", "hikinikuitem", "hidennotareitem", "konegiitem"};

// A missing hit and one that is not a string both come back as an empty string; value("hit", "")
// would throw on a null hit.
std::string hitOf(const json& r) {
    return r.contains("hit") && r["hit"].is_string() ? r["hit"].get<std::string>() : "";
}

bool f(SpotGame& s, const std::string& field) { return s.ownShown("meke_last." + field); }

// One recipe step as data. The test replays these changes onto a model of the pot and compares the
// scene with it, so a stage or item that changes without being listed here fails the step.
struct Ingredient {
    const char* step;
    ItemType kind;
    const char* tapArea;            // the tap area lies on the stage object the step hides
    std::vector<std::string> atTap; // "+x" / "-x"
    std::vector<std::pair<double, std::vector<std::string>>> later;
    // Seconds after the tap at which the guard falls, arrow and bar return and sound 11 is due. It
    // must not lie before the last entry of later, because the guard is expected to be up until
    // the final checked time.
    double finish;
};

// In recipe order.
const std::vector<Ingredient>& recipe() {
    // The order matters: an area is expected on top once the entries before it are done. The meat
    // leaves hikiniku3 showing, whose area takes the sauce; the sauce hides it and leaves tare1
    // for the tofu, which in turn leaves touhu2 for the onion.
    static const std::vector<Ingredient> r = {
        {"hikiniku_in",
         ItemType::hikiniku,
         "gyouza1_tap",
         {"-gyouza1"},
         {{1, {"-hikiniku1"}}, {2, {"-hikiniku2", "+hikinikuitem"}}},
         2},
        {"hidennotare_in",
         ItemType::hidennotare,
         "hikiniku3_tap",
         {"-hikiniku3", "+hidennotareitem"},
         {},
         1},
        {"touhu_in", ItemType::touhu_cut, "tare1_tap", {"+tofuitem", "-tare1"}, {{1, {"-touhu1"}}}, 1},
        {"konegi_in", ItemType::konegi, "touhu2_tap", {"+konegiitem", "-touhu2"}, {}, 1},
    };
    return r;
}

std::map<std::string, bool> startLook() {
    std::map<std::string, bool> look;
    for (auto& o : kStages) look[o] = true;
    for (auto& o : kItems) look[o] = false;
    return look;
}

// The first character is the sign and the rest the name: "-gyouza1" stores false for gyouza1. A
// name not yet in the map is added, so expectLook checks it from then on too.
void apply(std::map<std::string, bool>& look, const std::string& change) {
    look[change.substr(1)] = change[0] == '+';
}

// Goes through the whole model, not just the latest changes, which also catches objects that
// switch too early or by mistake.
void expectLook(SpotGame& s, const std::map<std::string, bool>& look, const std::string& when) {
    for (auto& [o, shown] : look) EXPECT_EQ(f(s, o), shown) << o << " " << when;
}

TEST(MekeLast, RecipeInOrderRunsEachStepToItsSecondAndOnlyTheNextAreaIsReachable) {
    SpotGame s;
    s.load();
    s.g.ok("goto last02");
    EXPECT_FALSE(f(s, "buttongard"));
    auto look = startLook();
    expectLook(s, look, "at load");
    for (auto& in : recipe()) s.give(in.kind);

    for (auto& in : recipe()) {
        SCOPED_TRACE(in.step);
        // Every tap on the pot lands on this ingredient's area.
        for (auto& other : recipe()) {
            // This round's ingredient is not selected yet, so these taps merely probe which area
            // lies on top. Had one of them started a step, the look checked after the real tap
            // would differ.
            auto r = s.g.ok(std::string("tap #") + other.tapArea);
            EXPECT_EQ(hitOf(r), in.tapArea) << "tapping at " << other.tapArea;
        }
        s.select(in.kind);
        // Discards the selection's sound and whatever the probing taps left, so the events taken
        // after the sequence belong to this step.
        s.g.take();
        auto r = s.g.ok(std::string("tap #") + in.tapArea);
        ASSERT_TRUE(r.value("ran", false));
        double tap = s.now();
        // The item is used up and flagged at the tap itself, not when the sequence ends.
        EXPECT_EQ(s.slotOf(in.kind), -1);
        EXPECT_TRUE(s.usedFlag(in.kind));
        for (auto& c : in.atTap) apply(look, c);
        expectLook(s, look, "at the tap");
        EXPECT_TRUE(f(s, "buttongard"));
        EXPECT_FALSE(f(s, "backArrow"));
        EXPECT_FALSE(f(s, "Slotopanel"));
        EXPECT_EQ(hitOf(s.g.ok(std::string("tap #") + in.tapArea)), "meke_last_buttongard");

        // The set sorts the times, which runTo needs because it cannot go back, and merges equal
        // ones: the meat gives 1 and 2, the others 1. Sauce and onion have no later changes, so
        // without finish their sequences would not be run at all.
        std::set<double> times{in.finish};
        for (auto& l : in.later) times.insert(l.first);
        for (double t : times) {
            s.runTo(tap + t - kFrame);
            expectLook(s, look, "before " + std::to_string(t));
            EXPECT_TRUE(f(s, "buttongard"));
            EXPECT_FALSE(f(s, "backArrow"));
            s.runTo(tap + t + kFrame);
            // Comparing doubles exactly works here because t was copied from these same entries or
            // from an equal literal.
            for (auto& l : in.later)
                if (l.first == t)
                    for (auto& c : l.second) apply(look, c);
            expectLook(s, look, "after " + std::to_string(t));
        }
        EXPECT_FALSE(f(s, "buttongard"));
        EXPECT_TRUE(f(s, "backArrow"));
        EXPECT_TRUE(f(s, "Slotopanel"));

        std::vector<std::pair<int, double>> se;
        int stops = 0;
        for (auto& e : s.g.take()) {
            if (e.value("type", "") == "se")
                se.emplace_back(e.value("n", 0), e.value("t", 0.0) - tap);
            if (e.value("type", "") == "stop") ++stops;
        }
        // Sound 8 comes with the tap and 11 with the finish. The size is asserted first because
        // both elements are indexed below.
        ASSERT_EQ(se.size(), 2u);
        EXPECT_EQ(se[0].first, 8);
        EXPECT_EQ(se[1].first, 11);
        EXPECT_NEAR(se[1].second, in.finish, kFrame + 1e-6);
        EXPECT_EQ(stops, 1);
    }
    // All four in: the pot shows the four ingredients and none of the stages, and no tap
    // area is left over the dish.
    for (auto& o : kStages) EXPECT_FALSE(f(s, o)) << o;
    for (auto& o : kItems) EXPECT_TRUE(f(s, o)) << o;
    // Something else may take this tap, or nothing at all; it just must not be an ingredient's
    // area.
    std::string hit = hitOf(s.g.ok("tap #gyouza1_tap"));
    for (auto& in : recipe()) EXPECT_NE(hit, in.tapArea);
}

TEST(MekeLast, WrongIngredientGetsTheRemarkAndStaysOtherItemsDoNothing) {
    SpotGame s;
    s.load();
    s.g.ok("goto last02");
    // The expected remark is read from the component, so the wording is not repeated here. The
    // check for an empty text keeps the later comparison from passing on two empty strings.
    std::string text = s.g.ok("get meke_last messageText").value("value", "");
    EXPECT_FALSE(text.empty());

    // The onion belongs to the recipe but not to this step: hikiniku_in answers with sound 3 and
    // the remark, and the onion stays in the bar unflagged.
    s.giveAndSelect(ItemType::konegi);
    s.g.take();
    s.g.ok("press meke_last hikiniku_in");
    auto se = s.effects();
    ASSERT_EQ(se.size(), 1u);
    EXPECT_EQ(se[0].n, 3);
    EXPECT_TRUE(s.ownShown("#messagePanel"));
    EXPECT_EQ(s.g.ok("text #messageText1").value("text", ""), text);
    EXPECT_GE(s.slotOf(ItemType::konegi), 0);
    EXPECT_FALSE(s.usedFlag(ItemType::konegi));
    EXPECT_TRUE(f(s, "gyouza1"));
    // Closes the remark, so that the later check for a hidden panel shows that no new one was
    // opened.
    s.g.ok("call GameinMessage UHisePanel");

    // Not an ingredient, or nothing selected: nothing at all.
    s.giveAndSelect(ItemType::kankiri);
    s.g.take();
    s.g.ok("press meke_last hikiniku_in");
    // The tofu's area is still covered at this stage, so the method is called directly instead of
    // pressed.
    s.g.ok("call meke_last touhu_in");
    EXPECT_TRUE(s.effects().empty());
    EXPECT_FALSE(s.ownShown("#messagePanel"));
    s.g.ok("call ItemBox UseSelectItem2");
    // The onion was put into the bar earlier, but with nothing selected even its own step must do
    // nothing.
    s.g.ok("call meke_last konegi_in");
    EXPECT_TRUE(s.effects().empty());
}

// A reload restores each ingredient that is in, independently of the others.
struct Subset {
    const char* name;
    std::vector<ItemType> in;
    std::vector<std::string> hidden; // stages hidden; the rest shown
};

// GoogleTest finds this by argument-dependent lookup and prints the name in failure messages
// instead of the struct's raw bytes.
void PrintTo(const Subset& c, std::ostream* os) { *os << c.name; }

class MekeLastReload : public ::testing::TestWithParam<Subset> {};

TEST_P(MekeLastReload, RestoresTheIngredientsThatAreIn) {
    const Subset& c = GetParam();
    SpotGame s;
    s.load();
    for (ItemType k : c.in)
        s.g.ok("call savemanage SetUseItemFlag " + itemTypeEnum().nameOf(static_cast<int>(k)));
    // Whatever came before the reload is dropped, so the final check for silence covers the reload
    // alone.
    s.g.take();
    s.g.ok("scene SampleScene");
    const std::map<ItemType, std::string> item{{ItemType::touhu_cut, "tofuitem"},
                                               {ItemType::hikiniku, "hikinikuitem"},
                                               {ItemType::hidennotare, "hidennotareitem"},
                                               {ItemType::konegi, "konegiitem"}};
    // An item is shown exactly when its own flag was set, whatever the other three are.
    for (auto& [k, o] : item)
        EXPECT_EQ(f(s, o), std::find(c.in.begin(), c.in.end(), k) != c.in.end()) << o;
    for (auto& o : kStages)
        EXPECT_EQ(f(s, o), std::find(c.hidden.begin(), c.hidden.end(), o) == c.hidden.end()) << o;
    EXPECT_FALSE(f(s, "buttongard"));
    EXPECT_TRUE(f(s, "backArrow"));
    // No guard and no sound: the reload puts the end state in place and does not replay the
    // sequence.
    EXPECT_TRUE(s.effects().empty());
}

// The hidden lists follow from the recipe's changes. Tofu alone hides tare1 and touhu1 but leaves
// touhu2, which goes with the onion; meat and sauce together hide four stages.
INSTANTIATE_TEST_SUITE_P(
    Spots, MekeLastReload,
    ::testing::Values(
        Subset{"Nothing", {}, {}},
        Subset{"MeatAndSauce",
               {ItemType::hikiniku, ItemType::hidennotare},
               {"gyouza1", "hikiniku1", "hikiniku2", "hikiniku3"}},
        Subset{"TofuAlone", {ItemType::touhu_cut}, {"tare1", "touhu1"}},
        Subset{"OnionAlone", {ItemType::konegi}, {"touhu2"}},
        Subset{"AllFour",
               {ItemType::hikiniku, ItemType::hidennotare, ItemType::touhu_cut, ItemType::konegi},
               {"gyouza1", "hikiniku1", "hikiniku2", "hikiniku3", "tare1", "touhu1", "touhu2"}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
