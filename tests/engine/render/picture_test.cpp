/*
 * Checks how drawn pictures get from JSON into a PictureLibrary, first on the library alone and
 * then through Content. Files are added first and resolved after, which links each use to its
 * picture and turns the shapes into the flat form the tests read. Content does this for the start
 * files on load and for a scene's own files when the scene is prepared, whole or in slices. Both
 * ways fill the same library, so the tests mix them and expect equal pictures, equal errors and
 * nothing added twice. The sources are maps in memory that the tests alter between calls.
 */
#include "engine/render/picture.h"
#include "engine/scene/content.h"
#include "tests/support/MapContent.h"

#include <gtest/gtest.h>

using namespace bm;

namespace {
// Parses, adds and resolves in that order and returns the first error met, so a test sees one
// message whichever step refused the text. The default file name is the one the expected messages
// begin with.
Status addOne(PictureLibrary& lib, const std::string& text,
              const std::string& file = "pictures/a.json") {
    auto doc = parseJson(text, file);
    if (!doc) return doc.error();
    if (auto st = lib.addFile(*doc, file); !st) return st;
    return lib.resolve();
}
} // namespace

TEST(Pictures, ReadsEveryShapeKind) {
    PictureLibrary lib;
    // One shape of each kind, in an order the indices below rely on. The picture "q" comes after
    // the "p" that uses it, which works because uses are linked only in resolve, after the whole
    // file is in.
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
    // The last two digits of the colour are its alpha: 0x80 is 128, so about 0.502 once divided by
    // 255.
    EXPECT_FLOAT_EQ(p->flat[0].fill.a, 128 / 255.0f);
    EXPECT_EQ(p->flat[1].kind, PictureShape::Kind::Circle);
    EXPECT_EQ(p->flat[1].stroke.kind, Paint::Kind::Tint);
    EXPECT_FLOAT_EQ(p->flat[1].width, 2);
    EXPECT_EQ(p->flat[2].fill.kind, Paint::Kind::Tint);
    EXPECT_FLOAT_EQ(p->flat[2].opacity, 0.5f);
    // The count is of numbers and not of points: three points make 6. The shape holds only where
    // its numbers start in the picture's shared flatPoints, so offset 5 is the y of the last
    // point, 8.
    ASSERT_EQ(p->flat[3].pointsCount, 6u);
    EXPECT_FLOAT_EQ(p->flatPoints[p->flat[3].pointsAt + 5], 8);
    // Texts share one string in the same way. Start and count are in bytes: this text takes 3 + 3
    // + 1 + 4 = 11 of them, though it shows four characters.
    EXPECT_EQ(p->flatChars.substr(p->flat[5].textAt, p->flat[5].textCount), "点心 🥟");
    EXPECT_EQ(p->flat[5].align, 0) << "left";
    EXPECT_FLOAT_EQ(p->flat[5].size, 16);
    EXPECT_EQ(p->flat[5].fill.kind, Paint::Kind::Fixed) << "a text without a fill is black";
    // The link is the address of the other picture in the same library, so comparing pointers
    // proves that the name was looked up.
    EXPECT_EQ(p->flat[6].use, lib.find("q"));
}

