// Damaged and hand-edited files of every kind the game reads: the stored record, the store
// file, the settings and the scene files. Each loads as its rules say or gives an error that
// names the file, and nothing crashes.
#include "engine/core/json.h"
#include "engine/services/memory_store.h"
#include "engine/services/settings.h"
#include "game/progress/SaveData.h"
#include "platform/native/FileStore.h"
#include "tests/reliability/DriverProcess.h"
#include "tests/reliability/GameOnStore.h"
#include "tests/reliability/long_runs.h"
#include "tests/support/TestGame.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

using namespace bm;
using namespace bm::game;
using namespace bm::reliability;
namespace fs = std::filesystem;

namespace {

SaveData sampleRecord() {
    SaveData d;
    for (int i : {0, 3, 17, 65}) d.getItems[static_cast<std::size_t>(i)] = true;
    for (int i : {3, 40}) d.useItem[static_cast<std::size_t>(i)] = true;
    for (int i : {0, 7, 61, 155, 159}) d.gimmick[static_cast<std::size_t>(i)] = true;
    return d;
}

// Every damaged form of a text: each proper prefix and each single bit flipped (every
// `step`-th of them), as (description, text).
void forEachDamage(const std::string& text, std::size_t step,
                   const std::function<void(const std::string&, const std::string&)>& f) {
    for (std::size_t cut = 0; cut < text.size(); cut += step)
        f("cut at " + std::to_string(cut), text.substr(0, cut));
    for (std::size_t bit = 0; bit < text.size() * 8; bit += step) {
        std::string t = text;
        t[bit / 8] = static_cast<char>(t[bit / 8] ^ (1 << (bit % 8)));
        f("bit " + std::to_string(bit) + " flipped", t);
    }
}

template <std::size_t N>
bool sameOrAllFalse(const std::array<bool, N>& got, const std::array<bool, N>& original) {
    return got == original || got == std::array<bool, N>{};
}

} // namespace

// A cut record never reads; a flipped bit either spoils the text or renames a member, which
// then reads as missing (all false). Nothing else can come out.
TEST(BadStoredRecord, EveryCutAndEveryBitFlipReadsAsTheRulesSay) {
    const SaveData original = sampleRecord();
    const std::string text = toJson(original);
    int read = 0, refused = 0;
    forEachDamage(text, 1, [&](const std::string& what, const std::string& t) {
        auto d = fromJson(t);
        if (!d) {
            ++refused;
            return;
        }
        ++read;
        EXPECT_TRUE(what.rfind("bit", 0) == 0) << what << ": a cut record read as a record";
        EXPECT_TRUE(sameOrAllFalse(d->getItems, original.getItems)) << what;
        EXPECT_TRUE(sameOrAllFalse(d->useItem, original.useItem)) << what;
        EXPECT_TRUE(sameOrAllFalse(d->gimmick, original.gimmick)) << what;
        // What it reads, written again, reads back the same.
        EXPECT_EQ(fromJson(toJson(*d)), d) << what;
    });
    EXPECT_GT(refused, 0);
    EXPECT_GT(read, 0) << "renamed members should read as missing";
}

