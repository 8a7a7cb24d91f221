// Costs of the game's own work: the hint step's first-match walk, an active frame while a
// spot's sequence runs against an idle frame, the draw list of the busiest view and a
// thousand taps through hit-testing on it.
#include "tools/benchmarks/BenchGame.h"

#include "game/hints/HintFlags.h"
#include "game/hints/Messagepanel.h"
#include "game/inventory/ItemBox.h"
#include "game/progress/ItemCreate.h"
#include "game/spots/terebirimokon_set.h"

#include <benchmark/benchmark.h>

using namespace bm;
using bench::BenchGame;

namespace {
game::Messagepanel* hintPanel(BenchGame& g) {
    auto* p = g.engine->instance<game::Messagepanel>();
    if (!p) BenchGame::fail("no Messagepanel in SampleScene");
    return p;
}

// A fresh record walks every row to the last (the first puzzle); a solved one stops at the first.
void HintStepWalk(benchmark::State& state) {
    bool solved = state.range(0) != 0;
    BenchGame g;
    g.storeRecord(solved ? bench::solvedRecord() : bench::begunRecord());
    g.ok("scene SampleScene");
    auto* panel = hintPanel(g);
    const game::HintStep* step = nullptr;
    for (auto _ : state) {
        step = panel->currentStep();
        benchmark::DoNotOptimize(step);
    }
    if (!step) BenchGame::fail("the hint table is empty");
    state.counters["step"] = step->number;
    state.SetLabel(solved ? "solved record" : "fresh record");
}
BENCHMARK(HintStepWalk)->ArgName("solved")->Arg(0)->Arg(1)->Unit(benchmark::kNanosecond);

// Only the flags' read, which the walk does once before testing any row.
void HintFlagsRead(benchmark::State& state) {
    BenchGame g;
    g.storeRecord(bench::begunRecord());
    g.ok("scene SampleScene");
    auto* store = g.engine->instance<game::savemanage>();
    for (auto _ : state) benchmark::DoNotOptimize(game::HintFlags::read(store));
}
BENCHMARK(HintFlagsRead)->Unit(benchmark::kNanosecond);

// The television's spot: the remote control used, its five-second sequence with the end
// roll's animation; the frames of the whole sequence are timed, the set-up is not. Each
// frame rebuilds the draw list when the scene changed, as the front ends do before drawing.
void ActiveFrameSpotSequence(benchmark::State& state) {
    BenchGame g;
    constexpr int kFrames = 5 * 60 + 10;
    std::int64_t frames = 0, redrawn = 0;
    std::uint64_t seen = 0;
    for (auto _ : state) {
        state.PauseTiming();
        g.memStore.replaceAll({});
        g.storeRecord(bench::begunRecord());
        g.ok("scene SampleScene");
        g.ok("goto next22");
        auto* factory = g.engine->instance<game::ItemCreate>();
        auto* box = g.engine->instance<game::ItemBox>();
        auto spots = g.engine->scene()->liveOf(game::terebirimokon_set::kClass);
        if (!factory || !box || spots.empty())
            BenchGame::fail("no item factory, bar or television spot");
        box->SetItem(*factory->Spawn(game::ItemType::terebirimokon));
        box->OnSlotClick(0);
        static_cast<game::terebirimokon_set*>(spots.front())->OnThis();
        g.engine->settle();
        if (g.engine->idle()) BenchGame::fail("the spot's sequence did not start");
        state.ResumeTiming();
        for (int i = 0; i < kFrames; ++i) {
            g.engine->frame(1.0 / 60);
            if (g.engine->drawListChanged(seen)) {
                benchmark::DoNotOptimize(g.engine->drawList().items.data());
                ++redrawn;
            }
        }
        frames += kFrames;
    }
    state.counters["per_frame"] = benchmark::Counter(
        static_cast<double>(frames), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["redrawn_share"] = frames ? static_cast<double>(redrawn) /
                                                   static_cast<double>(frames)
                                             : 0;
    state.SetItemsProcessed(frames);
}
BENCHMARK(ActiveFrameSpotSequence)->Iterations(20)->Unit(benchmark::kMillisecond);

// An idle frame in a view once play has begun: nothing to do but move the clock.
void IdleFrameInAView(benchmark::State& state) {
    BenchGame g;
    g.storeRecord(bench::begunRecord());
    g.ok("scene SampleScene");
    g.ok("goto Panel0");
    for (int i = 0; i < 600 && !g.engine->idle(); ++i) g.engine->frame(1.0 / 60);
    if (!g.engine->idle()) BenchGame::fail("the view never came to rest");
    std::uint64_t seen = 0;
    g.engine->drawListChanged(seen);
    std::int64_t redrawn = 0;
    for (auto _ : state) {
        g.engine->frame(1.0 / 60);
        if (g.engine->drawListChanged(seen)) ++redrawn;
    }
    state.counters["redrawn"] = static_cast<double>(redrawn);
}
BENCHMARK(IdleFrameInAView)->Unit(benchmark::kNanosecond);

struct Busiest {
    BenchGame g;
    bench::BusiestView view;
    Busiest() {
        g.storeRecord(bench::begunRecord());
        g.ok("scene SampleScene");
        view = bench::findBusiestView(g);
        g.ok("goto " + view.panel);
    }
};

void DrawListOfTheBusiestView(benchmark::State& state) {
    Busiest b;
    auto& root = b.g.engine->scene()->root();
    DrawList dl;
    for (auto _ : state) {
        buildDrawList(root, dl, &b.g.engine->content().pictures());
        benchmark::DoNotOptimize(dl.items.data());
    }
    state.counters["items"] = static_cast<double>(dl.items.size());
    state.counters["hits"] = static_cast<double>(dl.hits.size());
    state.counters["points"] = static_cast<double>(dl.points.size() / 2);
    state.counters["bytes"] = static_cast<double>(dl.chars.size());
    state.SetLabel(b.view.panel);
}
BENCHMARK(DrawListOfTheBusiestView)->Unit(benchmark::kMicrosecond);

// Hit-testing alone on a grid over the whole screen: nothing is run.
void ThousandTapsOnTheBusiestView(benchmark::State& state) {
    Busiest b;
    const DrawList& dl = b.g.engine->drawList();
    int hits = 0;
    for (auto _ : state) {
        hits = 0;
        for (int i = 0; i < 1000; ++i) {
            double x = (i % 40) * 25.0 + 3, y = (i / 40) * 60.0 + 3;
            hits += hitTest(dl, x, y) != nullptr;
        }
        benchmark::DoNotOptimize(hits);
    }
    state.counters["taps_hitting"] = hits;
    state.SetLabel(b.view.panel);
}
BENCHMARK(ThousandTapsOnTheBusiestView)->Unit(benchmark::kMicrosecond);
} // namespace