// Resolving a share at a time: a call links and checks, then one flattens each picture; the
// library is the same as a whole resolve's, and its generation moves with each slice.
TEST(Pictures, ResolvingInSlicesLinksFirstThenFlattensAShareACall) {
    // A chain in which a uses b and b uses c, each defined after its user, so that no picture can
    // be linked while the text is still being read in order.
    const char* text = R"({"pictures": {
      "a": {"size": [10, 10], "shapes": [{"use": "b", "box": [0, 0, 5, 5]}, {"rect": [0, 0, 1, 1], "fill": "#ff0000"}]},
      "b": {"size": [10, 10], "shapes": [{"use": "c", "box": [0, 0, 5, 5]}]},
      "c": {"size": [1, 1], "shapes": [{"text": "開", "box": [0, 0, 1, 1], "size": 1}]}}})";
    PictureLibrary whole;
    ASSERT_TRUE(addOne(whole, text));
    PictureLibrary lib;
    auto doc = parseJson(text, "pictures/a.json");
    ASSERT_TRUE(doc && lib.addFile(*doc, "pictures/a.json"));
    std::vector<std::uint64_t> generations{lib.generation()};
    int calls = 0;
    // Starting from a false value, not an error, lets the first call happen. The loop then ends on
    // an error, on true for done, or after 10 calls, so a resolve that never finishes fails the
    // count below instead of hanging.
    for (Expected<bool> r = false; r && !*r && calls < 10; ++calls) {
        r = lib.resolveSlice(1);
        ASSERT_TRUE(r) << r.error().message;
        EXPECT_NE(lib.generation(), generations.back()) << "call " << calls;
        generations.push_back(lib.generation());
    }
    // One call links all three pictures and three more flatten one each. The call that flattens
    // the last picture already answers true, so no extra call is needed to learn that the work is
    // done.
    EXPECT_EQ(calls, 1 + 3);
    for (const char* name : {"a", "b", "c"}) {
        EXPECT_TRUE(lib.find(name)->shapes.empty()) << name;
        EXPECT_EQ(lib.find(name)->flat.size(), whole.find(name)->flat.size()) << name;
    }
    // Compared with this library's own pictures: the ones in `whole` have other addresses.
    EXPECT_EQ(lib.find("a")->flat[0].use, lib.find("b"));
    EXPECT_EQ(lib.find("b")->flat[0].use, lib.find("c"));
    EXPECT_TRUE(lib.resolveSlice(1).value()) << "nothing left";

    PictureLibrary bad;
    auto badDoc = parseJson(
        R"({"pictures": {"x": {"size": [1, 1], "shapes": [{"use": "nope", "box": [0, 0, 1, 1]}]}}})",
        "pictures/x.json");
    ASSERT_TRUE(badDoc && bad.addFile(*badDoc, "pictures/x.json"));
    // The unknown name is met while linking, so the very first call fails, before a share of
    // flattening is done. Adding the file succeeded, since a name may still be defined by a file
    // added later.
    auto r = bad.resolveSlice(1);
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error().message, "pictures/x.json: x: shapes[0]: use: no picture named 'nope'");
}

// Each message leads from the outside in: file, picture, shape by its index from 0, member, then
// what was expected. A fault of the picture itself, such as its size or a circle of uses, has no
// shape index.
TEST(Pictures, BadPicturesNameTheFileThePictureAndTheMember) {
    struct Case {
        const char* pictures;
        const char* message;
    } cases[] = {
        {R"({"p": {"shapes": []}})", "pictures/a.json: p: size: missing"},
        {R"({"p": {"size": [0, 5], "shapes": []}})",
         "pictures/a.json: p: size: expected [w, h] above 0"},
        {R"({"p": {"size": [1, 1], "shapes": [{"circle": [1, 2]}]}})",
         "pictures/a.json: p: shapes[0]: circle: expected [cx, cy, r]"},
        {R"({"p": {"size": [1, 1], "shapes": [{"poly": [0, 0, 1, 1]}]}})",
         "pictures/a.json: p: shapes[0]: poly: expected [x1, y1, x2, y2, ...] with at least 3 "
         "points"},
        {R"({"p": {"size": [1, 1], "shapes": [{"rect": [0, 0, 1, 1], "circle": [0, 0, 1]}]}})",
         "pictures/a.json: p: shapes[0]: expected exactly one of rect, circle, ellipse, poly, "
         "line, text, use"},
        {R"({"p": {"size": [1, 1], "shapes": [{"line": [0, 0, 1, 1]}]}})",
         "pictures/a.json: p: shapes[0]: line: needs a stroke colour"},
        {R"({"p": {"size": [1, 1], "shapes": [{"rect": [0, 0, 1, 1], "fill": "red"}]}})",
         "pictures/a.json: p: shapes[0]: fill: expected a colour \"#rrggbb\" or \"#rrggbbaa\" or "
         "\"tint\""},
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
        // A new library for each case, because nearly all of them define "p" and a second
        // definition of a name would be an error of its own.
        PictureLibrary lib;
        auto st = addOne(lib, std::string(R"({"pictures": )") + c.pictures + "}");
        ASSERT_FALSE(st) << c.pictures;
        EXPECT_EQ(st.error().message, c.message);
    }
}

