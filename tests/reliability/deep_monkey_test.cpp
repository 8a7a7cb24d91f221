// A monkey that goes deep: bursts of random taps and waits between steps of the bot that
// follows the hints (the walkthrough's bot and its table of taps), with continues through the
// title from the stored record at random moments, so that play reaches every room and solves
// every board and spot, random play coming in between. After every tap, every bot command and
// every continue it checks what must always hold: flags only rise, the stored text is a whole
// record equal to the one in memory, the bar holds at most eight items, the hint step never
// goes down, and a continue rebuilds the same flags, bar and hint step.
#include "engine/core/json.h"
#include "game/progress/Flag.h"
#include "game/progress/ItemType.h"
#include "game/progress/SaveData.h"
#include "tests/content/walkthrough/Bot.h"
#include "tests/content/walkthrough/HintTaps.h"
#include "tests/reliability/ProgressChecks.h"
#include "tests/reliability/long_runs.h"
#include "tests/support/TestGame.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <random>
#include <set>
#include <sstream>

using namespace bm;
using namespace bm::game;
using namespace bm::reliability;
using bm::test::walkthrough::Bot;
using bm::test::walkthrough::HintTaps;

namespace {

// The board off the hint path: the lock of the souvenir case, its marks read off the price
// tags (each mark button pressed as often as the mark lies past the first).
HintTaps souvenirBoard() {
    HintTaps row;
    row.step = 0;
    row.view = "Panel110";
    row.board = "IM_omiyage";
    const std::string press = "press IM_omiyage OnMarkButton ";
    const int presses[] = {3, 0, 3, 3, 4};
    for (char button = '0'; button < '5'; ++button)
        row.commands.insert(row.commands.end(), static_cast<std::size_t>(presses[button - '0']),
                            press + button);
    return row;
}

// What the game asks of a player, read from the hint table: the flags of its boards, the
// items it gives and the items its spots take; and the souvenir board's flag besides.
struct Goals {
    std::set<int> flags, got, used;
};

Goals goals() {
    Goals g;
    std::ifstream in(std::string(BM_CONTENT_DIR) + "/assets/HintSteps.json");
    std::stringstream text;
    text << in.rdbuf();
    auto parsed = parseJson(text.str(), "HintSteps.json");
    if (!parsed) return g;
    auto add = [](std::set<int>& to, const EnumDef& e, const json& names) {
        for (auto& n : names)
            if (auto i = e.find(n.get<std::string>())) to.insert(*i);
    };
    for (auto& s : (*parsed)["steps"]) {
        if (s.contains("flags")) add(g.flags, flagEnum(), s["flags"]);
        if (s.contains("got")) add(g.got, itemTypeEnum(), s["got"]);
        if (s.contains("used")) add(g.used, itemTypeEnum(), s["used"]);
    }
    g.flags.insert(static_cast<int>(Flag::image_omiyage));
    return g;
}

const HintTaps* rowFor(int step) {
    for (auto& r : test::walkthrough::hintTaps())
        if (r.step == step) return &r;
    return nullptr;
}

// The rooms, by the names of their views.
std::string roomOf(const std::string& view) {
    if (view.rfind("Panel", 0) == 0) return "room 1";
    if (view.rfind("next", 0) == 0) return "room 2";
    if (view.rfind("last", 0) == 0) return "kitchen";
    return "";
}

class DeepMonkey {
public:
    DeepMonkey(test::TestGame& g, Bot& bot, unsigned seed) : g_(g), bot_(bot), rng_(seed) {}

    int pct() { return std::uniform_int_distribution<int>(0, 99)(rng_); }

    // The invariants, after `what`; false (and a failure) at the first that does not hold.
    bool check(const std::string& what) {
        ++checks_;
        json flags = g_.cmd("flags");
        if (!flags.value("ok", false))
            return true; // a scene without a store (the title, the ending)
        if (flags["getItems"].size() != 66u || flags["useItem"].size() != 66u ||
            flags["gimmick"].size() != 160u)
            return fault(what, "the flags have the wrong lengths: " + flags.dump());
        SaveData now = recordOf(flags);
        if (!onlyRose(before_, now)) return fault(what, "a flag went back to false");
        if (auto text = g_.store().get("SaveData")) {
            auto stored = fromJson(*text);
            if (!stored) return fault(what, "the stored text is no record: " + *text);
            if (!(*stored == now))
                return fault(what, "the stored record differs from the one in memory");
        } else if (!(now == SaveData{})) {
            return fault(what, "no stored record, yet flags in memory");
        }
        if (json h = g_.cmd("hint"); h.value("ok", false)) {
            int step = h["step"].get<int>();
            if (step < hintStep_)
                return fault(what, "the hint step went down from " + std::to_string(hintStep_) +
                                       " to " + std::to_string(step));
            hintStep_ = step;
        }
        if (json s = g_.cmd("slots"); s.value("ok", false)) {
            if (s["slots"].size() != 8u)
                return fault(what, "the bar has " + std::to_string(s["slots"].size()) + " slots");
            if (barItems(s).size() > 8u) return fault(what, "more than eight items in the bar");
        }
        if (json v = g_.cmd("view"); v.value("ok", false))
            views_.insert(v["panel"].get<std::string>());
        before_ = now;
        for (std::size_t i = 0; i < now.gimmick.size(); ++i)
            reached_.gimmick[i] = reached_.gimmick[i] || now.gimmick[i];
        for (std::size_t i = 0; i < now.getItems.size(); ++i) {
            reached_.getItems[i] = reached_.getItems[i] || now.getItems[i];
            reached_.useItem[i] = reached_.useItem[i] || now.useItem[i];
        }
        return true;
    }

