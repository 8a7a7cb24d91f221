/*
 * Loads small scenes written as JSON and checks the tree, the references and the order of steps
 * that come out of them. Building goes through three stages: the nodes are made, objects that name
 * a parent are placed under it, and references are resolved last, when their targets exist. The
 * same stages run in one go, ahead of a load, or in slices, and must give the same result. The
 * journal records the awake and start steps of the roles, and a failed load or build must leave
 * the current scene in place.
 */
#include "engine/scene/scene_builder.h"
#include "tests/engine/EngineFixture.h"

using namespace bm;
using namespace bm::test;

using Loading = EngineFixture;

TEST_F(Loading, ReferencesResolveByNamePathAndRelativePath) {
    // "#target" searches by name, "../target" starts at the object itself and goes up from /b/c to
    // /b, and "/b/target" starts at the root. Object a refers to something defined after it, so
    // references cannot be resolved while the nodes are being read.
    ASSERT_TRUE(load(R"([
      {"name": "a", "roles": {"Probe": {"other": "#target"}}},
      {"name": "b", "children": [{"name": "target"}, {"name": "c", "roles": {"Probe": {"other": "../target"}}}]},
      {"name": "d", "roles": {"Probe": {"other": "/b/target"}}}
    ])"));
    SceneObject* t = obj("/b/target");
    EXPECT_EQ(probe("/a")->other, t);
    EXPECT_EQ(probe("/b/c")->other, t);
    EXPECT_EQ(probe("/d")->other, t);
}

TEST_F(Loading, ObjectsNamingTheirParentGoThere) {
    // The "parent" member wins over the nesting: thing is written under group but must end up
    // under view, and leave nothing behind in group.
    ASSERT_TRUE(load(R"([{"name": "room", "children": [{"name": "view"}]},
                         {"name": "group", "children": [{"name": "thing", "parent": "#view"}]}])"));
    EXPECT_NE(obj("/room/view/thing"), nullptr);
    EXPECT_EQ(obj("/group/thing"), nullptr);
}

// One row: a scene's object list and the error it must cause.
struct BadScene {
    const char* what;
    const char* objects;
    const char* message; // a part of the error that must appear
};

// The fixture is a googletest class already, so just the parameter interface is added;
// TestWithParam would bring in a second Test base.
class LoadErrors : public EngineFixture, public ::testing::WithParamInterface<BadScene> {};

TEST_P(LoadErrors, StopTheLoadWithAMessageNamingFileObjectAndField) {
    const BadScene& c = GetParam();
    auto st = load(c.objects);
    ASSERT_FALSE(st.ok()) << c.what;
    EXPECT_NE(st.error().message.find(c.message), std::string::npos) << st.error().message;
    // The file name is checked for each row apart from its message, so the rows can leave it out.
    EXPECT_NE(st.error().message.find("s.json"), std::string::npos) << st.error().message;
}

// In the last row both /x and /y/x answer to "#x", and the load must refuse to pick one. The row
// for malformed text asks just for the file name, since the rest of the message is the parser's
// wording.
INSTANTIATE_TEST_SUITE_P(
    Cases, LoadErrors,
    ::testing::Values(
        BadScene{"malformed", R"([{"name": "a",])", "s.json"},
        BadScene{"unknown class", R"([{"name": "a", "roles": {"Nope": {}}}])",
                 "/a: roles: unknown class 'Nope'"},
        BadScene{"unknown field", R"([{"name": "a", "roles": {"Probe": {"bogus": 1}}}])",
                 "/a: roles.Probe: unknown field 'bogus'"},
        BadScene{"unknown operation",
                 R"([{"name": "a", "roles": {"Probe": {}}, "button": [{"op": "Zap"}]}])",
                 "/a: button[0].op: no role class of /a has an operation 'Zap'"},
        BadScene{"missing object", R"([{"name": "a", "roles": {"Probe": {"other": "#ghost"}}}])",
                 "/a: Probe.other: no object named 'ghost'"},
        BadScene{"wrong type", R"([{"name": "a", "roles": {"Probe": {"counter": "three"}}}])",
                 "/a: Probe.counter: expected an integer, got a string"},
        BadScene{"wrong argument",
                 R"([{"name": "a", "roles": {"Probe": {}}, "button": [{"op": "Count", "arg": "x"}]}])",
                 "expected an integer argument"},
        BadScene{"unknown member", R"([{"name": "a", "colour": 1}])", "/a: unknown member 'colour'"},
        BadScene{"no name", R"([{"shown": true}])", "an object without a name"},
        BadScene{"ambiguous name",
                 R"([{"name": "x"}, {"name": "y", "children": [{"name": "x"}]}, {"name": "a", "roles": {"Probe": {"other": "#x"}}}])",
                 "ambiguous"}));

TEST_F(Loading, AFailedLoadKeepsTheSceneThatWasThere) {
    ASSERT_TRUE(load(R"([{"name": "keep"}])"));
    // A second scene that is well formed but names an unknown class, so it fails while being
    // built, with /keep still the current scene's object.
    files.files["t.json"] = R"({"objects": [{"name": "a", "roles": {"Nope": {}}}]})";
    EXPECT_FALSE(engine->loadScene("T").ok());
    EXPECT_NE(obj("/keep"), nullptr);
}

