// The content validator on the game's content and on broken copies of it.
#include "tools/content-validator/Validator.h"


#include "engine/core/json.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <sstream>

namespace fs = std::filesystem;
using bm::json;
using bm::validate::Options;
using bm::validate::Problems;

namespace {

std::string readText(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void writeText(const fs::path& p, const std::string& text) {
    std::ofstream out(p);
    out << text;
}

// A copy of content/ in a fresh temporary folder, removed at the end of the test.
class ContentCopy {
public:
    ContentCopy() {
        static int n = 0;
        dir_ = fs::temp_directory_path() /
               ("bm-validate-" + std::to_string(::getpid()) + "-" + std::to_string(n++));
        fs::remove_all(dir_);
        fs::copy(BM_CONTENT_DIR, dir_, fs::copy_options::recursive);
    }
    ~ContentCopy() { fs::remove_all(dir_); }
    const fs::path& dir() const { return dir_; }

    void editJson(const std::string& file, const std::function<void(json&)>& edit) {
        json j = json::parse(readText(dir_ / file));
        edit(j);
        writeText(dir_ / file, j.dump(1));
    }
    void editText(const std::string& file, const std::function<void(std::string&)>& edit) {
        std::string t = readText(dir_ / file);
        edit(t);
        writeText(dir_ / file, t);
    }
    // The screen rules are left out unless asked for: these cases are about the files.
    Problems validate(bool allowUndefinedPictures = true, bool screens = false,
                      bool strictScreens = false) const {
        Options o;
        o.contentDir = dir_.string();
        o.allowUndefinedPictures = allowUndefinedPictures;
        o.screens = screens;
        o.strictScreens = strictScreens;
        return bm::validate::validateContent(o);
    }

private:
    fs::path dir_;
};

// The object of that name anywhere in a scene file, or null.
json* findNode(json& j, const std::string& name) {
    if (j.is_object()) {
        if (j.value("name", json()) == name) return &j;
        for (auto& [k, v] : j.items())
            if (json* f = findNode(v, name)) return f;
    } else if (j.is_array()) {
        for (auto& v : j)
            if (json* f = findNode(v, name)) return f;
    }
    return nullptr;
}

// Removes the object of that name from the list that holds it.
bool removeNode(json& j, const std::string& name) {
    if (j.is_array()) {
        for (std::size_t i = 0; i < j.size(); ++i)
            if (j[i].is_object() && j[i].value("name", json()) == name) {
                j.erase(i);
                return true;
            }
    }
    if (j.is_object() || j.is_array())
        for (auto& [k, v] : j.items())
            if (removeNode(v, name)) return true;
    return false;
}

std::string errorLines(const Problems& p) {
    std::string s;
    for (auto& x : p.all())
        if (!x.warning) s += bm::validate::formatProblem(x) + "\n";
    return s;
}

bool hasError(const Problems& p, const std::string& part) {
    for (auto& x : p.all())
        if (!x.warning && bm::validate::formatProblem(x).find(part) != std::string::npos)
            return true;
    return false;
}

// The top-level objects of a scene file (a list, or {"objects": list}).
json& topLevel(json& j) { return j.is_array() ? j : j["objects"]; }

json& nodeIn(json& j, const std::string& name) {
    json* n = findNode(j, name);
    if (!n) throw std::runtime_error("the fixture needs the object " + name);
    return *n;
}

} // namespace

TEST(ContentValidator, TheGamesContentHasNoProblems) {
    Options o;
    o.contentDir = BM_CONTENT_DIR;
    Problems p = bm::validate::validateContent(o);
    EXPECT_EQ(p.errors(), 0) << errorLines(p);
    EXPECT_EQ(p.warnings(), 0)
        << "every picture the scenes show is drawn, and the screens keep their rules";
}

struct BrokenCase {
    const char* what;
    std::function<void(ContentCopy&)> breakIt;
    const char* expected; // a part of the line the validator must print
};
// GoogleTest prints the case by what it breaks.
void PrintTo(const BrokenCase& c, std::ostream* os) { *os << c.what; }

class BrokenContent : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenContent, IsReportedWithFileObjectAndMember) {
    ContentCopy copy;
    GetParam().breakIt(copy);
    Problems p = copy.validate();
    EXPECT_GT(p.errors(), 0);
    EXPECT_TRUE(hasError(p, GetParam().expected))
        << "expected a line with: " << GetParam().expected << "\ngot:\n"
        << errorLines(p);
}