    // Random taps (half anywhere, half inside an object that takes taps) and waits, while the
    // main scene stands; what they leave is cleared by a continue before the bot goes on.
    bool burst() {
        const int taps = std::uniform_int_distribution<int>(10, longRuns() ? 300 : 80)(rng_);
        std::uniform_real_distribution<double> x(0, 1000), y(0, 1500), within(0.05, 0.95);
        for (int t = 0; t < taps && bot_.sceneName() == "SampleScene"; ++t) {
            double tx = x(rng_), ty = y(rng_);
            const auto& hits = g_.engine().drawList().hits;
            if (!hits.empty() && pct() < 50) {
                const auto& h =
                    hits[std::uniform_int_distribution<std::size_t>(0, hits.size() - 1)(rng_)];
                tx = h.x + h.w * within(rng_);
                ty = h.y + h.h * within(rng_);
            }
            json r = g_.ok("tapat " + std::to_string(tx) + " " + std::to_string(ty));
            ++taps_;
            if (r.value("ran", false)) ++ran_;
            int p = pct();
            int n = p < 70   ? std::uniform_int_distribution<int>(1, 10)(rng_)
                    : p < 95 ? std::uniform_int_distribution<int>(10, 60)(rng_)
                             : std::uniform_int_distribution<int>(60, 400)(rng_);
            g_.ok("frames " + std::to_string(n));
            frames_ += n;
            g_.take("none");
            if (!check("random tap " + std::to_string(taps_))) return false;
        }
        disturbed_ = true;
        return true;
    }

    // Quits and comes back through the title: the flags of the stored record, and in the main
    // scene the same bar and hint step as before.
    bool continueFromTitle() {
        bool inMain = bot_.sceneName() == "SampleScene";
        std::multiset<std::string> bar;
        if (json s = g_.cmd("slots"); inMain && s.value("ok", false)) bar = barItems(s);
        int step = bot_.hintStep();
        auto text = g_.store().get("SaveData");
        if (!bot_.continueFromTitle()) return false;
        ++continues_;
        disturbed_ = false;
        json flags = g_.ok("flags");
        if (text) {
            auto record = fromJson(*text);
            if (!record || !(recordOf(flags) == *record))
                return fault("a continue", "the flags are not those of the stored record");
        }
        if (inMain) {
            if (json s = g_.cmd("slots"); s.value("ok", false) && barItems(s) != bar)
                return fault("a continue", "the bar changed: " + s.dump());
            if (bot_.hintStep() != step)
                return fault("a continue", "the hint step changed from " + std::to_string(step));
        }
        return check("a continue");
    }

    // The bot plays the row at its view, from a fresh scene when random taps came before.
    bool playRow(const HintTaps& row) {
        if (disturbed_ && !continueFromTitle()) return false;
        bot_.setContext("deep monkey seed " + std::to_string(seedUsed) + " | step " +
                        std::to_string(row.step));
        if (!row.view.empty() && !bot_.goTo(row.view)) return false;
        if (!check("the way to " + row.view)) return false;
        for (auto& c : row.commands) {
            if (!bot_.run(c)) return false;
            ++botCommands_;
            if (!check("'" + c + "'")) return false;
        }
        bot_.settle();
        return check("the row of step " + std::to_string(row.step));
    }

    bool fault(const std::string& what, const std::string& detail) {
        ADD_FAILURE() << "after " << what << " (view " << bot_.view() << ", hint step "
                      << bot_.hintStep() << "): " << detail;
        return false;
    }

    test::TestGame& g_;
    Bot& bot_;
    std::mt19937 rng_;
    unsigned seedUsed = 0;
    SaveData before_, reached_;
    int hintStep_ = 0;
    bool disturbed_ = false;
    std::set<std::string> views_;
    long frames_ = 0;
    int checks_ = 0, taps_ = 0, ran_ = 0, botCommands_ = 0, continues_ = 0, bursts_ = 0, rows_ = 0;
};

} // namespace

