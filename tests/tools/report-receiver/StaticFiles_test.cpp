/*
 * Checks how a request path becomes a file in the served folder, and which content type, cache
 * rule, coding and entity tag go with a file. Only the path test touches the disk, on a small tree
 * that Site builds and removes; the others pass tables of cases to plain functions. A failing row
 * prints its input, so a new rule is best added as a row.
 */
#include "tools/report-receiver/StaticFiles.h"

#include <gtest/gtest.h>

#include <fstream>
#include <unistd.h>

using namespace bm::receiver;
namespace fs = std::filesystem;

namespace {
// secret.txt lies beside www, not in it, so a path that reaches it has left the served folder.
struct Site {
    Site() {
        base = fs::temp_directory_path() / ("bm-site-" + std::to_string(::getpid()));
        // Clears what an earlier run with the same process id left; create_symlink would throw if
        // the link were still there.
        fs::remove_all(base);
        fs::create_directories(base / "www" / "assets");
        std::ofstream(base / "www" / "index.html") << "<h1>hi</h1>";
        std::ofstream(base / "www" / "assets" / "app.wasm") << "wasm";
        std::ofstream(base / "secret.txt") << "secret";
        // The link sits inside www but its target does not, so checking the path's text alone
        // would let it through.
        fs::create_symlink(base / "secret.txt", base / "www" / "link.txt");
    }
    ~Site() { fs::remove_all(base); }
    fs::path base;
};
} // namespace

TEST(StaticFiles, ResolvesFilesInsideTheFolderOnly) {
    Site site;
    auto files = StaticFiles::open((site.base / "www").string());
    ASSERT_TRUE(files);
    struct Case {
        const char* path;
        const char* file; // relative to www, or null for none
    };
    // A folder without an index file gives nothing, as does a path with no leading slash or with a
    // backslash.
    const Case cases[] = {{"/", "index.html"},
                          {"/index.html", "index.html"},
                          {"/assets/app.wasm", "assets/app.wasm"},
                          {"/assets/", nullptr},
                          {"/../secret.txt", nullptr},
                          {"/assets/../../secret.txt", nullptr},
                          {"/link.txt", nullptr},
                          {"/missing.js", nullptr},
                          {"relative", nullptr},
                          {"/a\\..\\secret.txt", nullptr}};
    for (auto& c : cases) {
        auto r = files->resolve(c.path);
        if (c.file) {
            ASSERT_TRUE(r) << c.path;
            // Compared in canonical form, since the temporary folder may itself be reached through
            // a link.
            EXPECT_EQ(*r, fs::canonical(site.base / "www" / c.file)) << c.path;
        } else {
            EXPECT_FALSE(r) << c.path;
        }
    }
    EXPECT_FALSE(StaticFiles::open((site.base / "nope").string()));
}

TEST(StaticFiles, ContentTypesByExtension) {
    struct Case {
        const char* file;
        const char* type;
    };
    // The extension's case does not matter, and an unknown or absent one falls back to plain
    // bytes.
    const Case cases[] = {
        {"a.html", "text/html; charset=utf-8"}, {"a.JS", "text/javascript; charset=utf-8"},
        {"a.wasm", "application/wasm"},         {"a.css", "text/css; charset=utf-8"},
        {"a.json", "application/json"},         {"a.png", "image/png"},
        {"a.bin", "application/octet-stream"},  {"noext", "application/octet-stream"}};
    for (auto& c : cases) EXPECT_EQ(contentTypeFor(c.file), c.type) << c.file;
}

