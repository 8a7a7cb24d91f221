/*
 * Checks that item copies and zoom views come out of the catalog correctly, and that catalog JSON
 * is read strictly. The ItemCreate tests load SampleScene in a TestGame and then ask the engine
 * for its factory, while the ItemDataBase tests need no game: they hand parsed JSON straight to
 * readItemDataBase, together with a predicate that says which template names exist.
 */
#include "engine/runtime/engine.h"
#include "game/progress/ItemCreate.h"
#include "tests/support/TestGame.h"

#include <gtest/gtest.h>

using namespace bm;
using namespace bm::game;

namespace {
// Looks the instance up anew at each call, so no test keeps a pointer to it; the callers load
// SampleScene first.
ItemCreate& factory(test::TestGame& g) {
    auto* f = g.engine().instance<ItemCreate>();
    EXPECT_NE(f, nullptr);
    return *f;
}
// Accepts every name, so entries can use made-up templates such as "a" and "b".
auto anyTemplate = [](const std::string&) { return true; };
} // namespace

TEST(ItemCreate, SpawnsDistinctCopiesWithoutTheZoomTemplate) {
    test::TestGame g;
    g.ok("scene SampleScene");
    auto a = factory(g).Spawn(ItemType::kyuusu);
    auto b = factory(g).Spawn(ItemType::kyuusu);
    ASSERT_TRUE(a && b);
    // Addresses are compared because two copies of one kind have equal pictures; only identity
    // shows that they are separate objects.
    EXPECT_NE(&*a, &*b);
    EXPECT_EQ(a->type, ItemType::kyuusu);
    EXPECT_EQ(a->sprite, b->sprite);
    EXPECT_EQ(a->sprite, "item_kyuusu");
    EXPECT_TRUE(a->zoomPrefab.empty());
    // The zoom view goes by the kind to the catalog.
    auto view = factory(g).CreateZoomItem(a->type);
    ASSERT_TRUE(view);
    EXPECT_EQ(view->name(), "zoom_kyuusu");
    EXPECT_EQ(view->parent(), nullptr);
}

TEST(ItemCreate, AKindMissingFromTheCatalogGivesNothing) {
    test::TestGame g;
    g.ok("scene SampleScene");
    EXPECT_FALSE(factory(g).Spawn(ItemType::usb));
    EXPECT_EQ(factory(g).CreateZoomItem(ItemType::lastkey), nullptr);
}

TEST(ItemCreate, CatalogCoversTheKindsInUseAndMatchesTheBarsPictures) {
    test::TestGame g;
    g.ok("scene SampleScene");
    // Goes by the numeric values 0 to 33, so renumbering the enum changes which kinds are checked
    // here.
    for (int k = 0; k <= 33; ++k) {
        auto it = factory(g).Spawn(static_cast<ItemType>(k));
        ASSERT_TRUE(it) << itemTypeEnum().nameOf(k);
        EXPECT_FALSE(it->sprite.empty());
    }
    // The picture-matched removals compare against these four pictures.
    const std::pair<int, ItemType> rows[] = {{1, ItemType::kami_hinto},
                                             {2, ItemType::sumaho2},
                                             {3, ItemType::makimono},
                                             {4, ItemType::syuuzi}};
    // For n = 1 this reads sprite1 of ItemBox and expects the picture of a spawned kami_hinto.
    for (auto& [n, kind] : rows)
        EXPECT_EQ(g.ok("get ItemBox sprite" + std::to_string(n))["value"], factory(g).Spawn(kind)->sprite)
            << n;
}

TEST(ItemDataBase, FirstEntryOfAKindWins) {
    auto asset = parseJson(R"({"items":[{"type":"dora","sprite":"first","zoomPrefab":"a"},
                                         {"type":"dora","sprite":"second","zoomPrefab":"b"}]})",
                           "t");
    ASSERT_TRUE(asset);
    auto db = readItemDataBase(*asset, "db.json", anyTemplate);
    ASSERT_TRUE(db);
    ASSERT_NE(db->find(ItemType::dora), nullptr);
    EXPECT_EQ(db->find(ItemType::dora)->sprite, "first");
    EXPECT_EQ(db->find(ItemType::dora)->zoomPrefab, "a");
    EXPECT_EQ(db->find(ItemType::huda), nullptr);
}

TEST(ItemDataBase, BadEntriesNameTheFileTheEntryAndTheField) {
    struct Row {
        const char* text;
        const char* error;
    };
    // The teapot row also shows that an entry with a type alone is accepted: the message names
    // items[1], not items[0].
    const Row rows[] = {
        {R"({"things":[]})", "db.json: expected an object with a list 'items'"},
        {R"({"items":[3]})", "db.json: items[0]: expected an object"},
        {R"({"items":[{"sprite":"x"}]})", "db.json: items[0].type: expected a member of Item.Type"},
        {R"({"items":[{"type":"dora"},{"type":"teapot"}]})",
         "db.json: items[1].type: expected a member of Item.Type"},
        {R"({"items":[{"type":"dora","sprite":5}]})",
         "db.json: items[0].sprite: expected a picture name"},
        {R"({"items":[{"type":"dora","zoomPrefab":"zoom_none"}]})",
         "db.json: items[0].zoomPrefab: no template named 'zoom_none'"},
        {R"({"items":[{"type":"dora","sprit":"x"}]})", "db.json: items[0]: unknown member 'sprit'"},
    };
    for (auto& r : rows) {
        // Each text must be valid JSON, so that the failure comes from readItemDataBase and not
        // from the parser.
        auto asset = parseJson(r.text, "t");
        ASSERT_TRUE(asset) << r.text;
        // Refuses one name, so the template check fails in just the row that uses it.
        auto db = readItemDataBase(*asset, "db.json",
                                   [](const std::string& t) { return t != "zoom_none"; });
        ASSERT_FALSE(db) << r.text;
        EXPECT_EQ(db.error().message, r.error);
    }
}
