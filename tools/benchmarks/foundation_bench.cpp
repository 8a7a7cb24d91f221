// Costs of the foundation: a scene load with its start steps, a progress write against
// serialising alone, an idle frame, and the draw list of a full view.
#include "engine/runtime/engine.h"
#include "engine/services/memory_store.h"
#include "game/classes.h"
#include "game/progress/SaveData.h"
#include "game/progress/savemanage.h"
#include "platform/native/DirectoryContent.h"
#include "platform/native/FileStore.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

using namespace bm;

namespace {
struct Game {
    native::DirectoryContent source{BM_CONTENT_DIR};
    std::unique_ptr<Content> content;
    std::unique_ptr<native::FileStore> fileStore;
    MemoryStore memStore;
    std::unique_ptr<Engine> engine;
    explicit Game(bool onDisk = false) {
        content = std::move(*Content::load(source));
        EngineServices s;
        if (onDisk) {
            auto dir = std::filesystem::temp_directory_path() / "bm-bench-store";
            std::filesystem::remove_all(dir);
            fileStore = std::move(*native::FileStore::open(dir.string()));
            s.store = fileStore.get();
        } else {
            s.store = &memStore;
        }
        engine = std::make_unique<Engine>(game::classRegistry(), *content, s);
    }
};
} // namespace

static void SceneLoadWithStartSteps(benchmark::State& state) {
    Game g;
    for (auto _ : state) {
        auto st = g.engine->loadScene("SampleScene");
        benchmark::DoNotOptimize(st);
    }
}
BENCHMARK(SceneLoadWithStartSteps)->Unit(benchmark::kMillisecond);

static void SerialiseRecord(benchmark::State& state) {
    game::SaveData d;
    d.gimmick[5] = true;
    for (auto _ : state) benchmark::DoNotOptimize(game::toJson(d));
}
BENCHMARK(SerialiseRecord)->Unit(benchmark::kMicrosecond);

static void ProgressSetterWithFlush(benchmark::State& state) {
    Game g(true);
    (void)g.engine->loadScene("SampleScene");
    auto* store = g.engine->instance<game::savemanage>();
    for (auto _ : state) store->SetGimmickFlag(game::Flag::image_menu);
}
BENCHMARK(ProgressSetterWithFlush)->Unit(benchmark::kMicrosecond);

static void IdleFrame(benchmark::State& state) {
    Game g;
    (void)g.engine->loadScene("SampleScene");
    for (int i = 0; i < 10; ++i) g.engine->frame(1.0 / 60);
    for (auto _ : state) g.engine->frame(1.0 / 60);
}
BENCHMARK(IdleFrame)->Unit(benchmark::kNanosecond);

static void DrawListOfAFullView(benchmark::State& state) {
    Game g;
    (void)g.engine->loadScene("SampleScene");
    auto& root = g.engine->scene()->root();
    for (auto _ : state) {
        DrawList dl;
        buildDrawList(root, dl);
        benchmark::DoNotOptimize(dl.items.data());
    }
}
BENCHMARK(DrawListOfAFullView)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
