// The game's own content loads: every scene, every template, the settings.
#include "tests/support/TestGame.h"

#include <gtest/gtest.h>

using namespace bm;

// Checks the shipped content through a fresh test game per scene or test. Scenes must answer ok
// and log no text containing "failed", templates must build, and the named sound clips must be
// present, not empty, at most five seconds long and different from each other.
TEST(Content, EveryScene) {
    for (const char* scene : {"Title", "SampleScene", "End"}) {
        test::TestGame g;
        json r = g.cmd(std::string("scene ") + scene);
        EXPECT_EQ(r.value("ok", false), true) << scene << ": " << r.dump();
        for (auto& e : g.take("log")) {
            std::string text = e["text"];
            EXPECT_EQ(text.find("failed"), std::string::npos) << scene << ": " << text;
        }
    }
}

TEST(Content, EveryTemplateBuilds) {
    test::TestGame g;
    g.ok("scene SampleScene");
    int n = 0;
    for (auto& [name, t] : g.engine().content().templates()) {
        auto tree = g.engine().buildTemplate(name);
        EXPECT_TRUE(tree.ok()) << name << ": " << (tree ? "" : tree.error().message);
        ++n;
    }
    // A floor, so that missing templates fail the test: the loop alone would pass on an empty set.
    EXPECT_GE(n, 34);
}

TEST(Content, SoundClipsAreDistinctAndShort) {
    test::TestGame g;
    const auto& clips = g.engine().content().clips();
    std::vector<std::string> names;
    for (int n = 1; n <= 32; ++n) names.push_back("se" + std::to_string(n));
    for (int n = 1; n <= 6; ++n) names.push_back("title" + std::to_string(n));
    for (const char* n : {"voice", "charse", "bgm1", "bgm2"}) names.push_back(n);
    for (std::size_t i = 0; i < names.size(); ++i) {
        auto it = clips.find(names[i]);
        // Stops the test here, since the lines below dereference the iterator and look up earlier
        // names with at.
        ASSERT_NE(it, clips.end()) << names[i];
        EXPECT_GT(it->second.samples.size(), 0u) << names[i];
        EXPECT_LE(it->second.seconds(), 5.0) << names[i];
        // Compares with earlier clips only, so each pair is checked once.
        for (std::size_t j = 0; j < i; ++j)
            EXPECT_FALSE(clips.at(names[j]).samples == it->second.samples)
                << names[i] << " sounds like " << names[j];
    }
}
