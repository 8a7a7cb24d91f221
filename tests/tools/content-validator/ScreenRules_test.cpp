// The screen rules: thumb-sized targets, nothing under the arrows, text that reads.
#include "tools/content-validator/ScreenRules.h"
#include "tools/content-validator/Validator.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;
using bm::validate::Problems;
using nlohmann::json;

TEST(LineBreaks, FollowTheJapaneseRules) {
    struct Case {
        const char* text;
        bool bad;
    };
    const Case cases[] = {
        {"一行だけ。", false},
        {"鍵が開いた。\n扉の向こうへ", false},
        {"人気メニュ\nー", true},
        {"見つけた\n。", true},
        {"木棚（上段\n）", true},
        {"木棚（\n上段）", true},
        {"小さい\nっ", true},
        {"カタカナ\nャ", true},
        {"「始まり」\n終わり", false},
        {"ー で始まる一行目", false},
    };
    for (const Case& c : cases) {
        std::string why;
        EXPECT_EQ(bm::validate::badLineBreak(c.text, why), c.bad) << c.text << " " << why;
    }
}

namespace {
// A copy of the game's content with one navigation tap area of Panel0 shrunk.
struct ShrunkTap {
    fs::path dir = fs::temp_directory_path() / ("bm-screens-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    ShrunkTap() {
        fs::remove_all(dir);
        fs::copy(BM_CONTENT_DIR, dir, fs::copy_options::recursive);
        fs::path nav = dir / "scenes" / "sample" / "navigation.json";
        std::ifstream in(nav);
        json j = json::parse(in);
        for (auto& top : j)
            if (top.value("name", "") == "nav_Panel0")
                for (auto& c : top["children"])
                    if (c.value("name", "") == "go_Panel0_panel0move1") {
                        c["rect"][2] = 60;
                        c["rect"][3] = 60;
                    }
        std::ofstream(nav) << j.dump(1);
    }
    ~ShrunkTap() { fs::remove_all(dir); }
    Problems validate(bool strict) const {
        bm::validate::Options o;
        o.contentDir = dir.string();
        o.allowUndefinedPictures = true;
        o.strictScreens = strict;
        return bm::validate::validateContent(o);
    }
};

bool mentions(const Problems& p, const std::string& part, bool warning) {
    for (auto& x : p.all())
        if (x.warning == warning && bm::validate::formatProblem(x).find(part) != std::string::npos) return true;
    return false;
}
} // namespace

TEST(ScreenRules, ASmallTargetIsAWarningOrUnderStrictAnError) {
    ShrunkTap copy;
    const std::string line = "go_Panel0_panel0move1: tap target [";
    Problems lenient = copy.validate(false);
    EXPECT_TRUE(mentions(lenient, line, true));
    EXPECT_TRUE(mentions(lenient, "is smaller than 110 x 110 (Panel0)", true));
    EXPECT_FALSE(mentions(lenient, line, false));
    Problems strict = copy.validate(true);
    EXPECT_TRUE(mentions(strict, line, false));
}
