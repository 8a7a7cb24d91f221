// Each component's reader refuses bad content with one exact message: file, object, member and
// what was expected (the content validator prints these as they stand).
#include "engine/anim/animator.h"
#include "tests/engine/EngineFixture.h"

using namespace bm;
using namespace bm::test;

// One row of the tables below: a piece of bad content and the message it must be refused with. The
// fields point to string literals, which last as long as the program, so rows can be copied
// freely.
struct BadComponent {
    // A label for the output when a row fails. It takes no part in the check, nor in the test's
    // name, which has just the row's number.
    const char* what;
    // Plain JSON text without outer braces, put in after the name. It may hold several members: a
    // row about a binding often gives the object a Probe role as well, so that the operation is
    // found and the fault under test is the one reported.
    const char* node; // the members of the object "a" besides its name
    // What follows the file and the object's path; the test puts those in front, so a row starts
    // at the member.
    const char* message;
};

// The test library finds this by the type of its argument and uses it to print a row. Without it a
// failure would show the raw bytes of the struct, which are just pointers.
void PrintTo(const BadComponent& c, std::ostream* os) { *os << c.what; }

// Adds the parameter through WithParamInterface because EngineFixture is a test class already;
// TestWithParam would bring in a second test base.
class ComponentErrors : public EngineFixture, public ::testing::WithParamInterface<BadComponent> {};

// Builds a scene of one object around the row's members and expects the load to fail. For "rect
// not four" the scene is [{"name": "a", "rect": [1, 2]}] and the whole message is "s.json: /a:
// rect: expected [x, y, width, height]".
TEST_P(ComponentErrors, NameFileObjectMemberAndWhatWasExpected) {
    const BadComponent& c = GetParam();
    // The first piece is made a std::string because two plain literals and pointers cannot be
    // joined with +.
    auto st = load(std::string(R"([{"name": "a", )") + c.node + "}]");
    // Stops the test here if the load went through, as there is then no error to read below.
    ASSERT_FALSE(st.ok()) << c.what;
    // The whole message is compared, not a part of it, so a change of wording in a reader has to
    // be made in its row too.
    EXPECT_EQ(st.error().message, std::string("s.json: /a: ") + c.message);
}

