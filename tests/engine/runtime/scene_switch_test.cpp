// What a load does with the scene it replaces and with the data assets its fields read.
#include "engine/runtime/engine.h"
#include "engine/services/memory_store.h"
#include "tests/support/MapContent.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace bm;
using namespace bm::test;

namespace {

// Counts the instances freed; `table` reads the data asset it names once per content.
struct Counted : Behaviour {
    // The counts are static because the engine makes the instances itself, through the registry.
    // They carry over from test to test, so SetUp puts them back to zero.
    static int made;
    static int freed;
    static int reads;
    // Not owned, and null when nothing is to be logged. The destructor writes through it, so it
    // must be cleared before the vector it points to goes out of scope.
    static std::vector<std::string>* log;
    std::string tag;
    std::shared_ptr<const std::string> table;
    Counted() { ++made; }
    ~Counted() override {
        ++freed;
        // Runs for an Other as well, as its base destructor, so both classes are logged by tag and
        // counted once.
        if (log) log->push_back(tag);
    }
    // Reads the field through the load's cache: decodedAsset runs the function below when it holds
    // no decoded value for the name, and otherwise hands back the shared one. An error is passed
    // on as it is; the class and field in front of it are added by the caller.
    Status readTable(const json& v, LoadContext& ctx) {
        auto name = asString(v);
        if (!name) return Error{"expected an asset name"};
        auto t = ctx.decodedAsset<std::string>("Table", *name,
                                               [](const json& a) -> Expected<std::string> {
                                                   // Counted before the check, so a decode that fails
                                                   // counts as a read too.
                                                   ++reads;
                                                   if (!a.is_object() || !a.contains("word"))
                                                       return Error{"no word"};
                                                   return a["word"].get<std::string>();
                                               });
        if (!t) return t.error();
        table = *t;
        return {};
    }
    // Gives null whatever table holds; the tests look at table on the object itself.
    json tableName() const { return json(); }
};
int Counted::made = 0;
int Counted::freed = 0;
int Counted::reads = 0;
std::vector<std::string>* Counted::log = nullptr;

// A second class, so that an object has two behaviours.
struct Other : Counted {};

// Built on the first call and kept until the program ends, so the engines of all these tests can
// share it by reference.
Registry& countedRegistry() {
    static Registry r = [] {
        Registry reg;
        registerClass<Counted>(reg, "Counted")
            .custom("table", &Counted::readTable, &Counted::tableName)
            .field("tag", &Counted::tag);
        // Other gets the tag field alone; content that gave it a table would name a field this
        // class has not registered.
        registerClass<Other>(reg, "Other").field("tag", &Other::tag);
        return reg;
    }();
    return r;
}

// The engine is given the content and the store by reference and pointer, so it must end before
// them. It is declared last, and TearDown resets it first in any case.
class SceneSwitch : public ::testing::Test {
protected:
    MapContent files;
    std::unique_ptr<Content> content;
    MemoryStore store;
    std::unique_ptr<Engine> engine;