// Hand edits beyond those of the stored-text table: what each gives in memory.
TEST(BadStoredRecord, HandEditsLoadAsTheRulesSay) {
    auto arr = [](int n, int trueAt) {
        std::string s = "[";
        for (int i = 0; i < n; ++i)
            s += std::string(i ? "," : "") + (i == trueAt ? "true" : "false");
        return s + "]";
    };
    struct Row {
        const char* what;
        std::string text;
        int gimmickTrue; // the one gimmick flag that reads true, -1 none; -2: refused
    };
    const std::vector<Row> rows = {
        {"escaped member name", "{\"\\u0067immick\":" + arr(160, 9) + "}", 9},
        {"only one member", "{\"gimmick\":" + arr(160, 9) + "}", 9},
        {"duplicate member, last wins",
         "{\"gimmick\":" + arr(160, 1) + ",\"gimmick\":" + arr(160, 9) + "}", 9},
        {"spaces and tabs", "{ \"gimmick\" :\t" + arr(160, 9) + " }\n", 9},
        {"empty object", "{}", -1},
        {"very long array", "{\"gimmick\":" + arr(100000, 9) + "}", 9},
        {"null member", "{\"gimmick\":null}", -2},
        {"string entries", "{\"gimmick\":[\"true\"]}", -2},
        {"null entry", "{\"gimmick\":[true,null]}", -2},
        {"nested array entry", "{\"gimmick\":[[true]]}", -2},
        {"object entry", "{\"gimmick\":[{}]}", -2},
        {"two objects", "{}{}", -2},
        {"trailing comma", "{\"gimmick\":[true,],}", -2},
        {"a string", "\"{}\"", -2},
        {"null", "null", -2},
        {"NUL after the object", std::string("{\"gimmick\":[true]}\0garbage", 26), -2},
        {"NUL inside", std::string("{\"gimmick\":[tr\0ue]}", 19), -2},
        {"UTF-16 text", std::string("\xFF\xFE{\0}\0", 6), -2},
        {"invalid UTF-8 in a name", "{\"\xC3\x28\":[]}", -2},
        {"deep nesting in an extra member",
         "{\"x\":" + std::string(150, '[') + std::string(150, ']') + ",\"gimmick\":" + arr(160, 9) +
             "}",
         9},
        {"nesting past the limit",
         "{\"x\":" + std::string(5000, '[') + std::string(5000, ']') + "}", -2},
    };
    test::TestGame g;
    for (auto& r : rows) {
        g.store().set("SaveData", r.text);
        g.ok("scene Title");
        json flags = g.ok("flags");
        ASSERT_EQ(flags["gimmick"].size(), 160u) << r.what;
        for (int i = 0; i < 160; ++i)
            EXPECT_EQ(flags["gimmick"][i].get<bool>(), i == r.gimmickTrue) << r.what << " flag " << i;
        EXPECT_EQ(fromJson(r.text).has_value(), r.gimmickTrue != -2) << r.what;
        EXPECT_EQ(g.store().get("SaveData"), r.text) << r.what << ": kept until the next setter";
    }
}

// The same damage through the game: the store loads, the text stays until the next setter,
// which writes a whole record.
TEST(BadStoredRecord, DamagedTextsThroughTheGameKeepTheTextUntilTheNextSetter) {
    const std::string text = toJson(sampleRecord());
    int n = 0;
    test::TestGame g;
    forEachDamage(text, longRuns() ? 1 : 53, [&](const std::string& what, const std::string& t) {
        ++n;
        g.store().set("SaveData", t);
        g.ok("scene Title");
        json flags = g.ok("flags");
        auto expected = fromJson(t).value_or(SaveData{});
        for (std::size_t i = 0; i < 160; ++i)
            ASSERT_EQ(flags["gimmick"][i].get<bool>(), expected.gimmick[i]) << what;
        EXPECT_EQ(g.store().get("SaveData"), t) << what;
        g.ok("call savemanage SetGimmickFlag reigai_doremitap");
        auto back = fromJson(g.store().get("SaveData").value_or(""));
        ASSERT_TRUE(back) << what;
        expected.gimmick[59] = true;
        EXPECT_EQ(*back, expected) << what;
    });
    EXPECT_GT(n, 50);
}

