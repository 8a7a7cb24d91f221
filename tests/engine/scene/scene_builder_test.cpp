#include "tests/engine/EngineFixture.h"

using namespace bm;
using namespace bm::test;

using Loading = EngineFixture;

TEST_F(Loading, ReferencesResolveByNamePathAndRelativePath) {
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
    ASSERT_TRUE(load(R"([{"name": "room", "children": [{"name": "view"}]},
                         {"name": "group", "children": [{"name": "thing", "parent": "#view"}]}])"));
    EXPECT_NE(obj("/room/view/thing"), nullptr);
    EXPECT_EQ(obj("/group/thing"), nullptr);
}

struct BadScene {
    const char* what;
    const char* objects;
    const char* message; // a part of the error that must appear
};

class LoadErrors : public EngineFixture, public ::testing::WithParamInterface<BadScene> {};

TEST_P(LoadErrors, StopTheLoadWithAMessageNamingFileObjectAndField) {
    const BadScene& c = GetParam();
    auto st = load(c.objects);
    ASSERT_FALSE(st.ok()) << c.what;
    EXPECT_NE(st.error().message.find(c.message), std::string::npos) << st.error().message;
    EXPECT_NE(st.error().message.find("s.json"), std::string::npos) << st.error().message;
}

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
    files.files["t.json"] = R"({"objects": [{"name": "a", "roles": {"Nope": {}}}]})";
    EXPECT_FALSE(engine->loadScene("T").ok());
    EXPECT_NE(obj("/keep"), nullptr);
}

TEST_F(Loading, TemplateCopiesAreIndependentAndResolveWithinTheCopy) {
    ASSERT_TRUE(load(R"([{"name": "holder"}])",
                     R"({"card": {"name": "card", "roles": {"Probe": {"tag": "card", "other": "#face"}},
                                  "children": [{"name": "face", "image": {"picture": "p"}}]}})"));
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
    EXPECT_EQ((*b)->child("face")->image->picture, "p");
    engine->settle();
    EXPECT_EQ(journal,
              (std::vector<std::string>{"card:awake", "card:awake", "card:start", "card:start"}));
}

TEST_F(Loading, ABuildAheadRunsNoStepAndLeavesTheSceneAsItWas) {
    ASSERT_TRUE(load(R"([{"name": "keep"}])"));
    files.files["t.json"] =
        R"({"objects": [{"name": "a", "roles": {"Probe": {"tag": "ahead", "other": "#b"}}}, {"name": "b"}]})";
    journal.clear();
    ASSERT_TRUE(engine->buildAhead("T").ok());
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(engine->scene()->name(), "S");
    EXPECT_NE(obj("/keep"), nullptr);
    ASSERT_TRUE(engine->loadScene("T").ok());
    EXPECT_EQ(probe("/a")->other, obj("/b"));
    EXPECT_EQ(journal, (std::vector<std::string>{"ahead:awake", "ahead:start"}));
}

TEST_F(Loading, ABuildAheadOfBrokenContentSaysWhatIsWrong) {
    ASSERT_TRUE(load(R"([{"name": "keep"}])"));
    files.files["t.json"] = R"({"objects": [{"name": "a", "roles": {"Nope": {}}}]})";
    auto st = engine->buildAhead("T");
    ASSERT_FALSE(st.ok());
    EXPECT_EQ(st.error().message, "t.json: /a: roles: unknown class 'Nope'");
    EXPECT_NE(obj("/keep"), nullptr);
}
