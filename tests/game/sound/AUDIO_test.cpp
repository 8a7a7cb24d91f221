/*
 * Drives the sound boards of the main scene and the title by named operations, then reads back the
 * events, shown flags and volumes they leave. Effects and music each obey a marker object whose
 * shown flag is the player's setting, while a fade lowers the second music in timed steps. The
 * MainSoundScript tests follow the voice and its pair of on and off buttons. Since taking events
 * also empties them, a test takes once before the calls it wants to measure.
 */
#include "tests/support/TestGame.h"

#include <gtest/gtest.h>

using namespace bm;

namespace {
// The first effect carries no number in its operation's name: 1 gives "buttonclick", 2 gives
// "buttonclick2".
std::string effectOp(int n) { return n == 1 ? "buttonclick" : "buttonclick" + std::to_string(n); }
} // namespace

TEST(AUDIO, EveryEffectByNumberWithItsScale) {
    test::TestGame g;
    g.ok("scene SampleScene");
    g.take();
    for (int n = 1; n <= 32; ++n) g.ok("call AUDIO " + effectOp(n));
    // Events come back in the order of the calls, so entry n - 1 belongs to effect n.
    json se = g.take("se");
    ASSERT_EQ(se.size(), 32u);
    for (int n = 1; n <= 32; ++n) {
        EXPECT_EQ(se[n - 1]["n"], n);
        // Effect 8 plays at half scale, the other 31 at full.
        EXPECT_EQ(se[n - 1]["scale"].get<double>(), n == 8 ? 0.5 : 1.0) << n;
    }
}

TEST(AUDIO, EffectsAreSilentWhileTheEffectsMarkerIsHiddenButOtherSoundsPlay) {
    test::TestGame g;
    g.ok("scene SampleScene");
    // Hiding the marker is the switch-off itself: no other setting is touched before the 32 calls
    // below.
    g.ok("setshown AUDIO.sehanteion false");
    g.take();
    for (int n = 1; n <= 32; ++n) g.ok("call AUDIO " + effectOp(n));
    EXPECT_TRUE(g.take("se").empty());
    // The text sound and the second music do not look at the effects marker.
    g.ok("call AUDIO charSEstart");
    EXPECT_EQ(g.take("charSE").size(), 1u);
    g.ok("call AUDIO bgmplay2");
    EXPECT_TRUE(g.ok("shown AUDIO.BGMObject2")["shown"].get<bool>());
}

TEST(AUDIO, MusicOperationsFollowTheMusicMarker) {
    test::TestGame g;
    g.ok("scene SampleScene");
    EXPECT_FALSE(g.ok("shown AUDIO.BGMObject2")["shown"].get<bool>())
        << "the second music is off at entry";
    // With the marker hidden, both play operations must leave their music objects hidden.
    g.ok("setshown AUDIO.musichanteion false");
    g.ok("call AUDIO bgmplay1");
    g.ok("call AUDIO bgmplay2");
    EXPECT_FALSE(g.ok("shown AUDIO.BGMObject")["shown"].get<bool>());
    EXPECT_FALSE(g.ok("shown AUDIO.BGMObject2")["shown"].get<bool>());
    // The fade brings the volume to 0 first, so that the 0.4 read afterwards can come only from
    // bgmplay2Change, called while the marker is still hidden.
    g.ok("call AUDIO VolumeChange1");
    g.ok("advance 2");
    EXPECT_EQ(g.ok("volume bgm2")["volume"], 0);
    g.ok("call AUDIO bgmplay2Change");
    EXPECT_EQ(g.ok("volume bgm2")["volume"].get<double>(), 0.4) << "no marker check";
    g.ok("setshown AUDIO.musichanteion true");
    g.ok("call AUDIO bgmplay1");
    g.ok("call AUDIO bgmplay2");
    EXPECT_TRUE(g.ok("shown AUDIO.BGMObject")["shown"].get<bool>());
    EXPECT_TRUE(g.ok("shown AUDIO.BGMObject2")["shown"].get<bool>());
    // One stop hides both music objects, whichever of them was playing.
    g.ok("call AUDIO bgmpStop");
    EXPECT_FALSE(g.ok("shown AUDIO.BGMObject")["shown"].get<bool>());
    EXPECT_FALSE(g.ok("shown AUDIO.BGMObject2")["shown"].get<bool>());
}