TEST(Pictures, ANameDefinedInTwoFilesIsRefusedByTheContentLoader) {
    bm::test::MapContent files;
    // The files are read in the order of this list, so the message blames b.json as the second to
    // define the name and gives a.json as the place of the first.
    files.files["manifest.json"] = R"({"scenes": {}, "pictures": ["pictures/a.json", "pictures/b.json"]})";
    files.files["settings.json"] = "{}";
    files.files["pictures/a.json"] = R"({"pictures": {"lamp": {"size": [1, 1], "shapes": []}}})";
    files.files["pictures/b.json"] = R"({"pictures": {"lamp": {"size": [2, 2], "shapes": []}}})";
    auto c = Content::load(files);
    ASSERT_FALSE(c);
    EXPECT_EQ(c.error().message,
              "pictures/b.json: lamp: the picture is defined in pictures/a.json already");

    // The same source with the clash removed: the shade in b.json now uses the lamp of a.json,
    // which shows that names are shared between files. The failed load left nothing behind that
    // hinders this one.
    files.files["pictures/b.json"] =
        R"({"pictures": {"shade": {"size": [2, 2], "shapes": [{"use": "lamp", "box": [0, 0, 1, 1]}]}}})";
    auto ok = Content::load(files);
    ASSERT_TRUE(ok) << ok.error().message;
    EXPECT_TRUE((*ok)->pictures().has("lamp"));
    EXPECT_EQ((*ok)->pictures().fileOf("shade"), "pictures/b.json");
}

// Scene picture files are read when the scene is prepared, may use the start files' pictures,
// and a file that is not there yet can be read on a later call (the page is still fetching it).
TEST(Pictures, SceneFilesAreReadWhenTheSceneIsPrepared) {
    bm::test::MapContent files;
    // Only "pictures" is read by the load. "scenePictures" lists by scene what is read later, and
    // the load succeeds below although wall.json, t.json and m.json are not in the map.
    files.files["manifest.json"] = R"({"scenes": {"Title": "t.json", "Main": "m.json"},
        "pictures": ["pictures/common.json"],
        "scenePictures": {"Title": ["pictures/title.json"], "Main": ["pictures/room.json", "pictures/wall.json"]}})";
    files.files["settings.json"] = "{}";
    files.files["pictures/common.json"] = R"({"pictures": {"frame": {"size": [1, 1], "shapes": []}}})";
    files.files["pictures/title.json"] =
        R"({"pictures": {"logo": {"size": [1, 1], "shapes": [{"use": "frame", "box": [0, 0, 1, 1]}]}}})";
    // room.json uses a picture of wall.json, listed after it.
    files.files["pictures/room.json"] =
        R"({"pictures": {"room": {"size": [1, 1], "shapes": [{"use": "brick", "box": [0, 0, 1, 1]}]}}})";
    auto c = Content::load(files);
    ASSERT_TRUE(c) << c.error().message;
    // Preparing works through a const Content and still adds to the library it hands out. Code
    // holding only a const reference must expect pictures to appear between two calls.
    const Content& content = **c;
    EXPECT_TRUE(content.pictures().has("frame"));
    EXPECT_FALSE(content.pictures().has("logo"));

    // The logo uses the frame of a start file, so the scene's pictures are linked against those
    // already in the library. Preparing one scene leaves the files of the others unread.
    ASSERT_TRUE(content.preparePictures("Title"));
    EXPECT_TRUE(content.pictures().has("logo"));
    EXPECT_FALSE(content.pictures().has("room"));

    // room.json is there and comes first in the list, yet it is not added: one missing file holds
    // back the whole scene, so no room can be seen with its brick unlinked.
    auto missing = content.preparePictures("Main");
    ASSERT_FALSE(missing);
    EXPECT_FALSE(content.pictures().has("room"))
        << "nothing of a scene is added until all its files are in";
    // The content reads through the map it was loaded from, so a file put there now is found by
    // the next call, without a new load. The map must therefore outlive the content.
    files.files["pictures/wall.json"] = R"({"pictures": {"brick": {"size": [1, 1], "shapes": []}}})";
    auto st = content.preparePictures("Main");
    ASSERT_TRUE(st) << st.error().message;
    ASSERT_NE(content.pictures().find("room"), nullptr);
    // room.json comes before wall.json, so this link can only be made after both are in.
    EXPECT_EQ(content.pictures().find("room")->flat.at(0).use, content.pictures().find("brick"));
    // The start files come first, then the scene's own in the order of the manifest.
    EXPECT_EQ(content.pictureFilesOf("Main"),
              (std::vector<std::string>{"pictures/common.json", "pictures/room.json",
                                        "pictures/wall.json"}));
}

