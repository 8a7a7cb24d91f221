/*
 * Runs the web app natively against the recording bridge: from content packs to scenes, draw
 * lists, saving and screen names. The content folder is split into two packs; a test feeds the app
 * one or both, starts the title and then drives the game by text commands answered in JSON, by
 * frames or by taps. Results are read from the app or from the recorder, which is shared by the
 * process and cleared before each test. Content that comes late is announced by setComplete and
 * then contentArrived, and a scene that was asked for too early loads at that point.
 */
#include "platform/web/WebApp.h"

#include "engine/scene/behaviour.h"
#include "game/story/TalkBox.h"

#include "tests/support/TestGame.h"
#include "tests/web/FakeBridge.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

using namespace bm;
namespace fs = std::filesystem;

namespace {
// The content folder split as the page downloads it: the title's scene with everything that
// is not a scene first, the other scenes later.
struct Packs {
    // Both maps go from a path relative to the content folder, such as "scenes/Title.json", to the
    // file's whole text. A file is in one of them only.
    std::map<std::string, std::string> first, rest;
};

// Reads every .json file below the content folder and picks its map by path:
// scenes/SampleScene.json goes to rest, while scenes/Title.json and anything outside scenes/ go to
// first.
Packs contentPacks() {
    Packs p;
    fs::path root = test::contentDir();
    for (auto& e : fs::recursive_directory_iterator(root)) {
        if (!e.is_regular_file() || e.path().extension() != ".json") continue;
        // generic_string writes forward slashes on every platform; the prefix check below and the
        // names used by the tests rely on that.
        std::string rel = fs::relative(e.path(), root).generic_string();
        // Binary mode keeps the bytes as they are on disk, with no line ending translated.
        std::ifstream in(e.path(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        // rfind with position 0 can match only at the very start, so this is a prefix check: a
        // "scenes/" deeper in the path does not count.
        bool later = rel.rfind("scenes/", 0) == 0 && rel != "scenes/Title.json";
        (later ? p.rest : p.first)[rel] = text.str();
    }
    return p;
}

// Only hands the texts over. Saying that the content is complete or has arrived is left to the
// caller, since the tests differ in just that.
void add(web::WebApp& app, const std::map<std::string, std::string>& files) {
    for (auto& [k, v] : files) app.content().add(k, v);
}

// Sends one command line to the driver and parses what comes back. An answer that is not JSON
// fails the test with the command named, but a null value is returned so that the test can go on.
// An answer whose "ok" is false passes here; the caller has to check it.
json answer(web::WebApp& app, const std::string& line) {
    auto r = parseJson(app.driver(line), "answer");
    EXPECT_TRUE(r.ok()) << line;
    return r ? *r : json();
}

// GoogleTest builds a new fixture for each test, so the app and the packs start fresh and a test
// may change them freely. The recorder is the one thing that outlives a test.
class WebAppTest : public ::testing::Test {
protected:
    // SetUp runs after the members are built, so calls recorded while the app was constructed are
    // dropped too.
    void SetUp() override { test::pageCalls().clear(); }
    // Every pack in, then the title up.
    void startTitle() {
        add(app, packs.first);
        add(app, packs.rest);
        // Everything is in and declared complete before the start, so no later scene has to wait
        // for files.
        app.content().setComplete();
        ASSERT_TRUE(app.start("Title"));
    }
    // The title up on its own pack, then the rest of the content arrives.
    void startTitleThenTheRest() {
        // The title starts with only its own pack present, as on the page, and contentArrived is
        // called last, once the other files can be found.
        add(app, packs.first);
        ASSERT_TRUE(app.start("Title"));
        add(app, packs.rest);
        app.content().setComplete();
        app.contentArrived();
    }
    // Every pack in, the title up, a new game begun: the main scene is loaded.
    void startMainScene() {
        // An ASSERT in a helper returns from that helper only. Without this wrapper the code below
        // would go on with no title; callers of this method wrap it for the same reason.
        ASSERT_NO_FATAL_FAILURE(startTitle());
        answer(app, "call hazimekaratuzukikara OnStartButton2");
        ASSERT_EQ(app.sceneName(), "SampleScene");
    }
    web::WebApp app;
    Packs packs = contentPacks();
};
} // namespace

// Neither the second pack nor setComplete is given here: the title must do with the first pack.
// The start itself sends one draw list, with no frame call needed.
TEST_F(WebAppTest, TheTitleStartsBeforeTheRestOfTheContentArrives) {
    add(app, packs.first);
    ASSERT_TRUE(app.start("Title"));
    EXPECT_EQ(app.sceneName(), "Title");
    EXPECT_EQ(test::pageCalls().drawLists, 1);
    EXPECT_GT(test::pageCalls().lastDrawCount, 0);
}

// The command is answered with ok although the scene cannot load yet: the request is kept, the
// title stays, and contentArrived carries it out. The recorder then holds both loads in order.
TEST_F(WebAppTest, ASceneAskedForWhileDownloadingLoadsWhenItsFilesArrive) {
    add(app, packs.first);
    ASSERT_TRUE(app.start("Title"));
    EXPECT_EQ(answer(app, "call hazimekaratuzukikara OnStartButton2")["ok"], true);
    EXPECT_EQ(app.sceneName(), "Title");
    add(app, packs.rest);
    app.content().setComplete();
    app.contentArrived();
    EXPECT_EQ(app.sceneName(), "SampleScene");
    EXPECT_EQ(test::pageCalls().scenesLoaded, (std::vector<std::string>{"Title", "SampleScene"}));
}

// With setComplete called and the file absent, waiting would never end, so the load fails at once.
// The title stays up, and one log line has to carry both the failure and the path.
TEST_F(WebAppTest, AMissingFileOnceEverythingArrivedIsReportedByName) {
    add(app, packs.first);
    app.content().setComplete();
    ASSERT_TRUE(app.start("Title"));
    answer(app, "call hazimekaratuzukikara OnStartButton2");
    EXPECT_EQ(app.sceneName(), "Title");
    bool named = false;
    for (auto& l : test::pageCalls().logs)
        if (l.find("scene load failed") != std::string::npos &&
            l.find("scenes/SampleScene.json") != std::string::npos)
            named = true;
    EXPECT_TRUE(named);
}

TEST_F(WebAppTest, BrokenContentStopsTheStartWithTheFileNamed) {
    add(app, packs.first);
    // Replaces the good manifest added just before with one cut off after the colon, so the later
    // add of the same name has to win.
    app.content().add("manifest.json", "{\"scenes\": ");
    app.content().setComplete();
    EXPECT_FALSE(app.start("Title"));
    ASSERT_FALSE(test::pageCalls().logs.empty());
    EXPECT_NE(test::pageCalls().logs.back().find("manifest.json"), std::string::npos);
}

TEST_F(WebAppTest, ANewGameIsCommittedAndThePageSleepsWhenIdle) {
    ASSERT_NO_FATAL_FAILURE(startMainScene());
    ASSERT_FALSE(test::pageCalls().commits.empty());
    auto saved = parseJson(test::pageCalls().commits.back(), "commit");
    ASSERT_TRUE(saved.ok());
    EXPECT_TRUE(saved->contains("SaveData"));
    // Frames until nothing is left to do: then the page may sleep (no frame every vsync).
    double sleep = -2;
    // -2 is the answer that asks for a further frame; another value ends the loop. The limit of 60
    // * 20 is 1200 frames, twenty seconds of game time, so a game that never settles fails the
    // check below and does not hang the test.
    for (int i = 0; i < 60 * 20 && sleep == -2; ++i) sleep = app.frame(1.0 / 60);
    EXPECT_NE(sleep, -2);
    int draws = test::pageCalls().drawLists;
    app.frame(1.0 / 60);
    EXPECT_EQ(test::pageCalls().drawLists, draws) << "an unchanged list is not sent again";
}

TEST_F(WebAppTest, TapsOnThePageReachTheGame) {
    ASSERT_NO_FATAL_FAILURE(startTitle());
    answer(app, "call hazimekaratuzukikara OnStartButton2");
    // Past the opening into the rooms.
    EXPECT_EQ(answer(app, "press op_manager Skip_oppeninig")["ok"], true);
    answer(app, "advance 3");
    answer(app, "goto Panel0");
    auto rect = parseJson(app.objectRect("#RightArrow"), "rect");
    ASSERT_TRUE(rect.ok() && rect->is_object());
    // The tap goes to the middle of the arrow: a rect with x 100 and w 50 gives 125.
    double x = (*rect)["x"].get<double>() + (*rect)["w"].get<double>() / 2;
    double y = (*rect)["y"].get<double>() + (*rect)["h"].get<double>() / 2;
    int draws = test::pageCalls().drawLists;
    // No frame is run between the tap and the checks, so the changed panel and the new draw list
    // must come without one.
    EXPECT_TRUE(app.tap(x, y));
    EXPECT_EQ(answer(app, "view")["panel"], "Panel1");
    EXPECT_GT(test::pageCalls().drawLists, draws);
    // An object that is not found gives the JSON text null, not an empty string, so the page can
    // parse the answer either way.
    EXPECT_EQ(app.objectRect("#NoSuchObject"), "null");
}

TEST_F(WebAppTest, GoingToTheBackgroundWritesAndIsHeardByTheGame) {
    add(app, packs.first);
    app.content().setComplete();
    ASSERT_TRUE(app.start("Title"));
    std::vector<bool> heard;
    // The callback stands in for the game's listener and notes each change of state it is told of.
    app.engine()->onAppState = [&heard](bool foreground) { heard.push_back(foreground); };
    std::size_t commits = test::pageCalls().commits.size();
    app.appState(false);
    app.appState(false); // a second report of the same state is no change
    // The two background reports together add two commits, although the callback hears false just
    // once. Coming back to the foreground adds none.
    EXPECT_EQ(test::pageCalls().commits.size(), commits + 2);
    app.appState(true);
    EXPECT_EQ(test::pageCalls().commits.size(), commits + 2);
    EXPECT_EQ(heard, (std::vector<bool>{false, true}));
    EXPECT_TRUE(app.engine()->appForeground());
}

TEST_F(WebAppTest, TheDriverAnswersAsTheHeadlessOne) {
    add(app, packs.first);
    app.content().setComplete();
    // Asked before any scene exists, the driver still answers, with ok false. An unknown command
    // further down is treated the same way.
    EXPECT_EQ(answer(app, "view")["ok"], false);
    ASSERT_TRUE(app.start("Title"));
    EXPECT_EQ(answer(app, "shown #Title")["visible"], true);
    EXPECT_EQ(answer(app, "nonsense")["ok"], false);
    EXPECT_EQ(answer(app, "store set k v")["ok"], true);
    EXPECT_EQ(answer(app, "store get k")["value"], "v");
}

// The page is told of the wait once, by the scene's name, and awaitingScene stays true until
// contentArrived has loaded it.
TEST_F(WebAppTest, ASceneWaitingForItsFilesHasThePageShowItsLoadingBar) {
    add(app, packs.first);
    ASSERT_TRUE(app.start("Title"));
    answer(app, "call hazimekaratuzukikara OnStartButton2");
    EXPECT_EQ(test::pageCalls().scenesWaiting, (std::vector<std::string>{"SampleScene"}));
    EXPECT_TRUE(app.awaitingScene());
    add(app, packs.rest);
    app.content().setComplete();
    app.contentArrived();
    EXPECT_FALSE(app.awaitingScene());
    EXPECT_EQ(app.sceneName(), "SampleScene");
}

// setComplete is not called here: what decides about waiting is whether the scene's own files are
// in, not whether the whole download is over.
TEST_F(WebAppTest, ASceneWhoseFilesAreInDoesNotWait) {
    add(app, packs.first);
    add(app, packs.rest);
    ASSERT_TRUE(app.start("Title"));
    answer(app, "call hazimekaratuzukikara OnStartButton2");
    EXPECT_EQ(app.sceneName(), "SampleScene");
    EXPECT_TRUE(test::pageCalls().scenesWaiting.empty());
}

TEST_F(WebAppTest, TheSecondTabTakesOverFromTheStoredRecordAsAContinue) {
    add(app, packs.first);
    add(app, packs.rest);
    app.content().setComplete();
    // Set before the start, so that nothing played in this tab is committed; the empty commits
    // below depend on it.
    app.store().setReadOnly();
    ASSERT_TRUE(app.start("Title"));
    // Played here without saving: a fresh start, dropped at the take-over.
    answer(app, "call hazimekaratuzukikara OnStartButton2");
    ASSERT_EQ(app.sceneName(), "SampleScene");
    EXPECT_TRUE(test::pageCalls().commits.empty());
    // What the first tab had stored: the kitchen door's item and flag.
    json other = json::parse(R"({"getItems":[],"useItem":[],"gimmick":[]})");
    // Pushes 160 booleans of which only number 7 is true, a pattern that the fresh game played
    // above would not give.
    for (int k = 0; k < 160; ++k) other["gimmick"].push_back(k == 7);
    // The order matters: the store is taken over, the other tab's record is put into it, and only
    // then does the app take over and load the scene from that record.
    app.store().takeOver();
    app.store().load("SaveData", other.dump());
    app.takeOver();
    EXPECT_EQ(app.sceneName(), "SampleScene");
    EXPECT_EQ(test::pageCalls().scenesLoaded.back(), "SampleScene");
    // Three loads: the title, the main scene of the dropped game, and the main scene once more
    // from the stored record.
    EXPECT_EQ(test::pageCalls().scenesLoaded.size(), 3u) << "the main scene loaded again";
    EXPECT_TRUE(app.store().writable());
    json flags = answer(app, "flags");
    ASSERT_TRUE(flags["gimmick"].is_array());
    EXPECT_EQ(flags["gimmick"][7], true);
    EXPECT_EQ(flags["gimmick"][0], false);
    // Setting a flag makes the game save. The commit that follows shows that the store has left
    // its read-only state.
    EXPECT_EQ(answer(app, "call savemanage SetGimmickFlag stagesave1")["ok"], true);
    ASSERT_FALSE(test::pageCalls().commits.empty()) << "this tab now saves";
    EXPECT_NE(test::pageCalls().commits.back().find("SaveData"), std::string::npos);
}

TEST_F(WebAppTest, TheCanvasIsNamedByWhatTheScreenShows) {
    ASSERT_NO_FATAL_FAILURE(startTitle());
    ASSERT_FALSE(test::pageCalls().screenNames.empty());
    EXPECT_EQ(test::pageCalls().screenNames.back(), "タイトル画面");
    answer(app, "call hazimekaratuzukikara OnStartButton2");
    answer(app, "press op_manager Skip_oppeninig");
    answer(app, "advance 3");
    answer(app, "goto Panel0");
    // A frame is run after the goto and before the names are compared. A view inside a room is
    // named by the room, then 、, then the view, as in 厨房、コンロ側.
    app.frame(1.0 / 60);
    EXPECT_EQ(app.screenName(), "1つ目の客席、客席");
    EXPECT_EQ(test::pageCalls().screenNames.back(), app.screenName());
    answer(app, "goto last0");
    app.frame(1.0 / 60);
    EXPECT_EQ(test::pageCalls().screenNames.back(), "厨房、コンロ側");
}

// viewName is asked directly, with the title still up, so a name must not depend on the view being
// shown or its scene being loaded. A view without a name gives an empty text, not its internal
// name.
TEST_F(WebAppTest, EachViewIsNamedByItsRoomAndItsNameInThePlan) {
    ASSERT_NO_FATAL_FAILURE(startTitle());
    const std::pair<const char*, const char*> table[] = {
        {"Panel04", "1つ目の客席、麻雀の机"},
        {"last15", "厨房、厨房の木箱"},
        {"next0", "2つ目の客席、入口側"},
        {"Panel6", "店の前"}, // a story view: its name alone
        {"next7goal", "店の外"},
        {"next6", ""}, // shown by nothing, named by nothing
        {"Elsewhere", ""},
    };
    for (auto& [view, name] : table) EXPECT_EQ(app.viewName(view), name) << view;
}

TEST_F(WebAppTest, NoClockOfTheWaitingSceneRunsBeforeItsFilesAreIn) {
    add(app, packs.first);
    ASSERT_TRUE(app.start("Title"));
    answer(app, "call hazimekaratuzukikara OnStartButton2");
    // Ten seconds of frames while the main scene's pack is still downloading.
    for (int i = 0; i < 600; ++i) app.frame(1.0 / 60);
    EXPECT_EQ(app.sceneName(), "Title");
    add(app, packs.rest);
    app.content().setComplete();
    app.contentArrived();
    ASSERT_EQ(app.sceneName(), "SampleScene");
    // Had the 600 waiting frames been counted, the time here would be about 10.
    EXPECT_LT(app.engine()->sceneTime(), 0.001) << "its clock starts at its load";
}

// Reading the content brings up no scene, so the name stays empty. A repeated read succeeds, and
// start works after it.
TEST_F(WebAppTest, TheContentIsReadApartFromTheFirstSceneAndOnlyOnce) {
    add(app, packs.first);
    EXPECT_TRUE(app.loadContent());
    EXPECT_EQ(app.sceneName(), "");
    EXPECT_TRUE(app.loadContent());
    ASSERT_TRUE(app.start("Title"));
    EXPECT_EQ(app.sceneName(), "Title");
}

// The read alone must report the error, before any start is tried, and the file's name must be in
// the last line logged.
TEST_F(WebAppTest, UnreadableContentIsReportedByTheReadWithTheFileNamed) {
    add(app, packs.first);
    app.content().add("manifest.json", "{ nope");
    EXPECT_FALSE(app.loadContent());
    ASSERT_FALSE(test::pageCalls().logs.empty());
    EXPECT_NE(test::pageCalls().logs.back().find("manifest.json"), std::string::npos);
}

TEST_F(WebAppTest, TheCanvasIsNamedByTheDialogueLineWhileOneIsShown) {
    ASSERT_NO_FATAL_FAILURE(startMainScene());
    // The first dialogue box of the scene, brought on screen with its line.
    game::TalkBox* talk = nullptr;
    // The loop does not stop at a match; the test of !talk keeps the first one. Boxes without
    // sentences or without a text object are passed over, so sentences[0] and novelText can be
    // used below.
    for (Behaviour* b : app.engine()->scene()->behaviours())
        if (auto* t = dynamic_cast<game::TalkBox*>(b);
            t && !t->sentences.empty() && t->novelText && !talk)
            talk = t;
    ASSERT_NE(talk, nullptr);
    // Showing the text object alone is not enough if something above it is hidden, so each parent
    // up to the root is switched on too.
    for (SceneObject* o = talk->novelText; o; o = o->parent()) o->setShown(true);
    app.frame(1.0 / 60);
    std::string line = talk->sentences[0];
    // The name is the line with its breaks taken out and nothing put in their place: "ab", a
    // newline and "cd" become "abcd".
    std::erase(line, '\n');
    EXPECT_EQ(app.screenName(), line);
    EXPECT_EQ(line.find('\n'), std::string::npos);
    EXPECT_EQ(test::pageCalls().screenNames.back(), line);
}

TEST_F(WebAppTest, AScenesFilesAreReadAheadOfItsLoadOnceItsPackIsIn) {
    add(app, packs.first);
    ASSERT_TRUE(app.start("Title"));
    EXPECT_FALSE(app.engine()->content().pictures().has("view_Panel0"))
        << "the main scene's pictures wait for it";
    // Part 0 fails now and succeeds in the loop below, so a failure must not be remembered: the
    // page may ask again once the pack is in.
    EXPECT_EQ(app.prepareScene("SampleScene", 0), web::WebApp::kFailed)
        << "its scene files are not in yet";
    add(app, packs.rest);
    // Each part is read a slice per call until it is done.
    for (int part = 0; part < 3; ++part) {
        // The limit turns a part that never finishes into a failed check instead of an endless
        // loop.
        web::WebApp::Prepared r = web::WebApp::kMore;
        for (int i = 0; i < 10000 && r == web::WebApp::kMore; ++i)
            r = app.prepareScene("SampleScene", part);
        EXPECT_EQ(r, web::WebApp::kDone) << part;
    }
    EXPECT_TRUE(app.engine()->content().pictures().has("view_Panel0"));
    EXPECT_EQ(app.sceneName(), "Title") << "reading ahead loads nothing";
}

// The start in two steps: the engine first (nothing drawn, no scene), then the title built,
// its draw list sent by the next frame.
TEST_F(WebAppTest, TheTwoStepStartBuildsTheTitleAndTheNextFrameDrawsIt) {
    add(app, packs.first);
    ASSERT_TRUE(app.loadContent());
    // begin needs the content read above. Unlike start, which sends a list itself, begin and
    // loadFirstScene leave the drawing to frame, so the count of lists goes 0, 0, 1.
    ASSERT_TRUE(app.begin("Title"));
    EXPECT_EQ(app.sceneName(), "");
    EXPECT_EQ(test::pageCalls().drawLists, 0);
    ASSERT_TRUE(app.loadFirstScene());
    EXPECT_EQ(app.sceneName(), "Title");
    EXPECT_EQ(test::pageCalls().drawLists, 0) << "the title is drawn by its first frame";
    app.frame(1.0 / 60);
    EXPECT_EQ(test::pageCalls().drawLists, 1);
    EXPECT_GT(test::pageCalls().lastDrawCount, 0);
}

// The main scene read ahead a slice at a time (as the page does in idle moments): each part
// takes several slices, and the tap into the scene then finds it all read.
TEST_F(WebAppTest, TheMainSceneIsReadAheadInSlices) {
    ASSERT_NO_FATAL_FAILURE(startTitleThenTheRest());
    // The title has pictures of its own, so the growth is measured from here and not from zero.
    const std::size_t before = app.engine()->content().pictures().size();
    for (int part = 0; part < 3; ++part) {
        int slices = 0;
        web::WebApp::Prepared r = web::WebApp::kMore;
        while (r == web::WebApp::kMore && slices < 10000) {
            r = app.prepareScene("SampleScene", part);
            ++slices;
        }
        EXPECT_EQ(r, web::WebApp::kDone) << "part " << part;
        EXPECT_GT(slices, 2) << "part " << part << " is read in slices";
        // One more call for a finished part must answer done at once, so the page can ask again
        // without counting what it has read.
        EXPECT_EQ(app.prepareScene("SampleScene", part), web::WebApp::kDone)
            << "part " << part << " is read once";
    }
    EXPECT_GT(app.engine()->content().pictures().size(), before + 100);
    answer(app, "call hazimekaratuzukikara OnStartButton2");
    EXPECT_EQ(app.sceneName(), "SampleScene");
    // The same pictures as a whole read of a fresh content gives.
    web::WebApp whole;
    add(whole, packs.first);
    add(whole, packs.rest);
    whole.content().setComplete();
    ASSERT_TRUE(whole.loadContent());
    ASSERT_TRUE(whole.start("Title"));
    // Reads all the scene's pictures in one call. Only the number of pictures is compared with the
    // sliced read.
    ASSERT_TRUE(whole.engine()->content().preparePictures("SampleScene"));
    EXPECT_EQ(app.engine()->content().pictures().size(), whole.engine()->content().pictures().size());
}

// The build ahead (part 3) in slices: nothing is loaded, and a build that ends starts anew when
// asked again.
TEST_F(WebAppTest, TheMainSceneIsBuiltAheadInSlicesAndKeptForItsLoad) {
    ASSERT_NO_FATAL_FAILURE(startTitleThenTheRest());
    auto nodes = app.engine()->content().sceneNodes("SampleScene");
    ASSERT_TRUE(nodes);
    // Its top-level nodes one a slice, then its 231 placed nodes and its values in shares.
    const int atLeast = static_cast<int>((*nodes)->size()) + 2 + 231 / 16;
    // Asks for part 3 until it is no longer kMore and returns the number of calls. A result of 1
    // means that the first call already found the scene built.
    auto slicesToBuild = [&] {
        int slices = 0;
        web::WebApp::Prepared r = web::WebApp::kMore;
        while (r == web::WebApp::kMore && slices < 1000) {
            r = app.prepareScene("SampleScene", 3);
            ++slices;
        }
        EXPECT_EQ(r, web::WebApp::kDone);
        return slices;
    };
    EXPECT_GE(slicesToBuild(), atLeast) << "a top-level node a slice, then placing, then resolving";
    EXPECT_EQ(slicesToBuild(), 1) << "built already: kept for the load";
    EXPECT_EQ(app.sceneName(), "Title") << "building ahead loads nothing";
    answer(app, "call hazimekaratuzukikara OnStartButton2");
    EXPECT_EQ(app.sceneName(), "SampleScene");
    // The load uses up the scene built ahead, so asking again costs a full build and not the
    // single call seen before the load.
    EXPECT_GE(slicesToBuild(), atLeast) << "the load took the scene built ahead";
}

// The first pack's files parsed ahead, one call each, then read: the same title as a read of
// the texts, and a file that does not parse is still reported by the read, by name.
TEST_F(WebAppTest, FilesParsedAheadMakeTheSameStart) {
    add(app, packs.first);
    for (auto& [name, text] : packs.first) app.parseAhead(name);
    ASSERT_TRUE(app.start("Title"));
    EXPECT_EQ(app.sceneName(), "Title");
    EXPECT_EQ(test::pageCalls().drawLists, 1);
    const int drawn = test::pageCalls().lastDrawCount;
    EXPECT_GT(drawn, 0);

    // Cleared so that the count compared below can only come from the second app's start.
    test::pageCalls().clear();
    web::WebApp plain;
    add(plain, packs.first);
    ASSERT_TRUE(plain.start("Title"));
    EXPECT_EQ(test::pageCalls().lastDrawCount, drawn);

    web::WebApp broken;
    auto files = packs.first;
    files["sounds.json"] = "{\"clips\": [";
    add(broken, files);
    // Parsing ahead gives no result to check, even for the damaged file. The error has to be kept
    // until loadContent, which fails and logs the name.
    for (auto& [name, text] : files) broken.parseAhead(name);
    EXPECT_FALSE(broken.loadContent());
    bool named = false;
    for (auto& l : test::pageCalls().logs)
        if (l.find("sounds.json") != std::string::npos) named = true;
    EXPECT_TRUE(named);
}