    // Fills in the files but loads nothing, so that a test can swap a scene file before it calls
    // start(). The counts in the tests rest on A having two behaviours and B one.
    void SetUp() override {
        Counted::made = 0;
        Counted::freed = 0;
        Counted::reads = 0;
        files.files["manifest.json"] =
            R"({"scenes": {"A": "a.json", "B": "b.json"}, "assets": {"Words": "words.json", "Bad": "bad.json"}})";
        files.files["settings.json"] = "{}";
        files.files["words.json"] = R"({"word": "kettle"})";
        files.files["bad.json"] = R"({"nothing": 1})";
        files.files["a.json"] =
            R"({"objects": [{"name": "x", "roles": {"Counted": {"table": "Words"}}}, {"name": "y", "roles": {"Counted": {}}}]})";
        files.files["b.json"] =
            R"({"objects": [{"name": "z", "roles": {"Counted": {"table": "Words"}}}]})";
    }
    // Can be called twice in one test, as long as the engine was reset in between: the old content
    // is freed here, and an engine still running would refer to it.
    void start() {
        auto c = Content::load(files);
        ASSERT_TRUE(c.ok()) << c.error().message;
        content = std::move(*c);
        EngineServices s;
        s.store = &store;
        engine = std::make_unique<Engine>(countedRegistry(), *content, s);
    }
    void TearDown() override { engine.reset(); }
};

// Behaviours and objects end at different times. A's two behaviours are freed inside the load of
// B, while its objects are held through the first frame and let go in the second.
TEST_F(SceneSwitch, TheReplacedSceneEndsAtOnceAndItsObjectsGoAfterTheNextFrameButOne) {
    start();
    ASSERT_TRUE(engine->loadScene("A").ok());
    ASSERT_TRUE(engine->loadScene("B").ok());
    EXPECT_EQ(Counted::freed, 2) << "A's behaviours end with the load, as before";
    EXPECT_EQ(engine->scene()->name(), "B");
    EXPECT_TRUE(engine->replacedSceneHeld());
    engine->frame(1.0 / 60);
    EXPECT_TRUE(engine->replacedSceneHeld());
    engine->frame(1.0 / 60);
    EXPECT_FALSE(engine->replacedSceneHeld());
    // Letting the objects go frees no behaviour again, and B's is still alive.
    EXPECT_EQ(Counted::freed, 2);
}

TEST_F(SceneSwitch, ALoadFreesTheSceneStillWaitingFirst) {
    start();
    ASSERT_TRUE(engine->loadScene("A").ok()); // 2 behaviours
    ASSERT_TRUE(engine->loadScene("B").ok()); // A's end, its objects wait
    EXPECT_TRUE(engine->replacedSceneHeld());
    ASSERT_TRUE(engine->loadScene("A").ok()); // B's end
    // Two from the first A and one from B; the two of the A now loaded are still alive.
    EXPECT_EQ(Counted::freed, 3);
    EXPECT_TRUE(engine->replacedSceneHeld());
    engine.reset();
    // Those last two end with the engine, which makes five.
    EXPECT_EQ(Counted::freed, 5);
}

TEST_F(SceneSwitch, ThousandsOfLoadsWithoutFramesKeepAtMostOneSceneWaiting) {
    start();
    ASSERT_TRUE(engine->loadScene("A").ok());
    // The loads go B, A, B and so on; the last, at i = 1999, is A again. No frame runs in between,
    // so waiting scenes can be let go by the loads alone.
    for (int i = 0; i < 2000; ++i) ASSERT_TRUE(engine->loadScene(i % 2 ? "A" : "B").ok());
    // 1,001 loads of A (2 behaviours each) and 1,000 of B (1 each); only the current A's live.
    EXPECT_EQ(Counted::freed, 1001 * 2 + 1000 - 2);
    EXPECT_TRUE(engine->replacedSceneHeld());
}

// The behaviours of a replaced scene end in the order the scene's own destruction frees them.
TEST_F(SceneSwitch, BehavioursEndInTheOrderOfTheScenesDestruction) {
    // Six behaviours, with two on one object, a grandchild and a second root, so that the order
    // within an object, down the tree and between roots all count.
    files.files["a.json"] = R"({"objects": [
      {"name": "p", "roles": {"Counted": {"tag": "p"}, "Other": {"tag": "p2"}}, "children": [
        {"name": "c1", "roles": {"Counted": {"tag": "c1"}}, "children": [{"name": "g", "roles": {"Counted": {"tag": "g"}}}]},
        {"name": "c2", "roles": {"Counted": {"tag": "c2"}}}]},
      {"name": "q", "roles": {"Counted": {"tag": "q"}}}]})";
    start();
    std::vector<std::string> destroyed, replaced;
    Counted::log = &destroyed;
    ASSERT_TRUE(engine->loadScene("A").ok());
    // Records the order to compare with; the test holds the two ways of ending a scene against
    // each other, not against a fixed list.
    engine.reset(); // the scene freed whole
    start();
    Counted::log = &replaced;
    ASSERT_TRUE(engine->loadScene("A").ok());
    ASSERT_TRUE(engine->loadScene("B").ok());
    // B's behaviour is freed in TearDown, when both vectors are gone, so logging has to stop here.
    Counted::log = nullptr;
    EXPECT_EQ(destroyed.size(), 6u);
    EXPECT_EQ(replaced, destroyed);
}

TEST_F(SceneSwitch, ADataAssetIsDecodedOnceForEveryLoadAndShared) {
    start();
    ASSERT_TRUE(engine->loadScene("A").ok());
    auto* x = static_cast<Counted*>(engine->scene()->findPath("/x")->behaviour("Counted"));
    ASSERT_TRUE(x->table);
    EXPECT_EQ(*x->table, "kettle");
    // Keeps the value alive after its scene has gone. Without this the memory could be used again,
    // and an equal pointer below would prove nothing.
    std::shared_ptr<const std::string> first = x->table;
    ASSERT_TRUE(engine->loadScene("B").ok());
    ASSERT_TRUE(engine->loadScene("A").ok());
    // The first x was freed by the load of B, so the object is looked up again in the new scene.
    auto* z = static_cast<Counted*>(engine->scene()->findPath("/x")->behaviour("Counted"));
    EXPECT_EQ(z->table, first) << "the same decoded value, not a copy";
    // Three loads named Words, two of A and one of B, yet it was decoded once.
    EXPECT_EQ(Counted::reads, 1);
}