TEST(Pictures, ABrokenSceneFileGivesTheSameErrorEachTime) {
    bm::test::MapContent files;
    files.files["manifest.json"] =
        R"({"scenes": {"Main": "m.json"}, "scenePictures": {"Main": ["pictures/room.json"]}})";
    files.files["settings.json"] = "{}";
    files.files["pictures/room.json"] =
        R"({"pictures": {"room": {"size": [1, 1], "shapes": [{"use": "none", "box": [0, 0, 1, 1]}]}}})";
    auto c = Content::load(files);
    ASSERT_TRUE(c) << c.error().message;
    const std::string want = "pictures/room.json: room: shapes[0]: use: no picture named 'none'";
    // The second round matters: had the first left "room" behind as an ordinary picture, this call
    // would complain that it is defined already and hide the real fault.
    for (int i = 0; i < 2; ++i) {
        auto st = (*c)->preparePictures("Main");
        ASSERT_FALSE(st);
        EXPECT_EQ(st.error().message, want);
    }
}

TEST(Pictures, ScenePicturesOfAnUnknownSceneAreRefused) {
    bm::test::MapContent files;
    // The list is empty, so there is no file to read or miss: the scene name alone is checked
    // against "scenes" and stops the load.
    files.files["manifest.json"] = R"({"scenes": {"Main": "m.json"}, "scenePictures": {"Mian": []}})";
    files.files["settings.json"] = "{}";
    auto c = Content::load(files);
    ASSERT_FALSE(c);
    EXPECT_EQ(c.error().message,
              "manifest.json: scenePictures.Mian: no scene of that name in \"scenes\"");
}

TEST(Pictures, EveryAdditionChangesTheGenerationEvenOneThatStopsHalfway) {
    PictureLibrary a, b;
    // Even an empty library has a generation other than 0, so 0 never equals that of a new one.
    EXPECT_NE(a.generation(), 0u);
    EXPECT_NE(a.generation(), b.generation()) << "two libraries never share one";
    auto before = a.generation();
    ASSERT_TRUE(addOne(a, R"({"pictures": {"p": {"size": [1, 1], "shapes": []}}})"));
    EXPECT_NE(a.generation(), before);
    before = a.generation();
    // "r" has a width of 0 and is refused after "q" has been accepted. addFile does not take "q"
    // out again, so the library has changed although the call failed, and anything that compares
    // generations has to notice.
    auto doc = parseJson(
        R"({"pictures": {"q": {"size": [1, 1], "shapes": []}, "r": {"size": [0, 1], "shapes": []}}})",
        "pictures/b.json");
    ASSERT_TRUE(doc);
    EXPECT_FALSE(a.addFile(*doc, "pictures/b.json"));
    EXPECT_NE(a.generation(), before) << "q went in before r stopped the file";
}