// Each copy's "#face" must find the face inside that copy, although two objects of that name exist
// in the scene by then.
TEST_F(Loading, TemplateCopiesAreIndependentAndResolveWithinTheCopy) {
    ASSERT_TRUE(load(R"([{"name": "holder"}])",
                     R"({"card": {"name": "card", "roles": {"Probe": {"tag": "card", "other": "#face"}},
                                  "children": [{"name": "face", "image": {"picture": "p"}}]}})"));
    // Drops what the first load recorded, so the journal holds just the steps of the two copies.
    journal.clear();
    auto a = engine->instantiate("card", obj("/holder"));
    auto b = engine->instantiate("card", obj("/holder"));
    ASSERT_TRUE(a && b);
    EXPECT_NE(*a, *b);
    auto* pa = static_cast<Probe*>((*a)->behaviour("Probe"));
    auto* pb = static_cast<Probe*>((*b)->behaviour("Probe"));
    EXPECT_EQ(pa->other, (*a)->child("face"));
    EXPECT_EQ(pb->other, (*b)->child("face"));
    (*a)->child("face")->setPicture("changed");
    // The picture is changed in the first copy alone; a "changed" here would mean that the copies
    // share their image.
    EXPECT_EQ((*b)->child("face")->image->picture, "p");
    // The journal is read after settling, when both copies have started: both awake steps must
    // come before the first start.
    engine->settle();
    EXPECT_EQ(journal,
              (std::vector<std::string>{"card:awake", "card:awake", "card:start", "card:start"}));
}

TEST_F(Loading, ABuildAheadRunsNoStepAndLeavesTheSceneAsItWas) {
    ASSERT_TRUE(load(R"([{"name": "keep"}])"));
    files.files["t.json"] =
        R"({"objects": [{"name": "a", "roles": {"Probe": {"tag": "ahead", "other": "#b"}}}, {"name": "b"}]})";
    // Cleared before the build ahead, so the journal shows both that the build runs no step and
    // that the later load runs each step once.
    journal.clear();
    ASSERT_TRUE(engine->buildAhead("T").ok());
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(engine->scene()->name(), "S");
    EXPECT_NE(obj("/keep"), nullptr);
    ASSERT_TRUE(engine->loadScene("T").ok());
    // The reference must lead to the b of the scene now loaded, which the build ahead had made.
    EXPECT_EQ(probe("/a")->other, obj("/b"));
    EXPECT_EQ(journal, (std::vector<std::string>{"ahead:awake", "ahead:start"}));
}

// The build ahead in slices: one top-level node a call, then the placed nodes, then the
// references; no step runs and the current scene stays until a load.
TEST_F(Loading, ABuildAheadInSlicesTakesATopLevelNodeACall) {
    ASSERT_TRUE(load(R"([{"name": "keep"}])"));
    files.files["t.json"] = R"({"objects": [
        {"name": "a", "roles": {"Probe": {"tag": "ahead", "other": "#c"}}},
        {"name": "b", "children": [{"name": "v"}]},
        {"name": "g", "children": [{"name": "c", "parent": "#v"}]}]})";
    journal.clear();
    int calls = 0;
    Expected<bool> done = false;
    // An error ends the loop, false asks for another slice and true means finished. The limit of
    // 100 keeps a build that never finishes from hanging the test.
    while (done && !*done && calls < 100) {
        done = engine->buildAheadSlice("T");
        ++calls;
    }
    ASSERT_TRUE(done.ok()) << done.error().message;
    // One call each for a, b and g, one to place c under v, and one to resolve a's reference,
    // which makes 5.
    EXPECT_EQ(calls, 3 + 2) << "three nodes, then placing, then resolving";
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(engine->scene()->name(), "S");
    EXPECT_NE(obj("/keep"), nullptr);
    ASSERT_TRUE(engine->loadScene("T").ok());
    // c is written under g but names #v as its parent, so the reference leads to its final place.
    EXPECT_EQ(probe("/a")->other, obj("/b/v/c"));
    EXPECT_EQ(journal, (std::vector<std::string>{"ahead:awake", "ahead:start"}));
}