const char* kBoards = "scenes/sample/boards.json";
const char* kNav = "scenes/sample/navigation.json";
const char* kViews = "scenes/sample/views.json";
const char* kSystems = "scenes/sample/systems.json";
const char* kInventory = "scenes/sample/inventory.json";

INSTANTIATE_TEST_SUITE_P(
    EachCheck, BrokenContent,
    ::testing::Values(
        BrokenCase{"dangling reference in a role field",
                   [](ContentCopy& c) {
                       c.editJson(kBoards, [](json& j) {
                           nodeIn(j, "IM_menu")["roles"]["IM_menu"]["Close"] = "#NoSuchCover";
                       });
                   },
                   "scenes/sample/boards.json: /Rooms/RoomCanvas/Panel11/IM_menu: "
                   "roles.IM_menu.Close: no object named 'NoSuchCover'"},
        BrokenCase{"reference to an object without the component the field needs",
                   [](ContentCopy& c) {
                       c.editJson(kBoards, [](json& j) {
                           nodeIn(j, "WDA_trust_input1")["roles"]["WDC_trsut"]["numberText"] =
                               "#RoomCanvas";
                       });
                   },
                   "/WDA_trust_input1: roles.WDC_trsut.numberText: '#RoomCanvas' "
                   "(/Rooms/RoomCanvas) has no text label"},
        BrokenCase{"button target that does not exist",
                   [](ContentCopy& c) {
                       c.editJson(kNav, [](json& j) {
                           nodeIn(j, "go_Panel33_panel5Demo")["button"][0]["target"] = "#NoCanvas";
                       });
                   },
                   "go_Panel33_panel5Demo: button[0].target: no object named 'NoCanvas'"},
        BrokenCase{"button operation that does not exist",
                   [](ContentCopy& c) {
                       c.editJson(kNav, [](json& j) {
                           nodeIn(j, "go_Panel33_panel5Demo")["button"][0]["op"] = "panel5Demoo";
                       });
                   },
                   "go_Panel33_panel5Demo: button[0].op: no role class of /Rooms/RoomCanvas has an "
                   "operation 'panel5Demoo'"},
        BrokenCase{
            "integer operation given a string",
            [](ContentCopy& c) {
                c.editText(kInventory, [](std::string& t) {
                    t = std::regex_replace(t, std::regex("(\"op\": \"OnSlotClick\",\\s*\"arg\": )3"),
                                           "$1\"three\"", std::regex_constants::format_first_only);
                });
            },
            "button[0].arg: operation 'OnSlotClick': expected an integer argument, got a string"},
        BrokenCase{
            "string operation given a number",
            [](ContentCopy& c) {
                c.editText(kNav, [](std::string& t) {
                    t = std::regex_replace(
                        t, std::regex("(\"op\": \"ShowPanel\",\\s*\"arg\": )\"[^\"]*\""), "$017",
                        std::regex_constants::format_first_only);
                });
            },
            "button[0].arg: operation 'ShowPanel': expected a string argument, got a number"},
        BrokenCase{
            "operation without argument given one",
            [](ContentCopy& c) {
                c.editJson(kNav, [](json& j) {
                    nodeIn(j, "go_Panel33_panel5Demo")["button"][0]["arg"] = 1;
                });
            },
            "go_Panel33_panel5Demo: button[0].arg: operation 'panel5Demo' takes no argument"},
        BrokenCase{"enumeration operation given a name outside it",
                   [](ContentCopy& c) {
                       c.editJson(kSystems, [](json& j) {
                           topLevel(j).push_back(
                               json{{"name", "FlagButton"},
                                    {"button", json::array({json{{"target", "#savemanage"},
                                                                 {"op", "SetGimmickFlag"},
                                                                 {"arg", "stagesave9"}}})}});
                       });
                   },
                   "scenes/sample/systems.json: /Systems/FlagButton: button[0].arg: operation "
                   "'SetGimmickFlag': 'stagesave9' is not a member of savemanage.Flag"},
        BrokenCase{"SetActive given a number",
                   [](ContentCopy& c) {
                       c.editJson(kSystems, [](json& j) {
                           topLevel(j).push_back(
                               json{{"name", "ShowButton"},
                                    {"button", json::array({json{{"target", "#savemanage"},
                                                                 {"op", "SetActive"},
                                                                 {"arg", 1}}})}});
                       });
                   },
                   "scenes/sample/systems.json: /Systems/ShowButton: button[0].arg: operation "
                   "'SetActive': expected a boolean argument, got a number"},
        BrokenCase{"sound clip named in a role field",
                   [](ContentCopy& c) {
                       c.editJson(kSystems, [](json& j) {
                           nodeIn(j, "AUDIO")["roles"]["AUDIO"]["sound3"] = "se99";
                       });
                   },
                   "scenes/sample/systems.json: /Systems/AUDIO: roles.AUDIO.sound3: no sound clip "
                   "named 'se99'"},
        BrokenCase{"data asset that does not exist",
                   [](ContentCopy& c) {
                       c.editJson(kSystems, [](json& j) {
                           nodeIn(j,
                                  "ItemCreate")["roles"]["ItemCreate"]["ItemDataBase"] = "ItemBase";
                       });
                   },
                   "/Systems/ItemCreate: roles.ItemCreate.ItemDataBase: no asset named 'ItemBase' "
                   "in manifest.json"},
        BrokenCase{"field value of the wrong kind",
                   [](ContentCopy& c) {
                       c.editText(kBoards, [](std::string& t) {
                           t = std::regex_replace(t, std::regex("\"color\": \"YELLOW\""),
                                                  "\"color\": \"PURPLE\"",
                                                  std::regex_constants::format_first_only);
                       });
                   },
                   "roles.Obj_magan.color: 'PURPLE' is not a member of Obj_magan.COLOR"},
        BrokenCase{"member the loader does not know (found by the engine's load)",
                   [](ContentCopy& c) {
                       c.editJson(kSystems,
                                  [](json& j) { nodeIn(j, "BGMObject")["colour"] = "#ffffff"; });
                   },
                   "scenes/sample/systems.json: /Systems/AUDIO/BGMmaster/BGMObject: unknown member "
                   "'colour' (loading SampleScene)"},
        BrokenCase{"unknown sound clip",
                   [](ContentCopy& c) {
                       c.editJson(kSystems,
                                  [](json& j) { nodeIn(j, "BGMObject")["sound"]["clip"] = "bgm9"; });
                   },
                   "BGMObject: sound.clip: no sound clip named 'bgm9'"},
        BrokenCase{
            "unknown template",
            [](ContentCopy& c) {
                c.editJson(kSystems, [](json& j) {
                    topLevel(j).push_back(json{{"name", "Extra"}, {"template", "zoom_nothing"}});
                });
            },
            "scenes/sample/systems.json: /Systems/Extra: template: no template named "
            "'zoom_nothing'"},
        BrokenCase{"parent that does not exist",
                   [](ContentCopy& c) {
                       c.editJson(kNav, [](json& j) { topLevel(j)[0]["parent"] = "#Panel6x"; });
                   },
                   "scenes/sample/navigation.json: nav_Panel6: parent: no object named 'Panel6x'"},
        BrokenCase{"a name made ambiguous",
                   [](ContentCopy& c) {
                       c.editJson(kSystems, [](json& j) {
                           topLevel(j).push_back(json{{"name", "RoomCanvas"}});
                       });
                   },
                   "'#RoomCanvas' is ambiguous: 2 objects have that name"},
        BrokenCase{"view moved",
                   [](ContentCopy& c) {
                       c.editJson(kViews, [](json& j) { nodeIn(j, "Panel22")["rect"][0] = -2500; });
                   },
                   "scenes/sample/views.json: /Rooms/RoomCanvas/Panel22: rect: view Panel22 must "
                   "stand at [2000.0,-3000.0]"},
        BrokenCase{"view deleted",
                   [](ContentCopy& c) {
                       c.editJson(kViews, [](json& j) { ASSERT_TRUE(removeNode(j, "Panel397")); });
                   },
                   "/Rooms/RoomCanvas/Panel397: view Panel397 is missing from the room canvas"},
        BrokenCase{
            "class placed twice",
            [](ContentCopy& c) {
                c.editJson(kSystems, [](json& j) {
                    topLevel(j).push_back(
                        json{{"name", "savemanage2"}, {"roles", {{"savemanage", json::object()}}}});
                });
            },
            "scenes/SampleScene.json: savemanage: the progress store: 1 expected, the scene has 2"},
        BrokenCase{"a wheel missing",
                   [](ContentCopy& c) {
                       c.editJson(kBoards, [](json& j) {
                           json* w = nullptr;
                           std::function<void(json&)> find = [&](json& n) {
                               if (w) return;
                               if (n.is_object() && n.contains("roles") &&
                                   n["roles"].contains("WDC_trsut"))
                                   w = &n;
                               else if (n.is_object() || n.is_array())
                                   for (auto& [k, v] : n.items()) find(v);
                           };
                           find(j);
                           ASSERT_NE(w, nullptr);
                           (*w)["roles"].erase("WDC_trsut");
                       });
                   },
                   "WDC_trsut: a wheel per letter of TRUST: 5 expected, the scene has 4"},
        BrokenCase{
            "pick-up removed",
            [](ContentCopy& c) {
                c.editText(kInventory, [](std::string& t) {
                    t = std::regex_replace(t, std::regex("\"type\": \"dora\""), "\"type\": \"dai\"");
                });
            },
            "MAP.md: dora: kind 4 dora: no Pickupobj in SampleScene (the plan puts it in Panel28)"},
        BrokenCase{"pick-up in another view than the plan says",
                   [](ContentCopy& c) {
                       c.editText("MAP.md", [](std::string& t) {
                           t = std::regex_replace(t, std::regex("4 `dora` \\| `Panel28`"),
                                                  "4 `dora` | `Panel27`");
                       });
                   },
                   "kind 4 dora: the Pickupobj lies in Panel28, the plan puts it in Panel27"},
        BrokenCase{
            "a kind without pick-up that the plan no longer explains",
            [](ContentCopy& c) {
                c.editText("MAP.md", [](std::string& t) {
                    t = std::regex_replace(t, std::regex("none \\(nothing gives it\\)"), "");
                });
            },
            "kind 23 touhu: no Pickupobj in SampleScene and the plan does not say how it comes"},
        BrokenCase{"navigation button removed",
                   [](ContentCopy& c) {
                       c.editJson(kNav, [](json& j) {
                           ASSERT_TRUE(removeNode(j, "go_Panel33_panel5Demo"));
                       });
                   },
                   "/Rooms/RoomCanvas/PanelDEMO: view PanelDEMO is not reached from Panel0 through "
                   "buttons"},
        BrokenCase{"navigation command left without a button",
                   [](ContentCopy& c) {
                       c.editJson(kNav, [](json& j) {
                           ASSERT_TRUE(removeNode(j, "go_next32_next3move3"));
                       });
                   },
                   "/Rooms/RoomCanvas: roles.aPanelChanger: navigation command next3move3 is bound "
                   "to no button and the plan's Commands table does not say what runs it instead"},
        BrokenCase{"unreached view no longer listed in the plan",
                   [](ContentCopy& c) {
                       c.editText("MAP.md", [](std::string& t) {
                           t = std::regex_replace(t, std::regex("\\| `next73goal` \\|[^\n]*\n"), "");
                       });
                   },
                   "view next73goal is not reached from Panel0 through buttons (and the plan gives "
                   "no reason)"}),
    [](const ::testing::TestParamInfo<BrokenCase>& i) {
        std::string s;
        for (const char* c = i.param.what; *c; ++c)
            s += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
        return s;
    });

