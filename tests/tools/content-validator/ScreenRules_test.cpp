// The screen rules: thumb-sized targets, nothing under the arrows, text that reads.
#include "tools/content-validator/ScreenRules.h"
#include "tools/content-validator/Validator.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <unistd.h>

namespace fs = std::filesystem;
using bm::validate::Problems;
using nlohmann::json;

TEST(LineBreaks, FollowTheJapaneseRules) {
    struct Case {
        const char* text;
        bool bad;
    };
    // A line may not begin with ー, 。, ） or a small kana, nor end with an opening bracket. The last
    // case is fine although it begins with ー, since no break comes before it.
    const Case cases[] = {
        {"一行だけ。", false},         {"鍵が開いた。\n扉の向こうへ", false},
        {"人気メニュ\nー", true},      {"見つけた\n。", true},
        {"木棚（上段\n）", true},      {"木棚（\n上段）", true},
        {"小さい\nっ", true},          {"カタカナ\nャ", true},
        {"「始まり」\n終わり", false}, {"ー で始まる一行目", false},
    };
    for (const Case& c : cases) {
        std::string why;
        EXPECT_EQ(bm::validate::badLineBreak(c.text, why), c.bad) << c.text << " " << why;
    }
}

namespace {
// A copy of the game's content with one scene file edited.
struct EditedContent {
    // Process id and counter together keep copies apart, both within one run and between test
    // programs running at once: the first ends in -0, the next in -1.
    fs::path dir = fs::temp_directory_path() /
                   ("bm-screens-" + std::to_string(::getpid()) + "-" + std::to_string(n++));
    static inline int n = 0;
    EditedContent(const std::string& file, const std::function<void(json&)>& edit) {
        // Process ids come round again, and the copy below would fail on files left by an earlier
        // run.
        fs::remove_all(dir);
        fs::copy(BM_CONTENT_DIR, dir, fs::copy_options::recursive);
        fs::path p = dir / "scenes" / "sample" / file;
        std::ifstream in(p);
        json j = json::parse(in);
        edit(j);
        // Opening for writing empties the file, so this has to come after the parse above.
        std::ofstream(p) << j.dump(1);
    }
    ~EditedContent() { fs::remove_all(dir); }
    Problems validate(bool strict) const {
        bm::validate::Options o;
        o.contentDir = dir.string();
        o.allowUndefinedPictures = true;
        // Decides whether a screen fault counts as an error (true) or as a warning (false).
        o.strictScreens = strict;
        return bm::validate::validateContent(o);
    }
};

// A scene file is either a bare array or an object holding one under "objects". If that key is
// absent, [] adds a null, which push_back then turns into an array.
json& objects(json& j) { return j.is_array() ? j : j["objects"]; }

// Searches depth first through every member value, a parent before what it contains, and returns
// the first match. The pointer leads into j itself, so edits through it change the document;
// adding elements to j may leave it dangling.
json* named(json& j, const std::string& name) {
    if (j.is_object()) {
        if (j.value("name", "") == name) return &j;
        for (auto& [k, v] : j.items())
            if (json* f = named(v, name)) return f;
    } else if (j.is_array()) {
        for (auto& v : j)
            if (json* f = named(v, name)) return f;
    }
    return nullptr;
}

// The severity has to match too: an expected error that turns up as a warning does not count.
bool mentions(const Problems& p, const std::string& part, bool warning) {
    for (auto& x : p.all())
        if (x.warning == warning && bm::validate::formatProblem(x).find(part) != std::string::npos)
            return true;
    return false;
}

std::string lines(const Problems& p) {
    std::string s;
    for (auto& x : p.all()) s += bm::validate::formatProblem(x) + "\n";
    return s;
}

// Sits on Panel0, the view named in the expected messages. The caller picks the size: 20 falls
// under the limit of 32, while 40 clears it, so that the line break is the only fault.
json label(const std::string& text, double size) {
    return json{{"name", "fixture_label"},
                {"parent", "#Panel0"},
                {"rect", {0, 0, 400, 120}},
                {"text", {{"text", text}, {"size", size}}}};
}
} // namespace

// Each fault on the screen is an error naming the object and the view; the game's own
// content has none.
TEST(ScreenRules, EachFaultIsAnErrorNamingTheObjectAndTheView) {
    struct Case {
        const char* what;
        const char* file;
        std::function<void(json&)> edit;
        // Part of the formatted problem. Where it stops at "[", the measured numbers that follow
        // are left open.
        const char* expected;
    };
    const Case cases[] = {
        {"a small target", "navigation.json",
         [](json& j) {
             json* t = named(j, "go_Panel0_panel0move1");
             // ASSERT_TRUE leaves only this lambda, not the test; the file is then written back
             // with its content unchanged.
             ASSERT_TRUE(t);
             (*t)["rect"][2] = 60;
             (*t)["rect"][3] = 60;
         },
         "go_Panel0_panel0move1: tap target ["},
        {"a pick-up under the back arrow", "inventory.json",
         [](json& j) {
             // Only the position changes; the pick-up keeps its size, so it does not become a
             // small target as well.
             json* t = named(j, "Pickup_panda_ponpon");
             ASSERT_TRUE(t);
             (*t)["rect"][1] = -380;
         },
         "Pickup_panda_ponpon: pick-up ["},
        {"small text", "navigation.json",
         [](json& j) { objects(j).push_back(label("小さい字", 20)); },
         "fixture_label: text \"小さい字\" is 20 units, under 32 (Panel0)"},
        {"a line break against the rules", "navigation.json",
         [](json& j) { objects(j).push_back(label("人気メニュ\nー", 40)); },
         "a line begins with ー (Panel0)"},
    };
    for (const Case& c : cases) {
        // A fresh copy for each case, so that one edit never shows up in the next.
        EditedContent copy(c.file, c.edit);
        Problems strict = copy.validate(true);
        EXPECT_TRUE(mentions(strict, c.expected, false)) << c.what << ":\n" << lines(strict);
        Problems lenient = copy.validate(false);
        EXPECT_TRUE(mentions(lenient, c.expected, true)) << c.what << " (lenient):\n"
                                                         << lines(lenient);
        // The fault must be a mere warning here, and the edit must not have caused an error of
        // some other kind.
        EXPECT_EQ(lenient.errors(), 0) << c.what << ":\n" << lines(lenient);
    }
}
