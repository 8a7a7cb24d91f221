#include "tools/report-receiver/StaticFiles.h"

#include <gtest/gtest.h>

#include <fstream>
#include <unistd.h>

using namespace bm::receiver;
namespace fs = std::filesystem;

namespace {
struct Site {
    Site() {
        base = fs::temp_directory_path() / ("bm-site-" + std::to_string(::getpid()));
        fs::remove_all(base);
        fs::create_directories(base / "www" / "assets");
        std::ofstream(base / "www" / "index.html") << "<h1>hi</h1>";
        std::ofstream(base / "www" / "assets" / "app.wasm") << "wasm";
        std::ofstream(base / "secret.txt") << "secret";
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
    const Case cases[] = {{"/", "index.html"},         {"/index.html", "index.html"},
                          {"/assets/app.wasm", "assets/app.wasm"}, {"/assets/", nullptr},
                          {"/../secret.txt", nullptr}, {"/assets/../../secret.txt", nullptr},
                          {"/link.txt", nullptr},      {"/missing.js", nullptr},
                          {"relative", nullptr},       {"/a\\..\\secret.txt", nullptr}};
    for (auto& c : cases) {
        auto r = files->resolve(c.path);
        if (c.file) {
            ASSERT_TRUE(r) << c.path;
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
    const Case cases[] = {{"a.html", "text/html; charset=utf-8"}, {"a.JS", "text/javascript; charset=utf-8"},
                          {"a.wasm", "application/wasm"},        {"a.css", "text/css; charset=utf-8"},
                          {"a.json", "application/json"},        {"a.png", "image/png"},
                          {"a.bin", "application/octet-stream"}, {"noext", "application/octet-stream"}};
    for (auto& c : cases) EXPECT_EQ(contentTypeFor(c.file), c.type) << c.file;
}