namespace {
// Content whose Main scene has two picture files, one using the other's picture.
void twoPictureFiles(bm::test::MapContent& files) {
    // Five pictures in all: the frame comes in with the load, and the scene adds three from
    // room.json and one from wall.json. The room uses one picture of a later file and one of a
    // start file, so both kinds of link are covered.
    files.files["manifest.json"] =
        R"({"scenes": {"Main": "m.json"}, "pictures": ["pictures/common.json"],
        "scenePictures": {"Main": ["pictures/room.json", "pictures/wall.json"]}})";
    files.files["settings.json"] = "{}";
    files.files["pictures/common.json"] = R"({"pictures": {"frame": {"size": [1, 1], "shapes": []}}})";
    files.files["pictures/room.json"] = R"({"pictures": {
        "room": {"size": [2, 1], "shapes": [{"use": "brick", "box": [0, 0, 1, 1]}, {"use": "frame", "box": [1, 0, 1, 1]}]},
        "door": {"size": [1, 2], "shapes": [{"rect": [0, 0, 1, 2], "fill": "#ff0000"}]},
        "sign": {"size": [3, 1], "shapes": [{"text": "開店", "box": [0, 0, 3, 1], "size": 12}]}}})";
    files.files["pictures/wall.json"] =
        R"({"pictures": {"brick": {"size": [1, 1], "shapes": [{"circle": [0, 0, 1]}]}}})";
}
// Reads the scene's pictures in slices of `bytes`; answers how many calls it took.
int sliced(const Content& c, const std::string& scene, std::size_t bytes) {
    // An error ends the count as well as the answer true, after a failure has been recorded. The
    // limit of 1000 turns slices that make no progress into a failed test with the answer 0.
    for (int calls = 1; calls < 1000; ++calls) {
        auto r = c.preparePicturesSlice(scene, bytes);
        EXPECT_TRUE(r) << r.error().message;
        if (!r || *r) return calls;
    }
    ADD_FAILURE() << "the slices never end";
    return 0;
}
} // namespace

// Read a slice at a time, the library is the one a whole read makes, with uses linked across
// files; small slices take a call per picture, a large one a single call.
TEST(Pictures, SlicesMakeTheSameLibraryAsAWholeRead) {
    bm::test::MapContent files;
    twoPictureFiles(files);
    auto whole = Content::load(files);
    ASSERT_TRUE(whole);
    ASSERT_TRUE((*whole)->preparePictures("Main"));
    // One byte is less than any picture takes, so it forces the smallest step, while npos sets no
    // limit in practice. For 100 the number of calls is left open and only the result is compared.
    for (std::size_t bytes : {std::size_t{1}, std::size_t{100}, std::string::npos}) {
        // A new content for each size, since one that has been read has nothing left to slice.
        auto c = Content::load(files);
        ASSERT_TRUE(c);
        int calls = sliced(**c, "Main", bytes);
        if (bytes == 1) {
            // Four pictures belong to the scene: room, door, sign and brick. The frame is not
            // counted because the load has read it already, so the calls are 4 for reading and 1
            // for flattening, 5 in all.
            EXPECT_EQ(calls, 4 + 1)
                << "one call per picture (the last links them), then flattening";
        } else if (bytes == std::string::npos) {
            EXPECT_EQ(calls, 1);
        }
        const PictureLibrary& a = (*whole)->pictures();
        const PictureLibrary& b = (*c)->pictures();
        EXPECT_EQ(b.size(), a.size());
        for (const char* name : {"frame", "room", "door", "sign", "brick"}) {
            // Stops the test before the lines below would follow a null pointer.
            ASSERT_NE(b.find(name), nullptr) << name;
            EXPECT_EQ(b.find(name)->flat.size(), a.find(name)->flat.size()) << name;
            EXPECT_EQ(b.fileOf(name), a.fileOf(name)) << name;
        }
        // Links are checked inside the sliced library, as each library holds pictures of its own
        // and their addresses differ.
        EXPECT_EQ(b.find("room")->flat[0].use, b.find("brick"));
        EXPECT_EQ(b.find("room")->flat[1].use, b.find("frame"));
        const Picture* sign = b.find("sign");
        EXPECT_EQ(sign->flatChars.substr(sign->flat[0].textAt, sign->flat[0].textCount), "開店");
        // Once read, a whole read finds nothing left to add (no picture defined twice).
        auto again = (*c)->preparePictures("Main");
        EXPECT_TRUE(again) << again.error().message;
    }
}

