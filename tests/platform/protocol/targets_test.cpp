// The driver's `targets`: what a tap can reach on the current screen, topmost first.
#include "tests/support/MapContent.h"
#include "tests/support/TestGame.h"

#include <gtest/gtest.h>

using namespace bm;

namespace {
// A view with a button under a label, a cover over part of a second button, a guard that
// hides a third, and an invisible tap area.
test::MapContent fixture() {
    test::MapContent files;
    files.files["settings.json"] = "{}";
    // A rectangle is given by its centre, measured from the middle of the screen with y upwards,
    // and then its size; later objects lie on top. So "half" spans x from 100 to 300 and "cover"
    // takes 200 to 300 of it, which leaves the left part free, while the 300 by 300 "guard"
    // swallows the whole of the 100 by 100 "hidden".
    files.files["s.json"] = R"({"objects": [
      {"name": "M", "roles": {"MenuManager": {}}},
      {"name": "labelled", "rect": [-300, 500, 200, 120], "image": {"color": "#336699"},
       "button": [{"target": "#M", "op": "lineOpen"}],
       "children": [{"name": "caption", "rect": [0, 0, 180, 100], "text": {"text": "開く", "size": 40}},
                    {"name": "sub", "rect": [0, -40, 180, 30], "text": {"text": "下", "size": 32}}]},
      {"name": "half", "rect": [200, 500, 200, 200], "image": {"color": "#aa0000"},
       "button": [{"target": "#labelled", "op": "SetActive", "arg": false}]},
      {"name": "cover", "rect": [250, 500, 100, 200], "image": {"color": "#00000080", "taps": true}},
      {"name": "hidden", "rect": [0, -300, 100, 100], "image": {"color": "#00aa00"},
       "button": [{"target": "#M", "op": "anotherGame"}]},
      {"name": "guard", "rect": [0, -300, 300, 300], "image": {"color": "#00000000", "taps": true}},
      {"name": "invisible", "rect": [0, 0, 150, 150], "image": {"color": "#00000000"},
       "button": [{"target": "#M", "op": "lineOpen"}]},
      {"name": "sign", "rect": [0, 600, 200, 100], "image": {"picture": "sign"},
       "button": [{"target": "#M", "op": "lineOpen"}]}
    ]})";
    files.files["manifest.json"] =
        R"({"scenes": {"S": "s.json"}, "settings": "settings.json", "pictures": ["p.json"]})";
    // The picture holds writing of its own, so the test can tell drawn letters from the text of an
    // object.
    files.files["p.json"] = R"({"pictures": {"sign": {"size": [200, 100], "shapes": [
      {"rect": [0, 0, 200, 100], "fill": "#ffffff"},
      {"text": "出口", "box": [0, 0, 200, 100], "size": 60, "fill": "#000000"}]}}})";
    return files;
}
} // namespace

TEST(DriverTargets, ListsWhatATapCanReachTopmostFirst) {
    auto files = fixture();
    test::TestGame g(files);
    g.ok("scene S");
    json t = g.ok("targets")["targets"];
    std::vector<std::string> paths;
    for (auto& e : t) paths.push_back(e["path"]);
    // The scene file's order reversed. The fully transparent button is listed like the others, and
    // the two text children of "labelled" do not appear as targets of their own.
    EXPECT_EQ(paths, (std::vector<std::string>{"/sign", "/invisible", "/guard", "/cover", "/half",
                                               "/labelled"}))
        << "the button under the guard is left out";
    EXPECT_EQ(t[0]["text"], "") << "writing a picture draws is not a text of the target";

    json labelled = t[5];
    // The middle of the screen is at (500, 750) here and the answer gives the top left corner with
    // y downwards: x is 500 - 300 - 200 / 2 = 100, and y is 750 - 500 - 120 / 2 = 190.
    EXPECT_EQ(labelled["x"], 100);
    EXPECT_EQ(labelled["y"], 190);
    EXPECT_EQ(labelled["w"], 200);
    EXPECT_EQ(labelled["h"], 120);
    EXPECT_EQ(labelled["op"], "MenuManager.lineOpen");
    EXPECT_EQ(labelled["arg"], nullptr);
    EXPECT_EQ(labelled["text"], "開く 下") << "the texts of the target and its children";

    // The scene file says just SetActive; the answer adds the type that carries the operation, as
    // with MenuManager above.
    EXPECT_EQ(t[4]["op"], "GameObject.SetActive");
    EXPECT_EQ(t[4]["arg"], false);
    EXPECT_EQ(t[4]["w"], 200) << "the whole rectangle, though a cover lies over part of it";
    EXPECT_EQ(t[3]["op"], nullptr) << "a cover that takes taps is a target without an operation";
    EXPECT_EQ(t[1]["text"], "");
}

TEST(DriverTargets, FollowTheScreen) {
    auto files = fixture();
    test::TestGame g(files);
    g.ok("scene S");
    g.ok("setshown #guard false");
    json t = g.ok("targets")["targets"];
    bool found = false;
    for (auto& e : t) found = found || e["path"] == "/hidden";
    EXPECT_TRUE(found) << "with the guard gone the button under it is reachable";
    // The centre of "hidden" on the screen: x is 500 + 0 and y is 750 + 300. The tap confirms that
    // the list agrees with what a tap hits.
    json r = g.ok("tapat 500 1050");
    EXPECT_EQ(r["hit"], "hidden");

    // The command takes no arguments, so an extra word is refused.
    EXPECT_FALSE(g.cmd("targets now")["ok"]);
}

TEST(DriverTargets, NeedAScene) {
    auto files = fixture();
    test::TestGame g(files);
    json r = g.cmd("targets");
    EXPECT_FALSE(r["ok"]);
    EXPECT_EQ(r["error"], "no scene is loaded");
}
