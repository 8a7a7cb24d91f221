// The content loader's sound recipes: one file or a list of them (the generated recipes and
// those kept by hand), each clip defined once across them.
#include "engine/scene/content.h"
#include "tests/support/MapContent.h"

#include <gtest/gtest.h>

using namespace bm;

namespace {
// States a sampleRate of 8000, which the list test looks for on the clip itself.
const char* kBeep = R"({"sampleRate": 8000, "clips": {"beep": {"wave": "sine", "notes": [[440, 0.1]]}}})";
// No sampleRate here, so the clip falls back to the loader's own rate, expected below as 22050.
// The extra "note" member must not stop the load.
const char* kClap =
    R"({"note": "kept by hand", "clips": {"clap": {"wave": "noise", "notes": [[1, 0.05]]}}})";

// The text of `member` goes into the manifest as raw JSON, so a file name must bring its own
// quotes, while 5 becomes a number. Both recipe files are present whatever the manifest names.
test::MapContent withSounds(const std::string& member) {
    test::MapContent files;
    files.files["manifest.json"] = R"({"scenes": {}, "sounds": )" + member + "}";
    files.files["settings.json"] = "{}";
    files.files["gen.json"] = kBeep;
    files.files["hand.json"] = kClap;
    return files;
}
} // namespace

TEST(ContentSounds, OneFileByNameGivesItsClips) {
    auto files = withSounds(R"("gen.json")");
    auto c = Content::load(files);
    ASSERT_TRUE(c) << c.error().message;
    EXPECT_TRUE((*c)->hasClip("beep"));
    // hand.json can be read but the manifest does not name it, so its clip must stay out.
    EXPECT_FALSE((*c)->hasClip("clap"));
}

TEST(ContentSounds, AListOfFilesGivesTheClipsOfEachWithItsOwnSampleRate) {
    auto files = withSounds(R"(["gen.json", "hand.json"])");
    auto c = Content::load(files);
    ASSERT_TRUE(c) << c.error().message;
    ASSERT_TRUE((*c)->clip("beep"));
    ASSERT_TRUE((*c)->clip("clap"));
    EXPECT_EQ((*c)->clip("beep")->sampleRate, 8000);
    EXPECT_EQ((*c)->clip("clap")->sampleRate, 22050);
    EXPECT_EQ((*c)->clips().size(), 2u);
}

TEST(ContentSounds, BadListsAndAClipDefinedTwiceNameTheFileAndTheMember) {
    struct Case {
        const char* name;
        std::string member;
        std::string error;
    };
    // again.json has the same text as gen.json, so the clash shows at the third file. The message
    // opens with the later file and ends with the one that defined the clip first.
    const Case cases[] = {
        {"the same clip in two files", R"(["gen.json", "hand.json", "again.json"])",
         "again.json: clip 'beep': the clip is defined in gen.json already"},
        {"not a list", "5", "manifest.json: sounds: expected a list of files"},
        {"a list with a number", R"(["gen.json", 3])", "manifest.json: sounds: expected file names"},
        {"a file not there", R"(["gen.json", "lost.json"])", "lost.json: no such file"},
        {"a bad recipe in the second file", R"(["gen.json", "bad.json"])",
         "bad.json: clips: expected an object"},
    };
    for (auto& k : cases) {
        auto files = withSounds(k.member);
        // Present for every case, so a case meets these files just when its list names them.
        files.files["again.json"] = kBeep;
        files.files["bad.json"] = R"({"clips": []})";
        auto c = Content::load(files);
        ASSERT_FALSE(c) << k.name;
        EXPECT_EQ(c.error().message, k.error) << k.name;
    }
}