// The store's own file: damaged, it is either read or kept aside as store.json.bad, and the
// store opens (empty) in both cases, saying so.
TEST(BadStoreFile, DamagedStoreFilesOpenAndAreKeptAside) {
    std::map<std::string, std::string> data{{"SaveData", toJson(sampleRecord())},
                                            {"other", "x\ny 日本語"}};
    const std::string text = native::encodeStore(data);
    std::vector<std::pair<std::string, std::string>> cases = {
        {"zero length", ""},
        {"NUL bytes", std::string(4096, '\0')},
        {"byte-order mark", "\xEF\xBB\xBF" + text},
        {"CRLF", "{\r\n\"a\": \"b\"\r\n}\r\n"},
        {"a value not a string", "{\"SaveData\": {\"getItems\": []}}"},
        {"deep nesting", std::string(100000, '{')},
    };
    forEachDamage(text, longRuns() ? 1 : 37, [&](const std::string& what, const std::string& t) {
        cases.emplace_back(what, t);
    });
    ScratchDir dir("storefile");
    for (auto& [what, t] : cases) {
        fs::remove_all(dir.path());
        fs::create_directories(dir.path());
        writeWholeFile(dir.file(native::FileStore::kFileName), t);
        auto s = native::FileStore::open(dir.path());
        ASSERT_TRUE(s) << what;
        auto decoded = native::decodeStore(t);
        if (decoded) {
            EXPECT_EQ((*s)->keys().size(), decoded->size()) << what;
            EXPECT_TRUE((*s)->notice().empty()) << what;
        } else {
            EXPECT_TRUE((*s)->keys().empty()) << what;
            EXPECT_EQ(readWholeFile(dir.file(std::string(native::FileStore::kFileName) + ".bad")), t)
                << what << ": kept for inspection";
            EXPECT_NE((*s)->notice().find("could not be read"), std::string::npos) << what;
        }
    }
}

// The user's settings file: damaged or hand-edited, it loads or gives an error naming the
// file; it never crashes and never changes a setting it does not name.
TEST(BadSettings, DamagedAndEditedSettingsFilesLoadOrNameTheFile) {
    auto defaultsText = readWholeFile(test::contentDir() + "/settings.json");
    ASSERT_TRUE(defaultsText);
    const std::string user = "{\"link.line\": \"https://example.invalid/mine\", \"support.mail\": "
                             "\"me@example.invalid\"}";
    std::vector<std::pair<std::string, std::string>> cases = {
        {"zero length", ""},
        {"NUL bytes", std::string(64, '\0')},
        {"byte-order mark", "\xEF\xBB\xBF" + user},
        {"CRLF", "{\r\n\"link.line\": \"x\"\r\n}\r\n"},
        {"number value", "{\"link.line\": 5}"},
        {"null value", "{\"link.line\": null}"},
        {"an array", "[\"link.line\"]"},
        {"unknown key", "{\"link.lien\": \"x\"}"},
        {"deep nesting", std::string(100000, '[')},
    };
    forEachDamage(user, longRuns() ? 1 : 3, [&](const std::string& what, const std::string& t) {
        cases.emplace_back(what, t);
    });
    auto defaults = Settings::load(*defaultsText, "settings.json", std::nullopt, "");
    ASSERT_TRUE(defaults);
    for (auto& [what, t] : cases) {
        auto s = Settings::load(*defaultsText, "settings.json", t, "my-settings.json");
        if (!s) {
            EXPECT_NE(s.error().message.find("my-settings.json"), std::string::npos)
                << what << ": " << s.error().message;
            continue;
        }
        EXPECT_EQ(s->values().size(), defaults->values().size()) << what;
    }
    // The defaults file damaged the same way: an error naming it, or settings.
    forEachDamage(*defaultsText, longRuns() ? 1 : 13,
                  [&](const std::string& what, const std::string& t) {
                      auto s = Settings::load(t, "settings.json", std::nullopt, "");
                      if (!s) {
                          EXPECT_NE(s.error().message.find("settings.json"), std::string::npos)
                              << what << ": " << s.error().message;
                      }
                  });
}

