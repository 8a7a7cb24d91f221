// The validator and the game agree on sound clip names: a name ending in a run of digits too
// long for any integer is a name like another, so content using it is valid to both, and the
// game plays it (the driver's "se" event carries no number for it rather than stopping);
// a clip the content does not define is refused by both.
#include "engine/core/json.h"
#include "platform/native/DirectoryContent.h"
#include "tests/support/TestGame.h"
#include "tools/content-validator/Validator.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

using namespace bm;
namespace fs = std::filesystem;

namespace {

json readJson(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    auto j = parseJson(s.str(), p.string());
    return j ? *j : json();
}

void writeJson(const fs::path& p, const json& j) {
    std::ofstream(p, std::ios::binary) << j.dump(1);
}

struct ClipCase {
    std::string name;
    bool defined; // in sounds.json
    int number;   // the "n" of its "se" event
};

void PrintTo(const ClipCase& c, std::ostream* os) {
    *os << (c.defined ? "defined " : "undefined ") << c.name.substr(0, 40)
        << (c.name.size() > 40 ? "..." : "");
}

class ClipNames : public ::testing::TestWithParam<ClipCase> {};

} // namespace

TEST_P(ClipNames, TheValidatorAndTheGameAgree) {
    const ClipCase& c = GetParam();
    fs::path dir = fs::temp_directory_path() / ("bm-clips-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::copy(BM_CONTENT_DIR, dir, fs::copy_options::recursive);
    // The first effect of the sound board plays the clip.
    json sounds = readJson(dir / "sounds.json");
    ASSERT_TRUE(sounds.contains("clips"));
    if (c.defined) sounds["clips"][c.name] = sounds["clips"]["se1"];
    writeJson(dir / "sounds.json", sounds);
    json systems = readJson(dir / "scenes/sample/systems.json");
    bool found = false;
    for (auto& node : systems)
        if (node.value("name", "") == "AUDIO") {
            node["roles"]["AUDIO"]["sound1"] = c.name;
            found = true;
        }
    ASSERT_TRUE(found) << "no AUDIO object in systems.json";
    writeJson(dir / "scenes/sample/systems.json", systems);

    validate::Options o;
    o.contentDir = dir.string();
    o.allowUndefinedPictures = true;
    o.screens = false;
    validate::Problems problems = validate::validateContent(o);
    std::string listed;
    for (auto& p : problems.all()) listed += "\n  " + validate::formatProblem(p);

    native::DirectoryContent source(dir.string());
    test::TestGame g(source);
    json loaded = g.cmd("scene SampleScene");
    const bool gameLoads = loaded.value("ok", false);
    EXPECT_EQ(problems.errors() == 0, gameLoads)
        << "validator:" << listed << "\ngame: " << loaded.dump();
    EXPECT_EQ(gameLoads, c.defined) << loaded.dump();
    if (gameLoads) {
        g.ok("frames 2");
        g.take();
        g.ok("call AUDIO buttonclick");
        json se = g.take("se");
        ASSERT_EQ(se.size(), 1u) << "the effect did not play";
        EXPECT_EQ(se[0]["n"], c.number);
    }
    fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Names, ClipNames,
                         ::testing::Values(ClipCase{"se11", true, 11},
                                           ClipCase{"se2147483647", true, 2147483647},
                                           ClipCase{"se2147483648", true, 0},
                                           ClipCase{"se99999999999999999999", true, 0},
                                           ClipCase{std::string(400, '9'), true, 0},
                                           ClipCase{"se" + std::string(30, '0') + "12", true, 12},
                                           ClipCase{"se99999999999999999999", false, 0}),
                         [](const auto& info) {
                             const ClipCase& c = info.param;
                             return (c.defined ? std::string("Defined") : std::string("Undefined")) +
                                    std::to_string(c.name.size()) + "Chars" +
                                    std::to_string(info.index);
                         });