TEST(AUDIO, FadeFromPointFourTakesFourteenStepsAndTwoFadesGoTwiceAsFast) {
    struct Row {
        double t;
        double one; // volume with one fade
        double two; // with two fades started together
    };
    // One fade takes 0.03 off at once and again every 0.1 s: 0.4 - 0.03 = 0.37 at 0 s, and 13
    // steps leave 0.01 at 1.2 s. The 14th would go below zero and ends at 0. Two fades take 0.06
    // each time, so their 14 steps are done at 0.6 s.
    const Row rows[] = {
        {0.0, 0.37, 0.34}, {0.1, 0.34, 0.28}, {0.6, 0.19, 0.0},
        {1.2, 0.01, 0.0},  {1.3, 0.0, 0.0},   {2.0, 0.0, 0.0},
    };
    for (int fades : {1, 2}) {
        test::TestGame g;
        g.ok("scene SampleScene");
        g.ok("call AUDIO bgmplay2");
        // The two fades are VolumeChange1 and VolumeChange2, started in the same instant and both
        // lowering the same volume.
        for (int i = 0; i < fades; ++i) g.ok("call AUDIO VolumeChange" + std::to_string(i + 1));
        double done = 0;
        for (auto& r : rows) {
            // Rows hold times since the fade began, so only the difference is waited: from 0.1 to
            // 0.6 that is 0.5 s.
            g.ok("advance " + std::to_string(r.t - done));
            done = r.t;
            double v = g.ok("volume bgm2")["volume"].get<double>();
            EXPECT_NEAR(v, fades == 1 ? r.one : r.two, 1e-4) << fades << " fades at " << r.t;
        }
        EXPECT_TRUE(g.ok("shown AUDIO.BGMObject2")["shown"].get<bool>())
            << "the fade never hides the music";
    }
}

TEST(AUDIO, FadeFromFullTakesThirtyFourSteps) {
    test::TestGame g;
    g.ok("scene SampleScene");
    // Lower the volume by steps of 0.03 from 1.0: 33 steps leave it above 0, the 34th ends it.
    auto* audio = g.engine().scene()->findByName("BGMObject2").at(0);
    // The volume is set on the object itself, because bgmplay2 would start it at 0.4.
    audio->sound->volume = 1.0;
    g.ok("call AUDIO VolumeChange1");
    g.ok("advance 3.2"); // 33 steps at 0 .. 3.2 s
    // 1.0 - 33 * 0.03 leaves 0.01, so one more step is due.
    EXPECT_GT(g.ok("volume bgm2")["volume"].get<double>(), 0);
    g.ok("advance 0.1");
    EXPECT_EQ(g.ok("volume bgm2")["volume"], 0);
}

TEST(AUDIO, FadeAtZeroEndsAtOnce) {
    test::TestGame g;
    g.ok("scene SampleScene");
    g.engine().scene()->findByName("BGMObject2").at(0)->sound->volume = 0;
    g.ok("call AUDIO VolumeChange1");
    // Read right after the call, with no time passed: a volume already at 0 must leave no further
    // step waiting.
    EXPECT_TRUE(g.engine().scene()->scheduler().empty());
}

TEST(AUDIO, StopClickCutsTheEffectsSource) {
    test::TestGame g;
    g.ok("scene SampleScene");
    g.ok("call AUDIO buttonclick3");
    g.ok("call AUDIO buttonclick4");
    g.take();
    g.ok("call AUDIO StopClick");
    json stops = g.take("stop");
    // Two effects were started, yet a single stop event is enough, since it names the source they
    // share and not one effect.
    ASSERT_EQ(stops.size(), 1u);
    EXPECT_EQ(stops[0]["source"], "effects");
}

TEST(AUDIO, StartStepStopsTheTextSound) {
    test::TestGame g;
    g.ok("scene SampleScene");
    // Nothing is called after the load, so this one event comes from the scene's start.
    json cs = g.take("charSE");
    ASSERT_EQ(cs.size(), 1u);
    EXPECT_EQ(cs[0]["op"], "stop");
}

TEST(Audiotitle, SixEffectsWithTheirScalesAndNoMarker) {
    test::TestGame g;
    g.ok("scene Title");
    g.take();
    for (int n = 1; n <= 6; ++n) g.ok("call Audiotitle " + effectOp(n));
    json se = g.take("title_se");
    ASSERT_EQ(se.size(), 6u);
    for (int n = 1; n <= 6; ++n) {
        EXPECT_EQ(se[n - 1]["n"], n);
        // Effects 5 and 6 are the quiet ones on the title.
        EXPECT_EQ(se[n - 1]["scale"].get<double>(), n >= 5 ? 0.3 : 1.0);
    }
}