TEST(StaticFiles, HashedNamesAreCachedForGood) {
    struct Case {
        const char* name;
        bool hashed;
    };
    // The hash must stand between a name and an extension and have at least eight lower-case hex
    // digits: deadbeef passes, 3f9a2c1 does not.
    const Case cases[] = {
        {"app.3f9a2c1b7d.js", true},
        {"content-title.0123456789abcdef.json", true},
        {"brackenmoor.deadbeef.wasm", true},
        {"app.3f9a2c1.js", false},    // seven digits: too short to be a hash
        {"app.3F9A2C1B7D.js", false}, // upper case is not the build's form
        {"app.3f9a2c1b7g.js", false}, // not hexadecimal
        {"app.js", false},
        {"index.html", false},
        {"3f9a2c1b7d.js", false},  // a hash with no name before it
        {"app.3f9a2c1b7d", false}, // no extension after it
        {"app.3f9a2c1b7d.", false},
        {"sw.js", false},
        {"manifest.webmanifest", false},
    };
    for (auto& c : cases) {
        EXPECT_EQ(isHashedName(c.name), c.hashed) << c.name;
        // 31536000 seconds are 365 days. no-cache still lets a browser keep the file, but it must
        // ask before using it again.
        EXPECT_STREQ(cacheControlFor(c.name), c.hashed ? "public, max-age=31536000, immutable" : "no-cache")
            << c.name;
    }
}

TEST(StaticFiles, ChoosesTheCodingTheClientTakesAndTheFolderHas) {
    struct Case {
        const char* accept;
        bool br, gz;
        Encoding want;
    };
    // The higher weight wins, and Brotli wins a tie. A weight of 0 or an unreadable one rules a
    // coding out, and * stands for those not named: in "gzip;q=0, *" it allows br but not gzip. A
    // coding the folder lacks is passed over, so "br" with only a gzip file gives Identity.
    const Case cases[] = {
        {"gzip, deflate, br", true, true, Encoding::Brotli},
        {"gzip, deflate, br", false, true, Encoding::Gzip},
        {"gzip, deflate, br", true, false, Encoding::Brotli},
        {"gzip, deflate, br", false, false, Encoding::Identity},
        {"gzip", true, true, Encoding::Gzip},
        {"br", false, true, Encoding::Identity},
        {"BR", true, true, Encoding::Brotli},
        {"br;q=0", true, true, Encoding::Identity},
        {"br;q=0, gzip;q=0.001", true, true, Encoding::Gzip},
        {"br;q=0.2, gzip;q=0.8", true, true, Encoding::Gzip},
        {"br;q=0.8, gzip;q=0.2", true, true, Encoding::Brotli},
        {"*", true, true, Encoding::Brotli},
        {"*;q=0", true, true, Encoding::Identity},
        {"gzip;q=0, *", true, true, Encoding::Brotli},
        {"br;q=zz", true, true, Encoding::Identity},
        {"x-gzip", false, true, Encoding::Gzip},
        {"", true, true, Encoding::Identity},
        {"identity", true, true, Encoding::Identity},
    };
    for (auto& c : cases)
        EXPECT_EQ(chooseEncoding(c.accept, c.br, c.gz), c.want) << c.accept << c.br << c.gz;
}

TEST(StaticFiles, EntityTagsAreStrongAndMatchedByValue) {
    // The two numbers are written in hex: 1234 is 4d2 and 5678 is 162e. A coding adds a suffix
    // because its bytes differ, and a strong tag stands for exact bytes.
    std::string tag = entityTag(1234, 5678, Encoding::Identity);
    EXPECT_EQ(tag, "\"4d2-162e\"");
    EXPECT_EQ(entityTag(1234, 5678, Encoding::Brotli), "\"4d2-162e-br\"");
    EXPECT_NE(entityTag(1234, 5679, Encoding::Identity), tag);
    EXPECT_NE(entityTag(1235, 5678, Encoding::Identity), tag);
    struct Case {
        const char* header;
        bool hit;
    };
    // A W/ prefix is ignored and a list is searched entry by entry, but the whole quoted tag must
    // match: neither a shorter one nor one without quotes counts.
    const Case cases[] = {{"\"4d2-162e\"", true},
                          {"W/\"4d2-162e\"", true},
                          {" \"x\" , \"4d2-162e\" ", true},
                          {"*", true},
                          {"\"4d2-162e-br\"", false},
                          {"\"4d2-162\"", false},
                          {"", false},
                          {"4d2-162e", false}};
    for (auto& c : cases) EXPECT_EQ(noneMatchHits(c.header, tag), c.hit) << c.header;
}