// Members are checked in the reader's own order, not the text's: with both taps and picture wrong,
// picture is reported although taps is written first, and a bad track comes before bad events.
// Places in a list count from 0, so the second state is states[1]. What a key may hold depends on
// its track's prop: a picture name for picture, a boolean for shown, a number for y. A button may
// be a bare list or an object with bindings, and a number in either place gives the same message.
INSTANTIATE_TEST_SUITE_P(
    Cases, ComponentErrors,
    ::testing::Values(
        BadComponent{"shown not a boolean", R"("shown": 1)", "shown: expected a boolean, got a number"},
        BadComponent{"rect not four", R"("rect": [1, 2])", "rect: expected [x, y, width, height]"},
        BadComponent{"rect of strings", R"("rect": [1, 2, "w", 4])", "rect: expected numbers"},
        BadComponent{"rect negative", R"("rect": [0, 0, -1, 4])",
                     "rect: width and height must not be negative"},
        BadComponent{"image not an object", R"("image": "p")", "image: expected an object"},
        BadComponent{"image member", R"("image": {"pic": "p"})", "image: unknown member 'pic'"},
        BadComponent{"image picture", R"("image": {"picture": 1})",
                     "image.picture: expected a picture name"},
        BadComponent{"image color", R"("image": {"color": true})",
                     "image.color: expected a colour, got a boolean"},
        BadComponent{"image taps", R"("image": {"taps": "x"})", "image.taps: expected a boolean"},
        BadComponent{"image first error", R"("image": {"taps": "x", "picture": 1})",
                     "image.picture: expected a picture name"},
        BadComponent{"text a number", R"("text": 5)", "text: expected a string or an object"},
        BadComponent{"text member", R"("text": {"font": "x"})", "text: unknown member 'font'"},
        BadComponent{"text text", R"("text": {"text": 1})", "text.text: expected a string"},
        BadComponent{"text size zero", R"("text": {"size": 0})",
                     "text.size: expected a positive number"},
        BadComponent{"text align", R"("text": {"align": "middle"})",
                     "text.align: expected left, center or right"},
        BadComponent{"text align a number", R"("text": {"align": 1})",
                     "text.align: expected left, center or right"},
        BadComponent{"input not an object", R"("input": "x")", "input: expected an object"},
        BadComponent{"input member", R"("input": {"hint": "x"})", "input: unknown member 'hint'"},
        BadComponent{"opacity above one", R"("opacity": 2)", "opacity: expected a number from 0 to 1"},
        BadComponent{"opacity below zero", R"("opacity": -0.5)",
                     "opacity: expected a number from 0 to 1"},
        BadComponent{"canvas mode", R"("canvas": {"mode": "world"})",
                     "canvas.mode: expected camera or overlay"},
        BadComponent{"canvas order", R"("canvas": {"order": 1.5})",
                     "canvas.order: expected an integer"},
        BadComponent{"canvas member", R"("canvas": {"layer": 1})", "canvas: unknown member 'layer'"},
        BadComponent{"sound no channel", R"("sound": {"volume": 1})",
                     "sound.channel: expected a channel name"},
        BadComponent{"sound empty channel", R"("sound": {"channel": ""})",
                     "sound.channel: expected a channel name"},
        BadComponent{"sound clip a number", R"("sound": {"channel": "c", "clip": 3})",
                     "sound.clip: expected a clip name"},
        BadComponent{"sound unknown clip", R"("sound": {"channel": "c", "clip": "nope"})",
                     "sound.clip: no sound clip named 'nope'"},
        BadComponent{"sound volume", R"("sound": {"channel": "c", "volume": 1.5})",
                     "sound.volume: expected a number from 0 to 1"},
        BadComponent{"sound loop", R"("sound": {"channel": "c", "loop": "y"})",
                     "sound.loop: expected a boolean"},
        BadComponent{"sound playOnShow", R"("sound": {"channel": "c", "playOnShow": 1})",
                     "sound.playOnShow: expected a boolean"},
        BadComponent{"roles a list", R"("roles": [])", "roles: expected an object of role classes"},
        BadComponent{"role fields a list", R"("roles": {"Probe": []})",
                     "roles.Probe: expected an object of fields"},
        BadComponent{"button member", R"("button": {"bindings": [], "x": 1})",
                     "button: unknown member 'x'"},
        BadComponent{"button interactable", R"("button": {"bindings": [], "interactable": 1})",
                     "button.interactable: expected a boolean"},
        BadComponent{"button without bindings", R"("button": {"interactable": true})",
                     "button: missing 'bindings'"},
        BadComponent{"button a number", R"("button": 3)", "button: expected a list of operations"},
        BadComponent{"button bindings a number", R"("button": {"bindings": 3})",
                     "button: expected a list of operations"},
        BadComponent{"binding not an object", R"("button": [1])",
                     "button[0]: expected an object {\"op\": ...}"},
        BadComponent{"binding member", R"("roles": {"Probe": {}}, "button": [{"op": "A", "x": 1}])",
                     "button[0]: unknown member 'x'"},
        BadComponent{"binding target",
                     R"("roles": {"Probe": {}}, "button": [{"op": "A", "target": 1}])",
                     "button[0].target: expected an object reference"},
        BadComponent{"binding op", R"("roles": {"Probe": {}}, "button": [{"op": 1}])",
                     "button[0].op: expected an operation name"},
        BadComponent{"binding class",
                     R"("roles": {"Probe": {}}, "button": [{"op": "A", "class": "Nope"}])",
                     "button[0].class: /a has no Nope"},
        BadComponent{"animator a number", R"("animator": 1)", "animator: expected an object"},
        BadComponent{"animator member", R"("animator": {"states": [], "speed": 1})",
                     "animator: unknown member 'speed'"},
        BadComponent{"animator no states", R"("animator": {"default": "s"})",
                     "animator.states: expected a list"},
        BadComponent{"state a number", R"("animator": {"states": [1]})",
                     "animator.states[0]: expected an object"},
        BadComponent{"state member", R"("animator": {"states": [{"name": "s", "speed": 1}]})",
                     "animator.states[0]: unknown member 'speed'"},
        BadComponent{"state no name", R"("animator": {"states": [{"length": 1}]})",
                     "animator.states[0].name: expected a state name"},
        BadComponent{"state length", R"("animator": {"states": [{"name": "s", "length": -1}]})",
                     "animator.states[0].length: expected a non-negative number"},
        BadComponent{"tracks a number", R"("animator": {"states": [{"name": "s", "tracks": 1}]})",
                     "animator.states[0].tracks: expected a list"},
        BadComponent{"track a number", R"("animator": {"states": [{"name": "s", "tracks": [1]}]})",
                     "animator.states[0].tracks[0]: expected an object"},
        BadComponent{
            "track prop",
            R"("animator": {"states": [{"name": "s", "tracks": [{"prop": "z", "keys": []}]}]})",
            "animator.states[0].tracks[0].prop: expected opacity, x, y, picture, shown or alpha"},
        BadComponent{
            "track no prop", R"("animator": {"states": [{"name": "s", "tracks": [{"keys": []}]}]})",
            "animator.states[0].tracks[0].prop: expected opacity, x, y, picture, shown or alpha"},
        BadComponent{"track no keys",
                     R"("animator": {"states": [{"name": "s", "tracks": [{"prop": "x"}]}]})",
                     "animator.states[0].tracks[0].keys: expected a list of [time, value]"},
        BadComponent{
            "key not a pair",
            R"("animator": {"states": [{"name": "s", "tracks": [{"prop": "x", "keys": [[1]]}]}]})",
            "animator.states[0].tracks[0].keys: expected [time, value]"},
        BadComponent{
            "key time",
            R"("animator": {"states": [{"name": "s", "tracks": [{"prop": "x", "keys": [["a", 1]]}]}]})",
            "animator.states[0].tracks[0].keys: expected a time in seconds"},
        BadComponent{
            "picture key",
            R"("animator": {"states": [{"name": "s", "tracks": [{"prop": "picture", "keys": [[0, 1]]}]}]})",
            "animator.states[0].tracks[0].keys: expected a picture name"},
        BadComponent{
            "shown key",
            R"("animator": {"states": [{"name": "s", "tracks": [{"prop": "shown", "keys": [[0, 1]]}]}]})",
            "animator.states[0].tracks[0].keys: expected a boolean"},
        BadComponent{
            "number key",
            R"("animator": {"states": [{"name": "s", "tracks": [{"prop": "y", "keys": [[0, "up"]]}]}]})",
            "animator.states[0].tracks[0].keys: expected a number"},
        BadComponent{
            "track target",
            R"("animator": {"states": [{"name": "s", "tracks": [{"prop": "y", "keys": [], "target": 1}]}]})",
            "animator.states[0].tracks[0].target: expected an object reference"},
        BadComponent{"events a number", R"("animator": {"states": [{"name": "s", "events": 1}]})",
                     "animator.states[0].events: expected a list"},
        BadComponent{"event a number", R"("animator": {"states": [{"name": "s", "events": [1]}]})",
                     "animator.states[0].events[0]: expected an object"},
        BadComponent{"event no time",
                     R"("animator": {"states": [{"name": "s", "events": [{"op": "A"}]}]})",
                     "animator.states[0].events[0].t: expected a time in seconds"},
        BadComponent{"a track before the events",
                     R"("animator": {"states": [{"name": "s", "events": 1, "tracks": [1]}]})",
                     "animator.states[0].tracks[0]: expected an object"},
        BadComponent{"second state", R"("animator": {"states": [{"name": "s"}, {"name": 2}]})",
                     "animator.states[1].name: expected a state name"}));

