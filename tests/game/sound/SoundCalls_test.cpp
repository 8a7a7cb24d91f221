// The sound calls of the role classes: each reaches the board of its scene as the board's
// own operation does, and does nothing in a scene without that board.
#include "game/sound/SoundCalls.h"
#include "tests/support/TestGame.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>

using namespace bm;
using namespace bm::game;

namespace {
// The sound events (and the music objects' shown flags) a call leaves behind.
json soundsAfter(test::TestGame& g, const std::function<void(Engine&)>& call) {
    // Drops what came before, such as the scene's start events and those of a setup operation.
    g.take();
    call(g.engine());
    // One frame runs before the events are read, so that what the call causes in that frame is
    // included.
    g.ok("frames 1");
    json out = json::array();
    for (auto& e : g.take()) {
        std::string type = e.value("type", "");
        if (type == "se" || type == "title_se" || type == "stop" || type == "charSE" ||
            type == "music") {
            // The time is removed because events from two separate games are compared for
            // equality, and only kind and content should count.
            e.erase("t");
            out.push_back(e);
        }
    }
    return out;
}
} // namespace

TEST(SoundCalls, EachCallOnTheMainSceneDoesWhatTheBoardsOperationDoes) {
    // Each case is played in two games that start alike: one makes the C++ call, the other runs
    // the AUDIO operation. Their events must then be equal.
    struct Case {
        const char* name;
        std::function<void(Engine&)> call;
        const char* op;     // the AUDIO operation it stands for
        // Stopping the music makes an event only if some was playing, which is why bgmpStop is
        // preceded by bgmplay2.
        const char* before; // an AUDIO operation that sets the scene up, or ""
    };
    const Case cases[] = {
        {"effect 11", [](Engine& e) { sound::effect(e, 11); }, "buttonclick11", ""},
        {"effect 8", [](Engine& e) { sound::effect(e, 8); }, "buttonclick8", ""},
        {"effect 1", [](Engine& e) { sound::effect(e, 1); }, "buttonclick", ""},
        {"StopClick", [](Engine& e) { sound::StopClick(e); }, "StopClick", ""},
        {"charSEstart", [](Engine& e) { sound::charSEstart(e); }, "charSEstart", ""},
        {"charSEstop", [](Engine& e) { sound::charSEstop(e); }, "charSEstop", ""},
        {"bgmplay2", [](Engine& e) { sound::bgmplay2(e); }, "bgmplay2", ""},
        {"bgmpStop", [](Engine& e) { sound::bgmpStop(e); }, "bgmpStop", "bgmplay2"},
    };
    for (auto& c : cases) {
        test::TestGame byCall, byOp;
        byCall.ok("scene SampleScene");
        byOp.ok("scene SampleScene");
        // The setup goes to both games, or they would differ before the call under test.
        if (*c.before) {
            byCall.ok(std::string("call AUDIO ") + c.before);
            byOp.ok(std::string("call AUDIO ") + c.before);
        }
        json got = soundsAfter(byCall, c.call);
        // The engine handed to the callback is not needed: byOp already is the game being
        // measured.
        json want = soundsAfter(byOp, [&](Engine&) { byOp.ok(std::string("call AUDIO ") + c.op); });
        // Without this check two empty lists would be equal, and a call that does nothing would
        // pass.
        EXPECT_FALSE(want.empty()) << c.name << ": the operation makes a sound event";
        EXPECT_EQ(got, want) << c.name;
    }
}

