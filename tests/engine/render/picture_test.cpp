#include "engine/render/picture.h"
#include "engine/scene/content.h"
#include "tests/support/MapContent.h"

#include <gtest/gtest.h>

using namespace bm;

namespace {
Status addOne(PictureLibrary& lib, const std::string& text, const std::string& file = "pictures/a.json") {
    auto doc = parseJson(text, file);
    if (!doc) return doc.error();
    if (auto st = lib.addFile(*doc, file); !st) return st;
    return lib.resolve();
}
} // namespace

TEST(Pictures, ReadsEveryShapeKind) {
    PictureLibrary lib;
    ASSERT_TRUE(addOne(lib, R"({"pictures": {"p": {"size": [100, 50], "shapes": [
        {"rect": [0, 0, 100, 50], "radius": 8, "fill": "#ff000080"},
        {"circle": [10, 10, 5], "stroke": "tint", "width": 2},
        {"ellipse": [50, 25, 20, 10], "fill": "tint", "opacity": 0.5},
        {"poly": [0, 0, 10, 0, 5, 8], "fill": "#00ff00"},
        {"line": [0, 0, 10, 10, 20, 0], "stroke": "#000000"},
        {"text": "点心 🥟", "box": [0, 0, 100, 20], "size": 16, "align": "left"},
        {"use": "q", "box": [0, 0, 10, 10]}]},
      "q": {"size": [1, 1], "shapes": []}}})"));
    const Picture* p = lib.find("p");
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->shapes.empty()) << "only the compact shapes are kept once resolved";
    ASSERT_EQ(p->flat.size(), 7u);
    EXPECT_EQ(p->flat[0].kind, PictureShape::Kind::Rect);
    EXPECT_FLOAT_EQ(p->flat[0].radius, 8);
    EXPECT_FLOAT_EQ(p->flat[0].fill.a, 128 / 255.0f);
    EXPECT_EQ(p->flat[1].kind, PictureShape::Kind::Circle);
    EXPECT_EQ(p->flat[1].stroke.kind, Paint::Kind::Tint);
    EXPECT_FLOAT_EQ(p->flat[1].width, 2);
    EXPECT_EQ(p->flat[2].fill.kind, Paint::Kind::Tint);
    EXPECT_FLOAT_EQ(p->flat[2].opacity, 0.5f);
    ASSERT_EQ(p->flat[3].pointsCount, 6u);
    EXPECT_FLOAT_EQ(p->flatPoints[p->flat[3].pointsAt + 5], 8);
    EXPECT_EQ(p->flatChars.substr(p->flat[5].textAt, p->flat[5].textCount), "点心 🥟");
    EXPECT_EQ(p->flat[5].align, 0) << "left";
    EXPECT_FLOAT_EQ(p->flat[5].size, 16);
    EXPECT_EQ(p->flat[5].fill.kind, Paint::Kind::Fixed) << "a text without a fill is black";
    EXPECT_EQ(p->flat[6].use, lib.find("q"));
}