// The second load has to decode again and fail with the same message, not find a half-made value
// from the first; hence two reads for two loads.
TEST_F(SceneSwitch, AFailedDecodeIsNotKeptAndFailsEveryLoad) {
    files.files["b.json"] = R"({"objects": [{"name": "z", "roles": {"Counted": {"table": "Bad"}}}]})";
    start();
    for (int i = 0; i < 2; ++i) {
        auto st = engine->loadScene("B");
        ASSERT_FALSE(st.ok());
        EXPECT_NE(st.error().message.find("Counted.table: no word"), std::string::npos)
            << st.error().message;
    }
    EXPECT_EQ(Counted::reads, 2);
}

TEST(ContentAssets, AnAssetIsReadOnceAndHandedOutInPlace) {
    MapContent files;
    files.files["manifest.json"] = R"({"assets": {"Words": "words.json"}})";
    files.files["settings.json"] = "{}";
    files.files["words.json"] = R"({"word": "kettle"})";
    auto c = Content::load(files);
    ASSERT_TRUE(c.ok()) << c.error().message;
    auto a = (*c)->asset("Words");
    ASSERT_TRUE(a.ok());
    EXPECT_EQ((**a)["word"], "kettle");
    files.files["words.json"] = R"({"word": "changed"})"; // not read again
    auto b = (*c)->asset("Words");
    ASSERT_TRUE(b.ok());
    // Compares pointers, not contents: both calls hand out the same object.
    EXPECT_EQ(*a, *b);
    EXPECT_EQ((**b)["word"], "kettle");
    auto missing = (*c)->asset("Nope");
    ASSERT_FALSE(missing.ok());
    EXPECT_NE(missing.error().message.find("no asset named 'Nope'"), std::string::npos);
}

} // namespace

TEST_F(SceneSwitch, ALoadTakesTheSceneBuiltAheadOfItAndBuildsItOnlyOnce) {
    start();
    ASSERT_TRUE(engine->loadScene("B").ok());
    ASSERT_TRUE(engine->buildAhead("A").ok());
    // One for B and two for A, which is built while B stays the current scene.
    EXPECT_EQ(Counted::made, 1 + 2);
    EXPECT_EQ(engine->scene()->name(), "B");
    ASSERT_TRUE(engine->loadScene("A").ok());
    EXPECT_EQ(Counted::made, 3) << "the load built nothing";
    EXPECT_NE(engine->scene()->findPath("/x"), nullptr);
    EXPECT_EQ(Counted::freed, 1) << "B's behaviour ended with the load";
    // The scene built ahead was used up by the load before, so this one builds A's two behaviours
    // anew: 3 + 2 = 5.
    ASSERT_TRUE(engine->loadScene("A").ok());
    EXPECT_EQ(Counted::made, 5) << "the build ahead served one load";
}

// A build ahead can be left half done. The load goes on from there instead of starting over, which
// would have made x twice and brought the count to 4.
TEST_F(SceneSwitch, ALoadFinishesABuildAheadUnderWay) {
    start();
    ASSERT_TRUE(engine->loadScene("B").ok());
    auto slice = engine->buildAheadSlice("A"); // x built, y not yet
    // A slice gives false while there is more to build, true when the scene is complete, and an
    // error if it failed.
    ASSERT_TRUE(slice.ok() && !*slice);
    EXPECT_EQ(Counted::made, 2);
    ASSERT_TRUE(engine->loadScene("A").ok());
    EXPECT_EQ(Counted::made, 3);
    EXPECT_NE(engine->scene()->findPath("/x"), nullptr);
    EXPECT_NE(engine->scene()->findPath("/y"), nullptr);
}

TEST_F(SceneSwitch, ScenesBuiltAheadAreKeptEachForItsOwnLoad) {
    start();
    ASSERT_TRUE(engine->buildAhead("A").ok());
    // Starts as a success holding false, so the loop calls at least one slice; it stops when the
    // scene is complete or when a slice fails.
    Expected<bool> done = false;
    while (done && !*done) done = engine->buildAheadSlice("B");
    ASSERT_TRUE(done.ok());
    EXPECT_EQ(Counted::made, 2 + 1);
    // Taken in the other order than they were built, to show that a load picks by name.
    ASSERT_TRUE(engine->loadScene("B").ok());
    ASSERT_TRUE(engine->loadScene("A").ok());
    EXPECT_EQ(Counted::made, 3) << "each load took its own scene";
}