// Pictures: define every picture the content shows (taken from the validator's own list), then
// take one away: only that one is reported, as an error without the flag and a warning with it.
TEST(ContentValidator, UndefinedPictureIsAnErrorUnlessAllowed) {
    ContentCopy copy;
    const std::string missing = "validator_fixture_missing";
    copy.editJson(kViews, [&](json& j) { nodeIn(j, "Panel22")["image"]["picture"] = missing; });
    // Every other picture the copy shows gets a definition in a file of its own.
    Problems before = copy.validate(true);
    std::set<std::string> names;
    static const std::regex undefinedPicture("picture '([^']+)' is not defined");
    for (auto& x : before.all()) {
        std::smatch m;
        if (std::regex_search(x.message, m, undefinedPicture)) names.insert(m[1]);
    }
    ASSERT_EQ(names.count(missing), 1u);
    json pics = json::object();
    for (auto& n : names)
        if (n != missing)
            pics[n] = json{
                {"size", {10, 10}},
                {"shapes", json::array({json{{"rect", {0, 0, 10, 10}}, {"fill", "#000000"}}})}};
    writeText(copy.dir() / "pictures" / "validator_fixture.json", json{{"pictures", pics}}.dump());
    copy.editJson("manifest.json",
                  [](json& m) { m["pictures"].push_back("pictures/validator_fixture.json"); });

    Problems strict = copy.validate(false);
    std::vector<std::string> lines;
    for (auto& x : strict.all()) lines.push_back(bm::validate::formatProblem(x));
    EXPECT_EQ(lines,
              std::vector<std::string>{
                  "scenes/sample/views.json: /Rooms/RoomCanvas/Panel22: image.picture: picture '" +
                  missing + "' is not defined"});
    EXPECT_EQ(strict.errors(), 1);

    Problems allowed = copy.validate(true);
    EXPECT_EQ(allowed.errors(), 0) << errorLines(allowed);
    ASSERT_EQ(allowed.warnings(), 1);
    EXPECT_EQ(bm::validate::formatProblem(allowed.all()[0]), "warning: " + lines.at(0));
}