// A whole read asked for in the middle of a sliced one (the player tapped into the scene
// before its idle reading was done) finishes it instead of adding its pictures twice.
TEST(Pictures, AWholeReadFinishesTheSlicesUnderWay) {
    bm::test::MapContent files;
    twoPictureFiles(files);
    auto c = Content::load(files);
    ASSERT_TRUE(c);
    // A slice of one byte leaves the scene half read: the answer is false, and "brick" in the
    // second file has not been reached.
    auto first = (*c)->preparePicturesSlice("Main", 1);
    ASSERT_TRUE(first);
    EXPECT_FALSE(*first);
    EXPECT_FALSE((*c)->pictures().has("brick"));
    // The whole read has to take up the state the slice left. Starting over would define the
    // pictures already added a second time and fail.
    auto st = (*c)->preparePictures("Main");
    ASSERT_TRUE(st) << st.error().message;
    ASSERT_NE((*c)->pictures().find("room"), nullptr);
    EXPECT_EQ((*c)->pictures().find("room")->flat[0].use, (*c)->pictures().find("brick"));
    // The other way round: slices asked for after the whole read answer true on the first call.
    auto after = (*c)->preparePicturesSlice("Main", 1);
    ASSERT_TRUE(after);
    EXPECT_TRUE(*after) << "nothing is left to read";
}

// Nothing is added while a file is missing, and faults give the whole read's errors: a
// broken text names its place, a broken picture its member, a file of another shape is read
// whole; each time the same.
TEST(Pictures, SlicesWaitForMissingFilesAndGiveTheWholeReadsErrors) {
    bm::test::MapContent files;
    twoPictureFiles(files);
    files.files.erase("pictures/wall.json");
    {
        auto c = Content::load(files);
        ASSERT_TRUE(c);
        // wall.json is second in the list, and one byte would not get past room.json. The error
        // still comes at once, so all the files are looked for before the first picture is added.
        auto r = (*c)->preparePicturesSlice("Main", 1);
        ASSERT_FALSE(r);
        EXPECT_EQ(r.error().message, "pictures/wall.json: no such file");
        EXPECT_FALSE((*c)->pictures().has("room"))
            << "nothing of a scene is added until all its files are in";
        // The content that just failed is used again: a missing file is not remembered as a
        // lasting fault.
        files.files["pictures/wall.json"] = R"({"pictures": {"brick": {"size": [1, 1], "shapes": []}}})";
        EXPECT_GT(sliced(**c, "Main", 1), 1);
        EXPECT_TRUE((*c)->pictures().has("brick"));
    }
    // In order: a colour that is none, a list left open, a word that is no JSON value, another
    // member before "pictures" together with a width of 0, one name twice in a file, and an array
    // where an object is expected.
    const std::vector<std::string> broken = {
        R"({"pictures": {"brick": {"size": [1, 1], "shapes": [{"circle": [0, 0, 1], "fill": "#zz"}]}}})",
        R"({"pictures": {"brick": {"size": [1, 1], "shapes": [}}})",
        R"({"pictures": {"brick": {"size": [1, 1], "shapes": [tru]}}})",
        R"({"note": "x", "pictures": {"brick": {"size": [0, 1], "shapes": []}}})",
        R"({"pictures": {"brick": {"size": [1, 1], "shapes": []}, "brick": {"size": [1, 1], "shapes": []}}})",
        R"([1, 2])"};
    for (const std::string& text : broken) {
        files.files["pictures/wall.json"] = text;
        // The whole read decides what is right for each text, so no messages are spelled out here.
        // Each way gets its own content, or one would find the state of the other.
        auto whole = Content::load(files);
        ASSERT_TRUE(whole);
        auto want = (*whole)->preparePictures("Main");
        auto c = Content::load(files);
        ASSERT_TRUE(c);
        Expected<bool> r = false;
        // The fault may lie several slices in, as the pictures of room.json come first. The loop
        // therefore goes on until an error or the end, with 100 calls as the limit.
        for (int i = 0; i < 100 && r && !*r; ++i) r = (*c)->preparePicturesSlice("Main", 1);
        // Where the whole read accepts a text, the slices only have to accept it too, and there is
        // no message to compare.
        if (want) {
            ASSERT_TRUE(r) << text << ": " << r.error().message;
            continue;
        }
        ASSERT_FALSE(r) << text;
        EXPECT_EQ(r.error().message, want.error().message) << text;
        // Calling again after the failure must not go on past the broken place or answer true.
        auto again = (*c)->preparePicturesSlice("Main", 1);
        ASSERT_FALSE(again);
        EXPECT_EQ(again.error().message, want.error().message) << "the same error each time";
    }
}

