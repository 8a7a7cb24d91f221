#pragma once
// The game as the benchmarks run it: the real classes and content, a store in memory or on
// disk, an optional record stored before the first load, and driver commands for set-up.
#include "engine/runtime/engine.h"
#include "engine/services/memory_store.h"
#include "game/progress/SaveData.h"
#include "game/progress/savemanage.h"
#include "platform/native/DirectoryContent.h"
#include "platform/host/GameHost.h"
#include "platform/native/FileStore.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace bm::bench {

// The record of a finished game: every got and used flag and every gimmick flag set.
inline game::SaveData solvedRecord() {
    game::SaveData d;
    d.getItems.fill(true);
    d.useItem.fill(true);
    d.gimmick.fill(true);
    return d;
}

// The record of a game whose play has begun (the opening is over) and nothing else.
inline game::SaveData begunRecord() {
    game::SaveData d;
    d.gimmick[static_cast<std::size_t>(game::Flag::stagesave1)] = true;
    return d;
}

struct BenchGame {
    enum class Store { Memory, Disk };

    explicit BenchGame(Store kind = Store::Memory, const ContentSource* source = nullptr)
        : dir_(BM_CONTENT_DIR) {
        if (kind == Store::Disk) {
            auto dir = std::filesystem::temp_directory_path() / "bm-bench-store";
            std::filesystem::remove_all(dir);
            auto fs = native::FileStore::open(dir.string());
            if (!fs) fail("store: " + fs.error().message);
            fileStore = std::move(*fs);
            store = fileStore.get();
        } else {
            store = &memStore;
        }
        host::GameParts parts;
        parts.store = store;
        auto made = host::GameHost::load(source ? *source : dir_, std::move(parts));
        if (!made) fail(made.error().message);
        host = std::move(*made);
        engine = &host->engine();
    }

    // Stores the record under the game's key, as an earlier session left it.
    void storeRecord(const game::SaveData& d) {
        store->set(game::savemanage::SAVE_KEY, game::toJson(d));
        store->flush();
    }

    // A driver command that must succeed; the benchmark stops with the answer otherwise.
    json ok(const std::string& line) {
        auto parsed = parseJson(host->handle(line), "answer");
        if (!parsed || !parsed->value("ok", false))
            fail(line + " -> " + (parsed ? parsed->dump() : "not JSON"));
        host->events().take();
        return *parsed;
    }

    [[noreturn]] static void fail(const std::string& why) {
        std::fprintf(stderr, "benchmark set-up failed: %s\n", why.c_str());
        std::exit(1);
    }

    native::DirectoryContent dir_;
    std::unique_ptr<native::FileStore> fileStore;
    MemoryStore memStore;
    KeyValueStore* store = nullptr; // the store under the recording wrapper
    std::unique_ptr<host::GameHost> host;
    Engine* engine = nullptr; // the host's
};

// The view of the room canvas whose draw list has the most items, and that count.
struct BusiestView {
    std::string panel;
    std::size_t items = 0;
};

inline BusiestView findBusiestView(BenchGame& g) {
    BusiestView best;
    auto canvases = g.engine->scene()->findByName("RoomCanvas");
    if (canvases.empty()) BenchGame::fail("no RoomCanvas in SampleScene");
    for (auto& child : canvases.front()->children()) {
        std::string panel = child->name();
        auto parsed = parseJson(g.host->handle("goto " + panel), "answer");
        if (!parsed || !parsed->value("ok", false)) continue;
        g.host->events().take();
        std::size_t n = g.engine->drawList().items.size();
        if (n > best.items) best = {panel, n};
    }
    if (best.panel.empty()) BenchGame::fail("no view of RoomCanvas could be shown");
    return best;
}

} // namespace bm::bench