TEST(DeepMonkey, RandomTapsBetweenHintStepsReachEveryRoomBoardAndSpot) {
    const unsigned seed = seedFromEnv(9001u);
    const int games = longRuns() ? 10 : 1;
    const Goals want = goals();
    ASSERT_GE(want.flags.size(), 26u) << "the hint table names too few boards";
    ASSERT_GE(want.used.size(), 20u) << "the hint table names too few spots";
    for (int game = 0; game < games; ++game) {
        SCOPED_TRACE("seed " + std::to_string(seed + game));
        test::TestGame g;
        Bot bot(g);
        DeepMonkey m(g, bot, seed + static_cast<unsigned>(game));
        m.seedUsed = seed + static_cast<unsigned>(game);
        bot.setContext("deep monkey seed " + std::to_string(m.seedUsed));
        ASSERT_TRUE(bot.newGameFromTitle()) << bot.fault();
        ASSERT_TRUE(m.check("the start"));
        const HintTaps souvenir = souvenirBoard();
        bool souvenirPlayed = false;
        std::map<int, int> tries;
        int step = bot.hintStep();
        for (int round = 0; round < 1000 && step != 140; ++round) {
            int p = m.pct();
            bool ok = true;
            if (p < 30) {
                ++m.bursts_;
                ok = m.burst();
            } else if (p < 40) {
                ok = m.continueFromTitle();
            } else if (!souvenirPlayed && p < 46) {
                souvenirPlayed = true;
                ok = m.playRow(souvenir);
                if (ok && !m.before_.gimmick[static_cast<std::size_t>(Flag::image_omiyage)])
                    ok = m.fault("the souvenir board's taps", "its flag is not set");
            } else {
                const HintTaps* row = rowFor(step);
                ASSERT_NE(row, nullptr) << "no row for hint step " << step;
                // Random taps may have done part of a step; its row is played again from a
                // fresh scene, but a step that never moves on is a soft-lock.
                ASSERT_LE(++tries[step], 3)
                    << "hint step " << step << " does not move on after its taps";
                ++m.rows_;
                ok = m.playRow(*row);
            }
            ASSERT_TRUE(ok && bot.ok()) << bot.fault();
            if (bot.sceneName() != "SampleScene") {
                ASSERT_TRUE(m.continueFromTitle()) << bot.fault();
            }
            step = bot.hintStep();
        }
        ASSERT_EQ(step, 140) << "the game did not reach its last step";
        if (!souvenirPlayed) {
            ASSERT_TRUE(m.playRow(souvenir)) << bot.fault();
        }
        ASSERT_TRUE(m.continueFromTitle()) << bot.fault();

        // Every room, every board's flag, every item given and every spot's item used.
        std::map<std::string, int> rooms;
        for (auto& v : m.views_)
            if (auto r = roomOf(v); !r.empty()) ++rooms[r];
        EXPECT_EQ(rooms.size(), 3u);
        std::string missing;
        for (int f : want.flags)
            if (!m.reached_.gimmick[static_cast<std::size_t>(f)])
                missing += " flag " + flagEnum().nameOf(f);
        for (int i : want.got)
            if (!m.reached_.getItems[static_cast<std::size_t>(i)])
                missing += " got " + itemTypeEnum().nameOf(i);
        for (int i : want.used)
            if (!m.reached_.useItem[static_cast<std::size_t>(i)])
                missing += " used " + itemTypeEnum().nameOf(i);
        EXPECT_TRUE(missing.empty()) << "not reached:" << missing;
        std::size_t wanted = 0;
        for (int f : want.flags) wanted += m.reached_.gimmick[static_cast<std::size_t>(f)];
        int flags = 0, got = 0, used = 0;
        for (bool b : m.reached_.gimmick) flags += b;
        for (bool b : m.reached_.getItems) got += b;
        for (bool b : m.reached_.useItem) used += b;
        std::printf("deep monkey: seed %u, %d rows of the bot (%d commands), %d bursts of random "
                    "taps (%d taps, %d ran "
                    "a button, %ld frames), %d continues, %d checks; %d of 160 gimmick flags (%zu "
                    "of the %zu the hints and the souvenir board ask for), "
                    "%d items got, %d used; %zu views: room 1 %d, room 2 %d, kitchen %d\n",
                    m.seedUsed, m.rows_, m.botCommands_, m.bursts_, m.taps_, m.ran_, m.frames_,
                    m.continues_, m.checks_, flags, wanted, want.flags.size(), got, used,
                    m.views_.size(), rooms["room 1"], rooms["room 2"], rooms["kitchen"]);
    }
}