// The scene's files parsed ahead, a file or more per call, give sceneNodes the nodes a
// direct read gives; a missing include is left for sceneNodes to report.
TEST(Pictures, SceneFilesParsedAheadGiveTheSameNodes) {
    bm::test::MapContent files;
    files.files["manifest.json"] = R"({"scenes": {"Main": "m.json"}})";
    files.files["settings.json"] = "{}";
    // c.json is included from two places, by m.json and by a.json, and a.json is itself found only
    // by reading m.json. The files to parse thus become known step by step.
    files.files["m.json"] = R"({"objects": [{"name": "a", "include": "a.json"}, {"name": "b",
        "children": [{"name": "c", "include": "c.json"}]}]})";
    files.files["a.json"] = R"([{"name": "a1", "include": "c.json"}, {"name": "a2"}])";
    files.files["c.json"] = R"({"objects": [{"name": "c1"}]})";
    auto direct = Content::load(files);
    ASSERT_TRUE(direct);
    auto want = (*direct)->sceneNodes("Main");
    ASSERT_TRUE(want);
    auto c = Content::load(files);
    ASSERT_TRUE(c);
    int calls = 0;
    for (Expected<bool> r = false; r && !*r && calls < 10; ++calls) {
        r = (*c)->parseSceneFilesSlice("Main", 1);
        ASSERT_TRUE(r);
    }
    // The files are m.json, a.json and c.json. The second include of c.json costs no call of its
    // own, so 3 + 1 = 4.
    EXPECT_EQ(calls, 4) << "one call per file, then one that finds nothing left";
    // Read ahead: a file included once could go now and the nodes would still come.
    const std::string a = files.files["a.json"];
    // With its text gone, the nodes of a.json can only come from what was parsed ahead. Without
    // this step the test would also pass if sceneNodes read everything anew.
    files.files.erase("a.json");
    auto got = (*c)->sceneNodes("Main");
    ASSERT_TRUE(got) << got.error().message;
    // Compares the nodes themselves and not the pointers to them, as the two contents hold
    // separate ones.
    EXPECT_EQ(**got, **want);
    // Put back so that c.json is the only file absent in the second half.
    files.files["a.json"] = a;

    files.files.erase("c.json");
    auto missing = Content::load(files);
    ASSERT_TRUE(missing);
    // Each slice has to succeed although c.json cannot be read. Parsing ahead skips it, and the
    // error is raised by sceneNodes below, with the file's name in it.
    for (int i = 0; i < 10; ++i) {
        auto r = (*missing)->parseSceneFilesSlice("Main", 1);
        ASSERT_TRUE(r);
        if (*r) break;
    }
    auto nodes = (*missing)->sceneNodes("Main");
    ASSERT_FALSE(nodes);
    EXPECT_NE(nodes.error().message.find("c.json"), std::string::npos) << nodes.error().message;
}

// Files handed to the load already parsed are taken instead of read: the load needs no text
// of theirs, and a file it was not given is read as before.
TEST(Pictures, FilesParsedBeforeTheLoadAreTaken) {
    bm::test::MapContent files;
    twoPictureFiles(files);
    std::map<std::string, json> parsed;
    // Start files and a scene file are mixed on purpose: the first two are needed by the load
    // itself, and room.json only when the scene is prepared. settings.json and wall.json stay in
    // the map to be read as text.
    for (const char* f : {"manifest.json", "pictures/common.json", "pictures/room.json"}) {
        auto doc = parseJson(files.files[f], f);
        ASSERT_TRUE(doc);
        parsed[f] = *doc;
        // Erased once it is parsed, so a load that ignored the parsed copy would fail for want of
        // the file.
        files.files.erase(f);
    }
    auto c = Content::load(files, std::move(parsed));
    ASSERT_TRUE(c) << c.error().message;
    EXPECT_TRUE((*c)->pictures().has("frame"));
    auto st = (*c)->preparePictures("Main");
    ASSERT_TRUE(st) << st.error().message;
    // The room came in parsed and the brick as text, and they are linked all the same.
    EXPECT_EQ((*c)->pictures().find("room")->flat[0].use, (*c)->pictures().find("brick"));
    // Without them the same source cannot be read.
    auto missing = Content::load(files);
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.error().message, "manifest.json: no such file");
}