TEST(Pictures, BadPicturesNameTheFileThePictureAndTheMember) {
    struct Case {
        const char* pictures;
        const char* message;
    } cases[] = {
        {R"({"p": {"shapes": []}})", "pictures/a.json: p: size: missing"},
        {R"({"p": {"size": [0, 5], "shapes": []}})", "pictures/a.json: p: size: expected [w, h] above 0"},
        {R"({"p": {"size": [1, 1], "shapes": [{"circle": [1, 2]}]}})",
         "pictures/a.json: p: shapes[0]: circle: expected [cx, cy, r]"},
        {R"({"p": {"size": [1, 1], "shapes": [{"poly": [0, 0, 1, 1]}]}})",
         "pictures/a.json: p: shapes[0]: poly: expected [x1, y1, x2, y2, ...] with at least 3 points"},
        {R"({"p": {"size": [1, 1], "shapes": [{"rect": [0, 0, 1, 1], "circle": [0, 0, 1]}]}})",
         "pictures/a.json: p: shapes[0]: expected exactly one of rect, circle, ellipse, poly, line, text, use"},
        {R"({"p": {"size": [1, 1], "shapes": [{"line": [0, 0, 1, 1]}]}})",
         "pictures/a.json: p: shapes[0]: line: needs a stroke colour"},
        {R"({"p": {"size": [1, 1], "shapes": [{"rect": [0, 0, 1, 1], "fill": "red"}]}})",
         "pictures/a.json: p: shapes[0]: fill: expected a colour \"#rrggbb\" or \"#rrggbbaa\" or \"tint\""},
        {R"({"p": {"size": [1, 1], "shapes": [{"rect": [0, 0, 1, 1], "opacity": 2}]}})",
         "pictures/a.json: p: shapes[0]: opacity: expected a number from 0 to 1"},
        {R"({"p": {"size": [1, 1], "shapes": [{"rect": [0, 0, 1, 1], "colour": "#000000"}]}})",
         "pictures/a.json: p: shapes[0]: unknown member 'colour'"},
        {R"({"p": {"size": [1, 1], "shapes": [{"text": "x"}]}})",
         "pictures/a.json: p: shapes[0]: text: needs \"box\": [x, y, w, h]"},
        {R"({"p": {"size": [1, 1], "shapes": [{"use": "nothing", "box": [0, 0, 1, 1]}]}})",
         "pictures/a.json: p: shapes[0]: use: no picture named 'nothing'"},
        {R"({"p": {"size": [1, 1], "shapes": [{"use": "q", "box": [0, 0, 1, 1]}]},
             "q": {"size": [1, 1], "shapes": [{"use": "p", "box": [0, 0, 1, 1]}]}})",
         "pictures/a.json: p: use: the picture uses itself"},
    };
    for (const Case& c : cases) {
        PictureLibrary lib;
        auto st = addOne(lib, std::string(R"({"pictures": )") + c.pictures + "}");
        ASSERT_FALSE(st) << c.pictures;
        EXPECT_EQ(st.error().message, c.message);
    }
}

TEST(Pictures, ANameDefinedInTwoFilesIsRefusedByTheContentLoader) {
    bm::test::MapContent files;
    files.files["manifest.json"] = R"({"scenes": {}, "pictures": ["pictures/a.json", "pictures/b.json"]})";
    files.files["settings.json"] = "{}";
    files.files["pictures/a.json"] = R"({"pictures": {"lamp": {"size": [1, 1], "shapes": []}}})";
    files.files["pictures/b.json"] = R"({"pictures": {"lamp": {"size": [2, 2], "shapes": []}}})";
    auto c = Content::load(files);
    ASSERT_FALSE(c);
    EXPECT_EQ(c.error().message, "pictures/b.json: lamp: the picture is defined in pictures/a.json already");

    files.files["pictures/b.json"] = R"({"pictures": {"shade": {"size": [2, 2], "shapes": [{"use": "lamp", "box": [0, 0, 1, 1]}]}}})";
    auto ok = Content::load(files);
    ASSERT_TRUE(ok) << ok.error().message;
    EXPECT_TRUE((*ok)->pictures().has("lamp"));
    EXPECT_EQ((*ok)->pictures().fileOf("shade"), "pictures/b.json");
}