// A binding's argument, read as the operation takes it; the wording is content's.
INSTANTIATE_TEST_SUITE_P(
    Arguments, ComponentErrors,
    ::testing::Values(
        BadComponent{"integer given a string",
                     R"("roles": {"Probe": {}}, "button": [{"op": "Count", "arg": "x"}])",
                     "button[0]: operation 'Count': expected an integer argument, got a string"},
        BadComponent{"integer given a fraction",
                     R"("roles": {"Probe": {}}, "button": [{"op": "Count", "arg": 1.5}])",
                     "button[0]: operation 'Count': expected an integer argument, got a number"},
        BadComponent{"integer given null",
                     R"("roles": {"Probe": {}}, "button": [{"op": "Count", "arg": null}])",
                     "button[0]: operation 'Count': expected an integer argument, got null"},
        BadComponent{"integer not given", R"("roles": {"Probe": {}}, "button": [{"op": "Count"}])",
                     "button[0]: operation 'Count' needs an argument"},
        BadComponent{"none given one", R"("roles": {"Probe": {}}, "button": [{"op": "A", "arg": 1}])",
                     "button[0]: operation 'A' takes no argument"},
        BadComponent{"built-in boolean", R"("button": [{"op": "SetActive", "arg": "yes"}])",
                     "button[0]: operation 'SetActive': expected a boolean argument, got a string"},
        BadComponent{"built-in not given", R"("button": [{"op": "SetActive"}])",
                     "button[0]: operation 'SetActive' needs an argument"},
        BadComponent{
            "event argument",
            R"("roles": {"Probe": {}}, "animator": {"states": [{"name": "s", "events": [{"t": 0, "op": "Count", "arg": true}]}]})",
            "animator.states[0].events[0]: operation 'Count': expected an integer argument, got a "
            "boolean"}));

