// Every sequence the scenes build is reachable by the player: its first operation is bound to
// a button or an animation event of some scene, or content/MAP.md names it among the
// operations left unbound, with the reason. A name in both places is a stale plan.
#include "engine/anim/animator.h"
#include "tests/support/TestGame.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

using namespace bm;

namespace {

void collect(const SceneObject& o, std::set<std::string>& out) {
    auto note = [&](const Binding& b) {
        if (b.behaviour) out.insert(b.behaviour->classInfo().name + "." + b.opName);
    };
    if (o.button)
        for (const Binding& b : o.button->bindings) note(b);
    if (o.animator)
        for (const AnimState& s : o.animator->states)
            for (const AnimEvent& e : s.events) note(e.binding);
    for (auto& c : o.children()) collect(*c, out);
}

std::set<std::string> boundOperations() {
    std::set<std::string> out;
    for (const char* scene : {"Title", "SampleScene", "End"}) {
        test::TestGame g;
        g.ok(std::string("scene ") + scene);
        collect(g.engine().scene()->root(), out);
    }
    return out;
}

// The `Class.op` names listed (before the reason) under "### Operations left unbound" in
// content/MAP.md.
std::set<std::string> listedUnbound() {
    std::ifstream in(std::string(BM_CONTENT_DIR) + "/MAP.md");
    std::set<std::string> out;
    bool inside = false;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("#", 0) == 0) inside = line == "### Operations left unbound";
        if (!inside || line.rfind("- `", 0) != 0) continue;
        // Every name before the dash that starts the reason.
        std::string names = line.substr(0, line.find(" \u2014 "));
        for (std::size_t at = names.find('`'); at != std::string::npos;) {
            std::size_t end = names.find('`', at + 1);
            if (end == std::string::npos) break;
            out.insert(names.substr(at + 1, end - at - 1));
            at = names.find('`', end + 1);
        }
    }
    return out;
}

} // namespace

TEST(Sequences, EachFirstStepIsBoundOrTheMapSaysWhyNot) {
    // The operations that begin a sequence, or a screen part the player meets.
    const char* starts[] = {"EpisodeManager.StartOppening",
                            "EpisodeManager.Start2",
                            "EpisodeManager.Start3",
                            "EpisodeManager.Start4",
                            "EpisodeManager.Start5",
                            "EpisodeManager.Start6gamestart",
                            "EpisodeManager.StartOppening2",
                            "EpisodeManager.Exitstart",
                            "EpisodeManager.Exitstart2",
                            "EpisodeManager.tyutoOpen",
                            "EpisodeManager.tyutoriaruGamestart",
                            "EpisodeManager.goaltouch",
                            "EpisodeManager.Goal1",
                            "EpisodeManager.Goal9",
                            "EpisodeManager.Goal10",
                            "EpisodeManager.Goalskip",
                            "op_manager.StartOppening",
                            "op_manager.StartOppening2",
                            "op_manager.Start_gamestart",
                            "op_manager.Skip_oppeninig",
                            "op_manager.Tytoriaru_open",
                            "ED_manager.GOALdooropen",
                            "reviewIOS.StartRate",
                            "GoogleMobileAdsDemoScript.Bleak",
                            "MainSoundScript.Startonsei"};
    std::set<std::string> bound = boundOperations();
    std::set<std::string> unbound = listedUnbound();
    for (const char* op : starts) {
        bool isBound = bound.count(op) > 0, isListed = unbound.count(op) > 0;
        EXPECT_TRUE(isBound || isListed) << op << " is neither bound nor named unbound in MAP.md";
        EXPECT_FALSE(isBound && isListed) << op << " is bound, yet MAP.md names it unbound";
    }
    // Every name MAP.md lists is a real operation.
    test::TestGame g;
    for (const std::string& name : unbound) {
        std::size_t dot = name.find('.');
        ASSERT_NE(dot, std::string::npos) << name;
        const ClassInfo* c = g.engine().registry().find(name.substr(0, dot));
        ASSERT_NE(c, nullptr) << name;
        EXPECT_NE(c->findOp(name.substr(dot + 1)), nullptr) << name;
    }
}