// A damaged or hand-edited scene file: loading the scene gives an error naming the file (or,
// where the damage still makes a scene, the scene runs); the game never crashes.
TEST(BadSceneFile, DamagedAndEditedSceneFilesGiveAClearError) {
    const std::string file = "scenes/Title.json";
    auto text = readWholeFile(test::contentDir() + "/" + file);
    ASSERT_TRUE(text);
    std::vector<std::pair<std::string, std::string>> cases = {
        {"zero length", ""},
        {"NUL bytes", std::string(512, '\0')},
        {"byte-order mark", "\xEF\xBB\xBF" + *text},
        {"CRLF",
         [&] {
             std::string s;
             for (char c : *text) s += c == '\n' ? std::string("\r\n") : std::string(1, c);
             return s;
         }()},
        {"objects not a list", "{\"objects\": {}}"},
        {"rect of strings", "{\"objects\": [{\"name\": \"a\", \"rect\": [\"0\", 0, 1, 1]}]}"},
        {"rect too short", "{\"objects\": [{\"name\": \"a\", \"rect\": [0]}]}"},
        {"unknown role class",
         "{\"objects\": [{\"name\": \"a\", \"roles\": {\"NoSuchClass\": {}}}]}"},
        {"unknown member", "{\"objects\": [{\"name\": \"a\", \"colour\": 1}]}"},
        {"reference to nothing", "{\"objects\": [{\"name\": \"a\", \"button\": [{\"target\": "
                                 "\"#nothing\", \"op\": \"x\"}]}]}"},
        {"children not a list", "{\"objects\": [{\"name\": \"a\", \"children\": 5}]}"},
        {"include of a missing file", "{\"objects\": [{\"include\": \"scenes/none.json\"}]}"},
        {"include of itself", "{\"objects\": [{\"include\": \"scenes/Title.json\"}, {\"include\": "
                              "\"scenes/Title.json\"}]}"},
        {"include outside the content", "{\"objects\": [{\"include\": \"../../etc/passwd\"}]}"},
        {"deep nesting", std::string(100000, '[')},
        {"deep children",
         [] {
             std::string s = "{\"objects\": [";
             for (int i = 0; i < 150; ++i)
                 s += "{\"name\": \"n" + std::to_string(i) + "\", \"children\": [";
             for (int i = 0; i < 150; ++i) s += "]}";
             return s + "]}";
         }()},
    };
    forEachDamage(*text, longRuns() ? 1 : 97, [&](const std::string& what, const std::string& t) {
        cases.emplace_back(what, t);
    });
    // A scene file is read once per process, the first time its scene loads: a game per case.
    int refused = 0, loaded = 0;
    for (auto& [what, t] : cases) {
        OverlayContent source(test::contentDir());
        MemoryStore store;
        GameOnStore g(store, source);
        ASSERT_TRUE(g.ready()) << what;
        source.replaced[file] = t;
        json r = g.cmd("scene Title");
        ASSERT_TRUE(r.is_object()) << what;
        if (r.value("ok", false)) {
            ++loaded;
            g.cmd("advance 1");
            g.cmd("tapat 500 750");
            continue;
        }
        ++refused;
        std::string err = r.value("error", "");
        EXPECT_NE(err.find(".json"), std::string::npos) << what << ": " << err;
    }
    EXPECT_GT(refused, 10);
    EXPECT_GT(loaded, 2) << "the BOM, CRLF and harmless flips still load";
}

// A scene file that includes itself, directly or through another file, is refused at once
// with the chain's place (it used to expand until the depth limit, doubling at every level).
TEST(BadSceneFile, IncludeCyclesAreRefusedNamingTheFile) {
    OverlayContent source(test::contentDir());
    const std::string twice =
        "{\"objects\": [{\"name\": \"a\", \"include\": \"scenes/loop.json\"}, {\"name\": \"b\", "
        "\"include\": \"scenes/loop.json\"}]}";
    source.replaced["scenes/Title.json"] =
        "{\"objects\": [{\"name\": \"top\", \"include\": \"scenes/loop.json\"}]}";
    source.replaced["scenes/loop.json"] =
        "{\"objects\": [{\"name\": \"x\", \"include\": \"scenes/other.json\"}]}";
    source.replaced["scenes/other.json"] = twice;
    MemoryStore store;
    GameOnStore g(store, source);
    json r = g.cmd("scene Title");
    EXPECT_EQ(r.value("ok", true), false);
    EXPECT_EQ(r.value("error", ""),
              "scenes/other.json: a: include: scenes/loop.json includes itself");
    source.replaced["scenes/Title.json"] =
        "{\"objects\": [{\"name\": \"top\", \"include\": \"scenes/none.json\"}]}";
    r = g.cmd("scene Title");
    EXPECT_NE(r.value("error", "").find("scenes/Title.json: top: include: scenes/none.json"),
              std::string::npos)
        << r.dump();
}