// Scene picture files are read when the scene is prepared, may use the start files' pictures,
// and a file that is not there yet can be read on a later call (the page is still fetching it).
TEST(Pictures, SceneFilesAreReadWhenTheSceneIsPrepared) {
    bm::test::MapContent files;
    files.files["manifest.json"] = R"({"scenes": {"Title": "t.json", "Main": "m.json"},
        "pictures": ["pictures/common.json"],
        "scenePictures": {"Title": ["pictures/title.json"], "Main": ["pictures/room.json", "pictures/wall.json"]}})";
    files.files["settings.json"] = "{}";
    files.files["pictures/common.json"] = R"({"pictures": {"frame": {"size": [1, 1], "shapes": []}}})";
    files.files["pictures/title.json"] = R"({"pictures": {"logo": {"size": [1, 1], "shapes": [{"use": "frame", "box": [0, 0, 1, 1]}]}}})";
    // room.json uses a picture of wall.json, listed after it.
    files.files["pictures/room.json"] = R"({"pictures": {"room": {"size": [1, 1], "shapes": [{"use": "brick", "box": [0, 0, 1, 1]}]}}})";
    auto c = Content::load(files);
    ASSERT_TRUE(c) << c.error().message;
    const Content& content = **c;
    EXPECT_TRUE(content.pictures().has("frame"));
    EXPECT_FALSE(content.pictures().has("logo"));

    ASSERT_TRUE(content.preparePictures("Title"));
    EXPECT_TRUE(content.pictures().has("logo"));
    EXPECT_FALSE(content.pictures().has("room"));

    auto missing = content.preparePictures("Main");
    ASSERT_FALSE(missing);
    EXPECT_FALSE(content.pictures().has("room")) << "nothing of a scene is added until all its files are in";
    files.files["pictures/wall.json"] = R"({"pictures": {"brick": {"size": [1, 1], "shapes": []}}})";
    auto st = content.preparePictures("Main");
    ASSERT_TRUE(st) << st.error().message;
    ASSERT_NE(content.pictures().find("room"), nullptr);
    EXPECT_EQ(content.pictures().find("room")->flat.at(0).use, content.pictures().find("brick"));
    EXPECT_EQ(content.pictureFilesOf("Main"),
              (std::vector<std::string>{"pictures/common.json", "pictures/room.json", "pictures/wall.json"}));
}

TEST(Pictures, ABrokenSceneFileGivesTheSameErrorEachTime) {
    bm::test::MapContent files;
    files.files["manifest.json"] = R"({"scenes": {"Main": "m.json"}, "scenePictures": {"Main": ["pictures/room.json"]}})";
    files.files["settings.json"] = "{}";
    files.files["pictures/room.json"] = R"({"pictures": {"room": {"size": [1, 1], "shapes": [{"use": "none", "box": [0, 0, 1, 1]}]}}})";
    auto c = Content::load(files);
    ASSERT_TRUE(c) << c.error().message;
    const std::string want = "pictures/room.json: room: shapes[0]: use: no picture named 'none'";
    for (int i = 0; i < 2; ++i) {
        auto st = (*c)->preparePictures("Main");
        ASSERT_FALSE(st);
        EXPECT_EQ(st.error().message, want);
    }
}

TEST(Pictures, ScenePicturesOfAnUnknownSceneAreRefused) {
    bm::test::MapContent files;
    files.files["manifest.json"] = R"({"scenes": {"Main": "m.json"}, "scenePictures": {"Mian": []}})";
    files.files["settings.json"] = "{}";
    auto c = Content::load(files);
    ASSERT_FALSE(c);
    EXPECT_EQ(c.error().message, "manifest.json: scenePictures.Mian: no scene of that name in \"scenes\"");
}

TEST(Pictures, EveryAdditionChangesTheGenerationEvenOneThatStopsHalfway) {
    PictureLibrary a, b;
    EXPECT_NE(a.generation(), 0u);
    EXPECT_NE(a.generation(), b.generation()) << "two libraries never share one";
    auto before = a.generation();
    ASSERT_TRUE(addOne(a, R"({"pictures": {"p": {"size": [1, 1], "shapes": []}}})"));
    EXPECT_NE(a.generation(), before);
    before = a.generation();
    auto doc = parseJson(R"({"pictures": {"q": {"size": [1, 1], "shapes": []}, "r": {"size": [0, 1], "shapes": []}}})",
                         "pictures/b.json");
    ASSERT_TRUE(doc);
    EXPECT_FALSE(a.addFile(*doc, "pictures/b.json"));
    EXPECT_NE(a.generation(), before) << "q went in before r stopped the file";
}
