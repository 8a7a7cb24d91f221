// A load that takes the scene built ahead of it leaves the game as a load that builds it.
#include "tests/support/TestGame.h"

#include <gtest/gtest.h>

#include <string>

using namespace bm;
using namespace bm::test;

namespace {

// Every object of the scene with what a player or a step can see of it: its place, whether it
// is shown, its picture and text, and every readable field of its role objects.
json sceneState(Engine& engine) {
    json out = json::array();
    auto walk = [&](auto& self, const SceneObject& o) -> void {
        json e = {{"path", o.path()},
                  {"shown", o.shown()},
                  {"rect", {o.rect().x, o.rect().y, o.rect().w, o.rect().h}}};
        if (o.image) e["picture"] = o.image->picture;
        if (o.text) e["text"] = o.text->text;
        for (const auto& b : o.behaviours()) {
            json fields = json::object();
            for (const FieldInfo& f : b->classInfo().fields) {
                if (f.readable()) fields[f.name] = f.get(*b);
                if (!f.namesObjects()) continue;
                for (const SceneObject* named : f.objects(*b))
                    fields[f.name].push_back(named ? json(named->path()) : json(nullptr));
            }
            e["roles"][b->classInfo().name] = fields;
        }
        out.push_back(e);
        for (const auto& c : o.children()) self(self, *c);
    };
    walk(walk, engine.scene()->root());
    return out;
}

struct Visit {
    json state, events, targets, view;
};

// The main scene loaded from the title, after a build ahead of it or not, and a few taps on.
Visit play(bool buildAhead, bool played) {
    TestGame g;
    if (played) startPlay(g);
    g.ok("scene Title");
    if (buildAhead) {
        EXPECT_TRUE(g.engine().buildAhead("SampleScene").ok());
    }
    g.take();
    g.ok("scene SampleScene");
    g.ok("advance 6");
    Visit v;
    v.state = sceneState(g.engine());
    v.events = g.take();
    v.targets = g.ok("targets");
    v.view = g.view();
    return v;
}

} // namespace

TEST(BuildAhead, TheMainSceneLoadedFromItsBuildAheadIsTheSceneALoadBuilds) {
    for (bool played : {false, true}) {
        Visit built = play(false, played), ahead = play(true, played);
        EXPECT_GT(built.state.size(), 1000u);
        EXPECT_EQ(ahead.state, built.state) << (played ? "a game in play" : "a fresh game");
        EXPECT_EQ(ahead.events, built.events);
        EXPECT_EQ(ahead.targets, built.targets);
        EXPECT_EQ(ahead.view, built.view);
    }
}