TEST(ContentValidator, PictureFileThatDoesNotLoadIsOneProblem) {
    ContentCopy copy;
    json square = json{{"size", {10, 10}},
                       {"shapes", json::array({json{{"rect", {0, 0, 10, 10}}, {"fill", "#000000"}}})}};
    writeText(copy.dir() / "pictures" / "twice.json",
              json{{"pictures", {{"twice_defined_square", square}}}}.dump());
    writeText(copy.dir() / "pictures" / "twice2.json",
              json{{"pictures", {{"twice_defined_square", square}}}}.dump());
    copy.editJson("manifest.json", [](json& m) {
        m["pictures"].push_back("pictures/twice.json");
        m["pictures"].push_back("pictures/twice2.json");
    });
    Problems p = copy.validate(true);
    ASSERT_EQ(p.errors(), 1) << errorLines(p);
    EXPECT_TRUE(hasError(p, "twice_defined_square")) << errorLines(p);
    EXPECT_TRUE(hasError(p, "twice2.json")) << errorLines(p);
}

TEST(ContentValidator, ContentThatDoesNotLoadIsOneProblem) {
    ContentCopy copy;
    fs::remove(copy.dir() / "scenes" / "sample" / "hud.json");
    Problems p = copy.validate(true);
    EXPECT_TRUE(hasError(p, "hud.json")) << errorLines(p);
}