TEST(SoundCalls, TheMusicVolumeCallsMoveTheSecondMusicAsTheOperationsDo) {
    test::TestGame g;
    g.ok("scene SampleScene");
    sound::bgmplay2(g.engine());
    g.ok("frames 1");
    EXPECT_TRUE(g.shown("AUDIO.BGMObject2"));
    EXPECT_DOUBLE_EQ(g.ok("volume bgm2")["volume"].get<double>(), 0.4);
    // Each fade is given two seconds, longer than the 1.3 s that a fade from 0.4 needs to reach 0.
    sound::VolumeChange2(g.engine());
    g.ok("advance 2");
    EXPECT_EQ(g.ok("volume bgm2")["volume"], 0);
    // The volume was at 0, so the 0.4 read next, with no time passed, shows that the call sets it
    // at once.
    sound::bgmplay2Change(g.engine());
    EXPECT_DOUBLE_EQ(g.ok("volume bgm2")["volume"].get<double>(), 0.4);
    sound::VolumeChange1(g.engine());
    g.ok("advance 2");
    EXPECT_EQ(g.ok("volume bgm2")["volume"], 0);
}

TEST(SoundCalls, TheTitleEffectPlaysOnTheTitlesBoardOnly) {
    test::TestGame g;
    g.ok("scene Title");
    json title = soundsAfter(g, [](Engine& e) { sound::titleEffect(e, 2); });
    ASSERT_EQ(title.size(), 1u);
    EXPECT_EQ(title[0]["type"], "title_se");
    EXPECT_EQ(title[0]["n"], 2);
    // The same kind of call aimed at the other board must vanish here, and the title's call must
    // vanish in the main scene below.
    EXPECT_TRUE(soundsAfter(g, [](Engine& e) { sound::effect(e, 11); }).empty())
        << "the title has no AUDIO";
    g.ok("scene SampleScene");
    EXPECT_TRUE(soundsAfter(g, [](Engine& e) { sound::titleEffect(e, 2); }).empty());
}

TEST(SoundCalls, EveryCallIsSilentAndSafeInASceneWithoutABoard) {
    test::TestGame g;
    g.ok("scene End");
    // All ten calls run in one go, so a sound event from any one of them fails the test. The dump
    // in the message then tells which kind it was.
    json heard = soundsAfter(g, [](Engine& e) {
        sound::effect(e, 11);
        sound::StopClick(e);
        sound::charSEstart(e);
        sound::charSEstop(e);
        sound::bgmpStop(e);
        sound::bgmplay2(e);
        sound::bgmplay2Change(e);
        sound::VolumeChange1(e);
        sound::VolumeChange2(e);
        sound::titleEffect(e, 1);
    });
    EXPECT_TRUE(heard.empty()) << heard.dump();
}

// Outside game/sound/ no role class looks a sound board up or plays on the audio service: the
// sound calls are the one way, so that a scene without a board stays silent everywhere.
TEST(SoundCalls, NoRoleClassOutsideTheSoundFolderReachesABoardOrTheAudioItself) {
    namespace fs = std::filesystem;
    // Matches a lookup by type such as instance<AUDIO>, a lookup by name such as
    // callInstance("Audiotitle"), and a bare audio() call, with spaces allowed before the brackets
    // of the lookups. The search is case sensitive, so code in namespace sound does not match by
    // its name.
    const std::regex direct(
        R"re((instance|callInstance)\s*(<\s*(AUDIO|Audiotitle)\s*>|\(\s*"(AUDIO|Audiotitle)")|\baudio\(\))re");
    int files = 0;
    for (auto& e : fs::recursive_directory_iterator(fs::path(BM_SOURCE_DIR) / "game")) {
        auto ext = e.path().extension();
        if (ext != ".h" && ext != ".cpp") continue;
        // Only files lying directly in a folder called sound are exempt; a folder nested deeper
        // would be checked.
        if (e.path().parent_path().filename() == "sound") continue;
        ++files;
        std::ifstream in(e.path());
        std::string line;
        // Lines are counted from 1, so that a failure points at the place as an editor shows it.
        for (int n = 1; std::getline(in, line); ++n)
            if (std::regex_search(line, direct))
                ADD_FAILURE() << e.path().string() << ":" << n << ": " << line;
    }
    // A search that met hardly any files would find no offence either, so a minimum count keeps
    // the test from passing on nothing.
    EXPECT_GT(files, 100);
}