TEST_F(Loading, ABuildAheadInSlicesStopsAtTheBrokenNodeAndStartsAnewAfter) {
    ASSERT_TRUE(load(R"([{"name": "keep"}])"));
    files.files["t.json"] =
        R"({"objects": [{"name": "a"}, {"name": "b", "roles": {"Nope": {}}}, {"name": "c"}]})";
    // Runs slices until the build is done or fails, and gives the number of calls with the error's
    // text, which is empty on success.
    auto sliceUntilDone = [&](const char* scene) {
        int calls = 0;
        Expected<bool> r = false;
        while (r && !*r && calls < 100) {
            r = engine->buildAheadSlice(scene);
            ++calls;
        }
        return std::make_pair(calls, r.ok() ? std::string() : r.error().message);
    };
    // The first call builds a and the second fails at b, so c is never reached.
    EXPECT_EQ(sliceUntilDone("T"),
              std::make_pair(2, std::string("t.json: /b: roles: unknown class 'Nope'")));
    EXPECT_EQ(sliceUntilDone("T"),
              std::make_pair(2, std::string("t.json: /b: roles: unknown class 'Nope'")))
        << "the failed build was dropped: the next slice starts from the first node";
    // A slice of another scene drops the one under way.
    auto first = engine->buildAheadSlice("T");
    // Leaves a build of T under way after its first node, for the next line to interrupt.
    ASSERT_TRUE(first.ok() && !*first);
    // S has the single node keep, so it takes one call for the node, one for placing and one for
    // resolving. It is also the current scene, which does not prevent building it ahead.
    EXPECT_EQ(sliceUntilDone("S"), std::make_pair(1 + 2, std::string()));
    // Had the earlier slice of T been kept, b would fail on the first call; a count of 2 shows
    // that the build began again at a.
    EXPECT_EQ(sliceUntilDone("T"),
              std::make_pair(2, std::string("t.json: /b: roles: unknown class 'Nope'")));
    EXPECT_NE(obj("/keep"), nullptr);
}

// Placing and resolving one at a time build the same tree as the whole passes.
TEST_F(Loading, PlacingAndResolvingInSlicesOfOneBuildTheSameTree) {
    ASSERT_TRUE(load(R"([{"name": "keep"}])"));
    // c and d move to different parents and refer to each other, so neither reference can be
    // resolved before both objects are placed.
    files.files["t.json"] = R"({"objects": [
        {"name": "room", "children": [{"name": "v"}, {"name": "w"}]},
        {"name": "g", "children": [{"name": "c", "parent": "#v", "roles": {"Probe": {"other": "#d"}}},
                                   {"name": "d", "parent": "#w", "roles": {"Probe": {"other": "#c"}}}]}]})";
    auto nodes = content->sceneNodes("T");
    ASSERT_TRUE(nodes);
    // A scene of its own, separate from the engine's current one, so the builder's stages can be
    // called directly.
    Scene dry(*engine, "T");
    SceneBuilder b(*engine, dry, *content, probeRegistry());
    // Must come first: it makes the nodes and leaves c and d waiting for the two passes below.
    ASSERT_TRUE(b.buildChildren(**nodes, dry.root(), "t.json").ok());
    int placing = 0, resolving = 0;
    // One object a call. Two are waiting, and the second call already answers true, so the count
    // is 2 with no extra call to learn that nothing is left.
    for (Expected<bool> r = false; r && !*r && placing < 10; ++placing) r = b.buildDeferredSlice(1);
    // Runs after placing is complete. The two references take one call each, again with the end
    // reported by the last.
    for (Expected<bool> r = false; r && !*r && resolving < 10; ++resolving) r = b.resolveSlice(1);
    EXPECT_EQ(placing, 2);
    EXPECT_EQ(resolving, 2);
    SceneObject* c = dry.findPath("/room/v/c");
    SceneObject* d = dry.findPath("/room/w/d");
    ASSERT_NE(c, nullptr);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(static_cast<Probe*>(c->behaviour("Probe"))->other, d);
    EXPECT_EQ(static_cast<Probe*>(d->behaviour("Probe"))->other, c);
    // The object must have moved, not been copied: its old place under g is empty.
    EXPECT_EQ(dry.findPath("/g/c"), nullptr);
}

TEST_F(Loading, ALoadThatFinishesABrokenBuildAheadReportsItAndKeepsTheScene) {
    ASSERT_TRUE(load(R"([{"name": "keep"}])"));
    files.files["t.json"] = R"({"objects": [{"name": "a"}, {"name": "b", "roles": {"Nope": {}}}]})";
    // Builds just a, so the broken node b is still ahead when the load takes over.
    auto first = engine->buildAheadSlice("T");
    ASSERT_TRUE(first.ok() && !*first);
    auto st = engine->loadScene("T");
    ASSERT_FALSE(st.ok());
    // The load reports the error in the same words as a build in slices does, with file, object
    // and class.
    EXPECT_EQ(st.error().message, "t.json: /b: roles: unknown class 'Nope'");
    EXPECT_NE(obj("/keep"), nullptr);
}

// The whole build ahead gives its error at once instead of keeping it for a later load, and the
// current scene stays.
TEST_F(Loading, ABuildAheadOfBrokenContentSaysWhatIsWrong) {
    ASSERT_TRUE(load(R"([{"name": "keep"}])"));
    files.files["t.json"] = R"({"objects": [{"name": "a", "roles": {"Nope": {}}}]})";
    auto st = engine->buildAhead("T");
    ASSERT_FALSE(st.ok());
    EXPECT_EQ(st.error().message, "t.json: /a: roles: unknown class 'Nope'");
    EXPECT_NE(obj("/keep"), nullptr);
}