TEST(MainSoundScript, VoiceButtons) {
    struct Row {
        const char* op;
        bool on, off;      // the two buttons afterwards
        const char* voice; // "play", "stop" or ""
        int effect2;
    };
    // For example, otonaru hides the on button, shows the off button, stops the voice and plays
    // effect 2 once. An empty voice means that no voice event may appear, as with secondonsei2,
    // which leaves the buttons as they were at entry.
    const Row rows[] = {
        {"otonaru", false, true, "stop", 1},  {"otokieru", true, false, "play", 1},
        {"otonaru2", true, false, "stop", 1}, {"otonaru3", true, false, "stop", 0},
        {"secondonsei2", true, false, "", 0}, {"haimarinoonsei", true, false, "play", 0},
    };
    for (auto& r : rows) {
        // A fresh game for each row, so that each operation starts from the same buttons: on
        // shown, off hidden.
        test::TestGame g;
        g.ok("scene SampleScene");
        EXPECT_TRUE(g.ok("shown MainSoundScript.otonarubutton")["shown"].get<bool>());
        EXPECT_FALSE(g.ok("shown MainSoundScript.otokierubutton")["shown"].get<bool>());
        g.take();
        g.ok(std::string("call MainSoundScript ") + r.op);
        EXPECT_EQ(g.ok("shown MainSoundScript.otonarubutton")["shown"].get<bool>(), r.on) << r.op;
        EXPECT_EQ(g.ok("shown MainSoundScript.otokierubutton")["shown"].get<bool>(), r.off) << r.op;
        json all = g.take();
        int se2 = 0;
        std::string voice;
        // Effect 2 is counted, while the voice keeps just the last operation seen and stays empty
        // if there was none.
        for (auto& e : all) {
            if (e["type"] == "se" && e["n"] == 2) ++se2;
            if (e["type"] == "voice") voice = e["op"];
        }
        EXPECT_EQ(se2, r.effect2) << r.op;
        EXPECT_EQ(voice, r.voice) << r.op;
    }
}

TEST(MainSoundScript, StartonseiFollowsTheSecondPair) {
    for (bool second : {true, false}) {
        test::TestGame g;
        g.ok("scene SampleScene");
        // The shown flag of the second on button is the only input that differs between the two
        // passes.
        g.ok(std::string("setshown MainSoundScript.otonarubutton2 ") + (second ? "true" : "false"));
        g.take();
        g.ok("call MainSoundScript Startonsei");
        EXPECT_EQ(g.ok("shown MainSoundScript.otonarubutton")["shown"].get<bool>(), second);
        EXPECT_EQ(g.ok("shown MainSoundScript.otokierubutton")["shown"].get<bool>(), !second);
        // Both buttons of the second pair are hidden afterwards, whichever state was read from
        // them.
        EXPECT_FALSE(g.ok("shown MainSoundScript.otonarubutton2")["shown"].get<bool>());
        EXPECT_FALSE(g.ok("shown MainSoundScript.otokierubutton2")["shown"].get<bool>());
        // The voice makes an event only when the second on button was shown; otherwise the first
        // pair turns to off in silence.
        EXPECT_EQ(g.take("voice").size(), second ? 1u : 0u);
    }
}

namespace {
// The voice events ("play"/"stop") among events, in order.
std::vector<std::string> voiceOps(const json& events) {
    std::vector<std::string> out;
    for (auto& e : events)
        if (e.value("type", "") == "voice") out.push_back(e["op"]);
    return out;
}
} // namespace

// The voice switch and the voice agree from the first frame the switch is seen: its start
// (Startonsei with the voice on) plays the voice under the 「声 ON」 face, once.
TEST(MainSoundScript, TheVoiceStartsWhenItsSwitchIsFirstShown) {
    struct Case {
        const char* name;
        bool inPlay;         // play had started before this load
        const char* tapOnce; // a tap of the first-entry panel, or ""
        double wait;         // until the switch is shown
    };
    const Case cases[] = {
        {"re-entry", true, "", 0},
        {"first entry, skipped", false, "/Story/tyutoriaruPanel/FirstEntrySkip", 5.1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TestGame g;
        if (c.inPlay) {
            g.ok("scene SampleScene");
            // Setting this flag marks play as started, so the load below counts as a re-entry and
            // shows the switch without the first-entry panel.
            g.ok("call savemanage SetGimmickFlag stagesave1");
        }
        g.ok("scene SampleScene");
        if (*c.tapOnce) {
            g.ok("frames 2");
            // This take also empties the events, so the "play" expected later must have come after
            // the panel was tapped away.
            EXPECT_TRUE(voiceOps(g.take()).empty()) << "no voice under the first-entry panel";
            g.ok(std::string("tap ") + c.tapOnce);
            g.ok("advance " + std::to_string(c.wait));
        }
        g.ok("frames 1");
        EXPECT_TRUE(g.ok("shown #otonarubutton")["visible"].get<bool>());
        EXPECT_FALSE(g.ok("shown #otokierubutton")["shown"].get<bool>());
        EXPECT_EQ(voiceOps(g.take()), std::vector<std::string>{"play"});
        // Three more seconds would bring out a second start of the voice.
        g.ok("advance 3");
        EXPECT_TRUE(voiceOps(g.take()).empty()) << "played once";
        // The first tap on the switch turns off what is on.
        g.ok("tap #otonarubutton");
        EXPECT_EQ(voiceOps(g.take()), std::vector<std::string>{"stop"});
        EXPECT_TRUE(g.ok("shown #otokierubutton")["visible"].get<bool>());
    }
}