// Uses the plain fixture, since tests of ComponentErrors need a row as their parameter. It is the
// accepting side of the argument rows above: what each operation takes, and the form in which it
// is kept.
TEST_F(EngineFixture, ArgumentsReadAsTheOperationTakesThem) {
    // The near misses are refused above: null is fine for A, which takes no argument, but not for
    // Count, and 2.0 passes as a whole number where 1.5 does not.
    ASSERT_TRUE(load(R"([{"name": "a", "roles": {"Probe": {}}, "button": [
        {"op": "A", "arg": null}, {"op": "Count", "arg": 7}, {"op": "Count", "arg": 2.0},
        {"op": "SetActive", "arg": false}]}])"));
    const auto& b = obj("/a")->button->bindings;
    // Stops here on a wrong count, since the lines below index all four.
    ASSERT_EQ(b.size(), 4u);
    // A null given to an operation without an argument is the same as giving none.
    EXPECT_EQ(b[0].arg, OpArg::none());
    EXPECT_EQ(b[1].arg, OpArg::ofInt(7));
    // Kept as the integer 2; that it was written with a fraction part is lost.
    EXPECT_EQ(b[2].arg, OpArg::ofInt(2));
    // A boolean argument is kept as an integer, false as 0.
    EXPECT_EQ(b[3].arg, OpArg::ofInt(0));
    // SetActive is built in and belongs to no role class, so its binding has no operation to point
    // to. Code that follows op has to allow for null.
    EXPECT_EQ(b[3].op, nullptr);
}

// Loads one object with many components filled in and reads the values back. Where a default is
// known from the other tests, the value differs from it: objects are shown and buttons work unless
// told otherwise, so both are turned off here, and a member that was skipped would be noticed.
TEST_F(EngineFixture, ComponentsReadEveryMember) {
    ASSERT_TRUE(load(R"([{"name": "a", "shown": false, "rect": [1, 2, 3, 4], "opacity": 0.5,
        "image": {"picture": "p", "color": [0, 0, 1], "taps": false},
        "text": {"text": "t", "size": 12, "align": "left"},
        "canvas": {"mode": "overlay", "order": 3},
        "sound": {"channel": "c", "volume": 0.25, "loop": true, "playOnShow": true},
        "button": {"bindings": [], "interactable": false},
        "animator": {"default": "s", "states": [{"name": "s", "length": 2, "loop": true,
            "tracks": [{"prop": "shown", "keys": [[0, true], [1, false]]}]}]}}])"));
    SceneObject* a = obj("/a");
    EXPECT_FALSE(a->shown());
    // The four numbers of the rect all differ, so a reader that mixed up their order would not
    // give 3 for the width.
    EXPECT_EQ(a->rect().w, 3);
    // Halves and quarters are exact in binary, so this and the volume below can be compared
    // without a tolerance.
    EXPECT_EQ(*a->opacity, 0.5);
    EXPECT_EQ(a->image->picture, "p");
    // The content gives three numbers; the fourth part of the colour is filled in as 1.
    EXPECT_EQ(a->image->color, (Color{0, 0, 1, 1}));
    EXPECT_FALSE(a->image->taps);
    EXPECT_EQ(a->text->size, 12);
    EXPECT_EQ(a->text->align, "left");
    // The word in the content becomes a value of the enum; a word other than camera or overlay is
    // refused by the row "canvas mode" above.
    EXPECT_EQ(a->canvas->mode, CanvasMode::Overlay);
    EXPECT_EQ(a->canvas->order, 3);
    EXPECT_EQ(a->sound->volume, 0.25);
    // The sound names a channel but no clip, which is accepted: a clip is looked up when one is
    // given, and the channel is the member that must be there.
    EXPECT_TRUE(a->sound->loop && a->sound->playOnShow);
    // The list of bindings is empty, which is allowed; leaving it out of the object form is an
    // error.
    EXPECT_FALSE(a->button->interactable);
    // Must hold before the reference to the first state is taken below.
    ASSERT_EQ(a->animator->states.size(), 1u);
    const AnimState& s = a->animator->states[0];
    EXPECT_EQ(s.length, 2);
    EXPECT_TRUE(s.loop);
    ASSERT_EQ(s.tracks.size(), 1u);
    // The track names no target, so it moves the object that carries the animator.
    EXPECT_EQ(s.tracks[0].target, a);
    // Keys of a shown track are written as booleans but kept as numbers, so the false at second 1
    // is read back as 0.
    EXPECT_EQ(s.tracks[0].keys[1].number, 0);
}
