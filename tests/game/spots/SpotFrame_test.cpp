// The sixteen single-item spots, one table: each case is the spot's sequence as the player
// meets it (covers and results over time, sounds, arrows and bar), its reply to another
// selection, and its look after a reload.
#include "game/progress/SaveData.h"
#include "tests/game/spots/SpotGame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

using namespace bm;
using namespace bm::game;
using bm::test::SpotGame;

namespace {

// Checks lie one frame before and one frame after a due time, since the game moves on in steps of
// this length.
constexpr double kFrame = 1.0 / 60;

// "+x" shows object x, "-x" hides it, at a time counted from the tap.
struct Step {
    // In seconds. The steps of a case must be listed in rising order, because lookAt applies them
    // one after another and the later change wins.
    double t;
    std::vector<std::string> changes;
};

// What a tap does when the spot's own item is not selected: nothing, a message for whatever is
// selected or for no selection, a message for the kinds in replyWith alone, or effect 17.
enum class Reply { None, Message, MessageIf, Se17 };

// One row of the table. All times are seconds from the tap; objects are named by their field in
// the role class, without the class name.
struct SpotCase {
    std::string cls;
    ItemType item;
    std::string view;
    std::vector<std::string> objects;       // covers and results, by field name
    // Must name entries of objects. Those not listed here are expected to be shown at the start.
    std::vector<std::string> hiddenAtStart; // hidden by the start step
    std::vector<Step> steps;                // at the tap (t = 0) and the delayed steps
    // Pairs of time and effect number, in the order heard. The list is complete: an extra sound
    // fails the test.
    std::vector<std::pair<double, int>> sounds;
    std::vector<double> stops; // times of the stop of the playing effect
    // Can be later than the last visible change: terebirimokon_set changes nothing after the tap,
    // but gives them back at 5 s.
    double finish;             // arrows and bar back
    Reply reply;
    std::vector<ItemType> replyWith;       // Reply::MessageIf: the kinds that get the message
    // Not always the look the sequence ends with. Yuge, daiatari and the animon of tama_set are
    // shown when their sequences end, but stay hidden after a reload.
    std::vector<std::string> restoreShown; // after a reload: these shown, the other objects hidden
    // Such a spot has buttonoff hidden after a load and shown while it runs. For the others it is
    // shown after a load and hidden while they run.
    bool guardDuringSequence = false;      // buttonoff shown for the sequence
};

// GoogleTest finds this by the argument's type and prints the class name in failures instead of
// the bytes of the struct.
void PrintTo(const SpotCase& c, std::ostream* os) { *os << c.cls; }

const std::vector<SpotCase>& cases() {
    using I = ItemType;
    static const std::vector<SpotCase> all = {
        {"doraiba_set",
         I::doraiba,
         "Panel010",
         {"Close", "Close2", "Close3", "Closenezi"},
         {},
         {{0, {"-Close"}}, {1, {"-Close2"}}, {2, {"-Close3", "-Closenezi"}}},
         {{0, 3}, {2, 11}},
         {},
         2,
         Reply::None,
         {},
         {}},
        {"dora_set",
         I::dora,
         "Panel23",
         {"Close", "Close2", "dora", "dora2"},
         {"dora", "dora2"},
         {{0, {"-Close", "-Close2"}}, {1, {"+dora", "+dora2"}}},
         {{0, 3}, {1, 11}},
         {},
         1,
         Reply::None,
         {},
         {"dora", "dora2"}},
        {"gyouza_set",
         I::gyouza,
         "last01",
         {"Close", "Close2", "Yuge", "Gyoza_On"},
         {"Yuge", "Gyoza_On"},
         {{0, {"+Yuge", "-Close"}}, {3, {"-Close2", "+Gyoza_On"}}},
         {{0, 8}, {3, 11}},
         {3},
         3,
         Reply::MessageIf,
         {I::gyouza_an, I::gyouza_kawa},
         {"Gyoza_On"}},
        {"yakigyouza_set",
         I::yaki_gyouza,
         "last15",
         {"Close", "Close2", "Close_and1", "Close_and2"},
         {},
         {{0, {"-Close"}}, {1, {"-Close2", "-Close_and1", "-Close_and2"}}},
         {{0, 3}, {1, 11}},
         {},
         1,
         Reply::MessageIf,
         {I::gyouza},
         {}},
        {"mazyanhai_set",
         I::mazyannohai,
         "Panel05",
         {"Close"},
         {},
         {{0, {"-Close"}}, {1, {}}},
         {{0, 3}, {1, 11}},
         {},
         1,
         Reply::None,
         {},
         {},
         true},
        {"dai_set",
         I::dai,
         "next16",
         {"Close", "Close2", "dai", "daiatari"},
         {"dai", "daiatari"},
         {{0, {"-Close", "+dai", "+daiatari"}}, {1, {"-Close2"}}},
         {{0, 3}, {1, 11}},
         {},
         1,
         Reply::Message,
         {},
         {"dai"}},
        {"huda_set",
         I::huda,
         "Panel398",
         {"Close", "Close2", "Close3", "Close4", "Closekyonsy", "Closekyonsy2"},
         {},
         {{0, {"-Close"}},
          {1, {"-Close2"}},
          {2, {"-Close3"}},
          {3, {"-Close4", "-Closekyonsy", "-Closekyonsy2"}}},
         {{0, 3}, {1, 16}, {3, 11}},
         {},
         3,
         Reply::None,
         {},
         {}},
        {"kankiri_set",
         I::kankiri,
         "next26",
         {"Close", "Close2", "bin"},
         {"bin"},
         {{0, {"-Close", "-Close2", "+bin"}}, {1, {}}},
         {{0, 23}, {1, 11}},
         {},
         1,
         Reply::None,
         {},
         {"bin"}},
        {"kyuusu_set",
         I::kyuusu,
         "last06",
         {"Close", "Close2", "Close3", "Close4", "kyusu1"},
         {"kyusu1"},
         {{0, {"-Close"}}, {1, {"-Close2"}}, {2, {"-Close3"}}, {3, {"+kyusu1", "-Close4"}}},
         {{0, 20}, {3, 11}},
         {3},
         3,
         Reply::Message,
         {},
         {"kyusu1"}},
        {"kyuusu2_set",
         I::kyuusu2,
         "next12",
         {"Close", "Close2", "otya"},
         {"otya"},
         {{0, {}}, {1, {"+otya", "-Close", "-Close2"}}},
         {{0, 20}, {1, 11}},
         {1},
         1,
         Reply::None,
         {},
         {"otya"}},
        {"mabodouhu_set",
         I::mabodouhu,
         "next13",
         {"Close", "Close2", "Close3", "Close4", "Close5", "Close6"},
         {},
         {{0, {"-Close"}},
          {1, {"-Close2"}},
          {2, {"-Close3"}},
          {3, {"-Close4"}},
          {4, {"-Close5"}},
          {5, {"-Close6"}}},
         {{0, 3}, {1, 24}, {5, 11}},
         {5},
         5,
         Reply::None,
         {},
         {}},
        {"saigonohana_set",
         I::saigonohana,
         "next29",
         {"Close", "Close2", "Close3", "Close4", "Closeomake1", "Closeomake2"},
         {},
         {{0, {"-Close", "-Closeomake1", "-Closeomake2"}},
          {1, {"-Close2"}},
          {2, {"-Close3"}},
          {3, {"-Close4"}}},
         {{0, 3}, {2, 24}, {3, 11}},
         {3},
         3,
         Reply::None,
         {},
         {}},
        {"saigonokagi_set",
         I::saigonokagi,
         "Panel32",
         {"Close", "Close2"},
         {},
         {{0, {}}, {1, {"-Close", "-Close2"}}},
         {{0, 3}, {1, 11}},
         {},
         1,
         Reply::Se17,
         {},
         {}},
        {"tama_set",
         I::tama,
         "next294",
         {"Close", "Tama1", "Tama2", "animon"},
         {"animon", "Tama1", "Tama2"},
         {{0, {"-animon", "-Close", "+Tama1", "+Tama2"}}, {1, {"+animon"}}},
         {{0, 3}, {1, 11}},
         {},
         1,
         Reply::None,
         {},
         {"Tama1", "Tama2"}},
        {"terebirimokon_set",
         I::terebirimokon,
         "next22",
         {"Close", "Close2", "terebion", "animterebi"},
         {"terebion", "animterebi"},
         {{0, {"-Close", "-Close2", "+terebion", "+animterebi"}}, {5, {}}},
         {{0, 3}, {5, 11}},
         {},
         5,
         Reply::None,
         {},
         {"terebion", "animterebi"}},
        {"tyuugokunaihu_set",
         I::tyuugokunaifu,
         "next28",
         {"Close", "Close2", "Close3", "Takeon1", "Takeon2"},
         {"Takeon1"},
         {{0, {"-Close"}}, {1, {"-Close2"}}, {2, {"-Close3", "+Takeon1", "-Takeon2"}}},
         {{0, 21}, {2, 11}},
         {},
         2,
         Reply::None,
         {},
         {"Takeon1"}},
    };
    return all;
}

// Gives the path the game's commands take, such as "dora_set.Close".
std::string field(const SpotCase& c, const std::string& name) { return c.cls + "." + name; }

// The look at a time after the tap: the start look with every change due by then applied.
std::map<std::string, bool> lookAt(const SpotCase& c, double t) {
    // For dora_set, a time of -1 gives the start look: the two covers shown, dora and dora2
    // hidden. At 0 the covers go, and at 1 both dora objects are true.
    std::map<std::string, bool> look;
    for (auto& o : c.objects)
        look[o] = std::find(c.hiddenAtStart.begin(), c.hiddenAtStart.end(), o) ==
                  c.hiddenAtStart.end();
    for (auto& s : c.steps)
        if (s.t <= t)
            for (auto& ch : s.changes) look[ch.substr(1)] = ch[0] == '+';
    return look;
}

void expectLook(SpotGame& s, const SpotCase& c, const std::map<std::string, bool>& look,
                const std::string& when) {
    // Checks the listed objects only, and reports class, object and moment, since one test calls
    // this many times.
    for (auto& [o, shown] : look)
        EXPECT_EQ(s.ownShown(field(c, o)), shown) << c.cls << "." << o << " " << when;
}

ItemType otherItem(const SpotCase& c) {
    // An item no reply of the case mentions.
    for (ItemType k : {ItemType::kankiri, ItemType::huda, ItemType::dora})
        if (k != c.item && std::find(c.replyWith.begin(), c.replyWith.end(), k) == c.replyWith.end())
            return k;
    return ItemType::huda;
}

class SingleSpot : public ::testing::TestWithParam<SpotCase> {};

TEST_P(SingleSpot, SequenceRunsToTheSecondAndGivesArrowsAndBarBack) {
    const SpotCase& c = GetParam();
    SpotGame s;
    s.load();
    s.g.ok("goto " + c.view);
    // A time before the tap picks no step at all, which leaves the start look.
    expectLook(s, c, lookAt(c, -1), "before the tap");
    s.giveAndSelect(c.item);
    // Giving and selecting the item may leave sounds of their own, so the list is emptied right
    // before the tap.
    s.g.take();

    json events = json::array();
    // Taking empties the game's list, so the pieces taken along the way are joined in events, in
    // order.
    auto grab = [&] {
        for (auto& e : s.g.take()) events.push_back(e);
    };
    auto r = s.g.ok("press " + c.cls + " OnThis");
    ASSERT_TRUE(r.value("ran", false)) << r.dump();
    // The steps are measured from here, because loading and selecting have already used up game
    // time.
    double tap = s.now();

    // The item left the bar and its used flag is in the stored record at once.
    EXPECT_EQ(s.slotOf(c.item), -1);
    // The record is read from the store and not from the running game: leaving in the middle of
    // the sequence must not lose the used item.
    auto stored = fromJson(*s.g.store().get("SaveData"));
    ASSERT_TRUE(stored);
    EXPECT_TRUE(stored->useItem[static_cast<int>(c.item)]);

    // Timeline: just before and just after each step, arrows, bar and taps while it runs.
    std::set<double> times{0};
    for (auto& st : c.steps) times.insert(st.t);
    times.insert(c.finish);
    for (double t : times) {
        // Moment 0 has no "before" to look at; its look is checked right after the press, with no
        // frame in between.
        if (t > 0) {
            // For a step at 1 s this stops at 59/60 s, where the look must still be the one left
            // by the step before it.
            s.runTo(tap + t - kFrame);
            expectLook(s, c, lookAt(c, t - kFrame), "just before " + std::to_string(t) + " s");
            EXPECT_FALSE(s.ownShown(field(c, "backArrow"))) << "arrows before " << t;
            EXPECT_FALSE(s.ownShown(field(c, "Slotopanel"))) << "bar before " << t;
            EXPECT_EQ(s.ownShown(field(c, "buttonoff")), c.guardDuringSequence);
            // The hidden bar and arrows take no taps meanwhile.
            EXPECT_FALSE(s.g.cmd("press ItemBox OnSlotClick 0").value("ok", true));
            EXPECT_FALSE(s.g.cmd("press aPanelChanger OnBackButton").value("ok", true));
            grab();
            // One frame past the moment is allowed, since a step runs in the first frame that
            // reaches its time.
            s.runTo(tap + t + kFrame);
        }
        expectLook(s, c, lookAt(c, t), "at " + std::to_string(t) + " s");
    }
    EXPECT_TRUE(s.ownShown(field(c, "backArrow")));
    EXPECT_TRUE(s.ownShown(field(c, "Slotopanel")));
    // Hidden at the end for every spot, whether or not it guarded the sequence.
    EXPECT_FALSE(s.ownShown(field(c, "buttonoff")));

    // Two more seconds catch sounds that come after the finish, which the counts below would then
    // reject.
    s.runTo(tap + c.finish + 2);
    grab();
    std::vector<std::pair<double, int>> heard;
    std::vector<double> stops;
    for (auto& e : events) {
        if (e.value("type", "") == "se")
            heard.emplace_back(e.value("t", 0.0) - tap, e.value("n", 0));
        // Stops of other sources, such as the voice, are left out; only the effects source counts.
        if (e.value("type", "") == "stop" && e.value("source", "") == "effects")
            stops.push_back(e.value("t", 0.0) - tap);
    }
    // Ends the test on a wrong count, because the loop below indexes both lists together.
    ASSERT_EQ(heard.size(), c.sounds.size()) << c.cls;
    for (std::size_t i = 0; i < heard.size(); ++i) {
        EXPECT_EQ(heard[i].second, c.sounds[i].second) << c.cls << " sound " << i;
        // Accepts from the due time to one frame after it: a sound due at 1 s may come between 1
        // and 1 + 1/60 s, never earlier beyond the rounding margin.
        EXPECT_NEAR(heard[i].first, c.sounds[i].first + kFrame / 2, kFrame / 2 + 1e-6)
            << c.cls << " sound " << i;
    }
    ASSERT_EQ(stops.size(), c.stops.size()) << c.cls;
    for (std::size_t i = 0; i < stops.size(); ++i)
        EXPECT_NEAR(stops[i], c.stops[i] + kFrame / 2, kFrame / 2 + 1e-6);
}

TEST_P(SingleSpot, OtherSelectionGetsItsReplyAndKeepsTheItem) {
    const SpotCase& c = GetParam();
    SpotGame s;
    s.load();
    s.g.ok("goto " + c.view);
    bool hasText = c.reply == Reply::Message || c.reply == Reply::MessageIf;
    // Read from the spot itself, so the test compares the strip with the spot's own text and holds
    // no copy of the wording.
    std::string text = hasText ? s.g.ok("get " + c.cls + " messageText").value("value", "") : "";

    // Taps the spot, then returns whether the message strip came up and which effects were heard.
    auto tapAndListen = [&](const std::string& what) {
        s.g.take();
        auto r = s.g.ok("press " + c.cls + " OnThis");
        EXPECT_TRUE(r.value("ran", false)) << what;
        std::vector<int> heard;
        for (auto& e : s.g.take("se")) heard.push_back(e.value("n", 0));
        bool strip = s.ownShown("#messagePanel");
        if (strip) {
            EXPECT_EQ(s.g.ok("text #messageText1").value("text", ""), text) << what;
            // Closes the strip again, or the next tap would find it still shown and take it for a
            // new reply.
            s.g.ok("call GameinMessage UHisePanel");
        }
        return std::make_pair(strip, heard);
    };

    // Nothing selected.
    auto [strip, heard] = tapAndListen("nothing selected");
    // A MessageIf spot stays silent here, because its message is kept for the kinds in replyWith.
    EXPECT_EQ(strip, c.reply == Reply::Message) << c.cls;
    // A message comes with effect 3 and the Se17 reply is effect 17 without a strip. For the
    // remaining replies the list stays empty, so any sound fails.
    std::vector<int> want;
    if (c.reply == Reply::Message) want = {3};
    if (c.reply == Reply::Se17) want = {17};
    EXPECT_EQ(heard, want) << c.cls;

    // Another item selected: it stays in the bar, still selected.
    ItemType other = otherItem(c);
    s.giveAndSelect(other);
    auto [strip2, heard2] = tapAndListen("another item");
    EXPECT_EQ(strip2, c.reply == Reply::Message);
    // A wrong item is answered exactly like an empty selection.
    EXPECT_EQ(heard2, want);
    EXPECT_GE(s.slotOf(other), 0);
    EXPECT_EQ(s.g.ok("call ItemBox CheckSelectItem " +
                     itemTypeEnum().nameOf(static_cast<int>(other)))["result"],
              true);

    // The kinds that get a message on the spots that answer only them.
    for (ItemType k : c.replyWith) {
        // For gyouza_set these are gyouza_an and gyouza_kawa; most spots have none and skip the
        // loop.
        s.giveAndSelect(k);
        auto [strip3, heard3] = tapAndListen("reply kind");
        EXPECT_TRUE(strip3) << c.cls;
        EXPECT_EQ(heard3, std::vector<int>{3});
        EXPECT_GE(s.slotOf(k), 0);
    }
    if (hasText) {
        // An empty text would match an empty strip in the comparisons above, so it must be ruled
        // out here.
        EXPECT_FALSE(text.empty()) << c.cls;
    }
    // No reply may count as a solution: the item stays unused and the covers are as they were
    // before any tap.
    EXPECT_FALSE(s.usedFlag(c.item));
    expectLook(s, c, lookAt(c, -1), "after the replies");
}

TEST_P(SingleSpot, ReloadRestoresTheFinishedLookWithoutSound) {
    const SpotCase& c = GetParam();
    SpotGame s;
    s.load();
    s.g.ok("goto " + c.view);
    s.giveAndSelect(c.item);
    s.g.ok("press " + c.cls + " OnThis");
    // Every delayed step in the table comes at 1 s or later, so at this point only the changes of
    // the tap itself have been made.
    s.runTo(s.now() + 0.5); // left in the middle of the sequence
    s.g.take();

    // Loading the scene again drops the waiting steps. What is seen afterwards must come from the
    // used flag stored at the tap.
    s.g.ok("scene SampleScene");
    auto events = s.g.take();
    // The finished look is put in place directly, so the sounds of the sequence must not be heard
    // again.
    for (auto& e : events) EXPECT_NE(e.value("type", ""), "se") << c.cls << ": " << e.dump();
    for (auto& o : c.objects) {
        // Every object is checked, so one missing from restoreShown must be hidden, even if the
        // sequence would have left it shown.
        bool want = std::find(c.restoreShown.begin(), c.restoreShown.end(), o) !=
                    c.restoreShown.end();
        EXPECT_EQ(s.ownShown(field(c, o)), want) << c.cls << "." << o;
    }
    // Arrows, bar and buttonoff as the scene has them.
    EXPECT_TRUE(s.ownShown(field(c, "backArrow")));
    EXPECT_TRUE(s.ownShown(field(c, "Slotopanel")));
    // The opposite of its state during the sequence: shown for most spots, hidden for
    // mazyanhai_set, which shows it only while running.
    EXPECT_EQ(s.ownShown(field(c, "buttonoff")), !c.guardDuringSequence);
    EXPECT_EQ(s.g.ok("view").value("panel", ""), "Panel0"); // no spot moved the room
}

// Each row runs through the three tests above under its class name. The names must be unique and
// made of letters, digits and underscores, as GoogleTest requires of test names.
INSTANTIATE_TEST_SUITE_P(Spots, SingleSpot, ::testing::ValuesIn(cases()),
                         [](const auto& info) { return info.param.cls; });

} // namespace
