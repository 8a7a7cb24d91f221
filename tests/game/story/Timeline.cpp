/*
 * Runs one story action and checks its whole course against a table. runTimeline issues the call,
 * steps to each row's time to compare a state, and gathers the logged events on the way. It then
 * sorts the events by kind and compares their times, counted from the call, with the expected
 * lists.
 */
#include "tests/game/story/Timeline.h"

#include "engine/anim/animator.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace bm::test {

namespace {
// The prefix of the target picks what is read; without one it is an object path and the answer is
// whether it is shown.
json stateOf(StoryGame& g, const std::string& target) {
    if (target == "view") return g.view();
    if (target.rfind("flag ", 0) == 0) return g.flag(target.substr(5));
    if (target.rfind("volume ", 0) == 0) return g.ok(target).value("volume", -1.0);
    if (target.rfind("anim ", 0) == 0) {
        auto* s = g.engine().scene();
        SceneObject* o = s ? s->findPath(target.substr(5)) : nullptr;
        EXPECT_TRUE(o && o->animator) << target;
        return o && o->animator ? o->animator->currentState() : "";
    }
    return g.shown(target);
}

void expectTimes(const char* what, const std::vector<double>& want, const std::vector<double>& got) {
    // A wrong count leaves only this helper, so the other kinds of event are still compared.
    ASSERT_EQ(got.size(), want.size()) << what;
    for (std::size_t k = 0; k < want.size(); ++k) {
        // Due at t: runs in the first frame at or after t.
        EXPECT_GE(got[k], want[k] - 1e-3) << what << " #" << k;
        EXPECT_LE(got[k], want[k] + kFrame + 1e-3) << what << " #" << k;
    }
}
} // namespace

double runTimeline(StoryGame& g, const Timeline& tl) {
    // Discards events from before the call, which would otherwise be counted as its own.
    g.take();
    double t0 = g.engine().sceneTime();
    g.ok(tl.call);
    std::vector<Row> rows = tl.rows;
    // Time only runs forward, so rows are visited by time; rows with equal times keep their
    // written order.
    std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.t < b.t; });
    json events = json::array();
    for (const Row& r : rows) {
        g.runUntil(t0 + r.t);
        for (auto& e : g.take()) events.push_back(e);
        EXPECT_EQ(stateOf(g, r.target), r.want) << tl.call << ": " << r.target << " at t=" << r.t;
    }
    g.runUntil(t0 + tl.until);
    for (auto& e : g.take()) events.push_back(e);

    std::vector<double> effectTimes, textSounds, cuts, writes, banner, endLoads;
    std::vector<int> effectNumbers;
    for (auto& e : events) {
        double t = e.value("t", 0.0) - t0;
        std::string type = e.value("type", "");
        if (type == "se") {
            effectTimes.push_back(t);
            effectNumbers.push_back(e.value("n", 0));
        } else if (type == "charSE" && e.value("op", "") == "play") {
            textSounds.push_back(t);
        } else if (type == "stop" && e.value("source", "") == "effects") {
            cuts.push_back(t);
        } else if (type == "store" && e.value("op", "") == "set" && e.value("key", "") == "SaveData") {
            writes.push_back(t);
        } else if (type == "log" && e.value("text", "") == "banner destroyed") {
            banner.push_back(t);
        } else if (type == "scene" && e.value("name", "") == "End") {
            EXPECT_EQ(e.value("async", false), true)
                << tl.call << ": the ending scene loads in the background";
            endLoads.push_back(t);
        }
    }
    std::vector<double> wantTimes;
    std::vector<int> wantNumbers;
    for (auto& [t, n] : tl.effects) {
        wantTimes.push_back(t);
        wantNumbers.push_back(n);
    }
    // Compared in the order played, so the table must list its effects in that order.
    EXPECT_EQ(effectNumbers, wantNumbers) << tl.call << ": sound effects";
    expectTimes((tl.call + ": sound effects").c_str(), wantTimes, effectTimes);
    expectTimes((tl.call + ": text sound").c_str(), tl.textSounds, textSounds);
    expectTimes((tl.call + ": cuts").c_str(), tl.cuts, cuts);
    expectTimes((tl.call + ": flag writes").c_str(), tl.writes, writes);
    expectTimes((tl.call + ": banner").c_str(), tl.banner, banner);
    expectTimes((tl.call + ": End").c_str(), tl.endLoads, endLoads);
    // Lets the caller go on checking at times relative to the same call.
    return t0;
}

} // namespace bm::test