// The program: one line per problem, a summary, and the exit code.
namespace {
struct ProgramRun {
    int code;
    std::string out;
};
ProgramRun runValidator(const std::string& args) {
    std::string cmd = std::string(BM_VALIDATOR) + " " + args + " 2>&1";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(cmd.c_str(), "r"), pclose);
    std::string out;
    std::array<char, 4096> buf{};
    while (std::fgets(buf.data(), buf.size(), pipe.get())) out += buf.data();
    int status = pclose(pipe.release());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}
} // namespace

TEST(ContentValidatorProgram, ExitCodeAndSummary) {
    ProgramRun ok = runValidator(std::string("--content ") + BM_CONTENT_DIR);
    EXPECT_EQ(ok.code, 0) << ok.out;
    EXPECT_NE(ok.out.find("content is valid"), std::string::npos) << ok.out;

    ContentCopy copy;
    copy.editJson(
        kNav, [](json& j) { nodeIn(j, "go_Panel33_panel5Demo")["button"][0]["op"] = "nowhere"; });
    ProgramRun bad = runValidator("--content " + copy.dir().string() + " --allow-undefined-pictures");
    EXPECT_EQ(bad.code, 1);
    EXPECT_NE(bad.out.find("go_Panel33_panel5Demo: button[0].op: no role class of "
                           "/Rooms/RoomCanvas has an operation 'nowhere'\n"),
              std::string::npos)
        << bad.out;
    EXPECT_NE(bad.out.find("content has "), std::string::npos) << bad.out;

    ProgramRun usage = runValidator("--plan x");
    EXPECT_EQ(usage.code, 2);
    EXPECT_NE(usage.out.find("--content DIR is required"), std::string::npos);
}

TEST(ContentValidatorProgram, PlanGivenSeparately) {
    ContentCopy copy;
    fs::path plan = copy.dir() / "plan-elsewhere.md";
    fs::copy_file(copy.dir() / "MAP.md", plan);
    fs::remove(copy.dir() / "MAP.md");
    ProgramRun missing = runValidator("--content " + copy.dir().string() +
                                      " --allow-undefined-pictures");
    EXPECT_EQ(missing.code, 1);
    EXPECT_NE(missing.out.find("cannot read the plan of the rooms"), std::string::npos)
        << missing.out;
    ProgramRun given = runValidator("--content " + copy.dir().string() + " --plan " +
                                    plan.string() + " --allow-undefined-pictures");
    EXPECT_EQ(given.code, 0) << given.out;
}
