// Costs of the foundation: a scene load with its start steps (on a fresh record and on a
// finished game's), a progress write against serialising alone, an idle frame, and the
// draw list of a full view.
#include "tools/benchmarks/BenchGame.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>

#include <fcntl.h>
#include <unistd.h>

using namespace bm;
using bench::BenchGame;

// The floor beside the load: parsing the scene's nodes from their text once (what any load
// from JSON must do at least), timed in the same run; the counters give it and the ratio.
static double parseFloorMs(BenchGame& g) {
    using clock = std::chrono::steady_clock;
    auto nodes = g.engine->content().sceneNodes("SampleScene");
    if (!nodes) BenchGame::fail(nodes.error().message);
    const std::string text = (*nodes)->dump();
    double best = 1e9;
    for (int i = 0; i < 5; ++i) {
        auto t0 = clock::now();
        auto parsed = parseJson(text, "SampleScene");
        benchmark::DoNotOptimize(parsed);
        best = std::min(best, std::chrono::duration<double, std::milli>(clock::now() - t0).count());
    }
    return best;
}

static void SceneLoadWithStartSteps(benchmark::State& state) {
    using clock = std::chrono::steady_clock;
    bool solved = state.range(0) != 0;
    BenchGame g;
    if (solved) g.storeRecord(bench::solvedRecord());
    double loads = 0;
    for (auto _ : state) {
        auto t0 = clock::now();
        auto st = g.engine->loadScene("SampleScene");
        loads += std::chrono::duration<double, std::milli>(clock::now() - t0).count();
        if (!st) BenchGame::fail(st.error().message);
        benchmark::DoNotOptimize(st);
    }
    double floor = parseFloorMs(g);
    double each = loads / static_cast<double>(state.iterations());
    state.counters["parse_floor_ms"] = floor;
    state.counters["over_parse_floor"] = floor > 0 ? each / floor : 0;
    auto* save = g.engine->instance<game::savemanage>();
    // The restore path must really have read the record.
    if (!save || save->GetUseItemFlag(game::ItemType::kyuusu) != solved)
        BenchGame::fail("the record was not read");
    state.SetLabel(solved ? "solved record" : "fresh record");
}
BENCHMARK(SceneLoadWithStartSteps)->ArgName("solved")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

static void SerialiseRecord(benchmark::State& state) {
    game::SaveData d;
    d.gimmick[5] = true;
    for (auto _ : state) benchmark::DoNotOptimize(game::toJson(d));
}
BENCHMARK(SerialiseRecord)->Unit(benchmark::kMicrosecond);

static void ProgressSetterWithFlush(benchmark::State& state) {
    BenchGame g(BenchGame::Store::Disk);
    g.ok("scene SampleScene");
    auto* store = g.engine->instance<game::savemanage>();
    for (auto _ : state) store->SetGimmickFlag(game::Flag::image_menu);
}
BENCHMARK(ProgressSetterWithFlush)->Unit(benchmark::kMicrosecond);

// The floor of a setter on disk: the same text written durably by hand in the store's own
// folder (write a temporary file, sync it, rename it over the old one, sync the folder).
static bool bareDurableWrite(const std::string& dir, const std::string& text) {
    const std::string tmp = dir + "/floor.tmp", dst = dir + "/floor.json";
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size()) &&
              ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    ok = ok && ::rename(tmp.c_str(), dst.c_str()) == 0;
    int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ok = ok && dfd >= 0 && ::fsync(dfd) == 0;
    if (dfd >= 0) ::close(dfd);
    return ok;
}

// One run, four costs side by side on the real file store: serialising the record, the
// setter without the flush (serialise and set), the whole setter (serialise, set, flush), and
// the floor, a bare durable write of the same text. The counters give each in microseconds,
// and the setter's cost as a multiple of serialising and of the floor.
static void SetterAgainstSerialise(benchmark::State& state) {
    using clock = std::chrono::steady_clock;
    BenchGame g(BenchGame::Store::Disk);
    g.ok("scene SampleScene");
    auto* save = g.engine->instance<game::savemanage>();
    KeyValueStore& kv = *g.store;
    game::SaveData begun = bench::begunRecord(), other = begun;
    other.gimmick[static_cast<std::size_t>(game::Flag::image_greenpeace)] = true;
    double serialise = 0, set = 0, setter = 0, floor = 0;
    bool flip = false;
    const std::string dir = (std::filesystem::temp_directory_path() / "bm-bench-store").string();
    for (auto _ : state) {
        // The record it starts from, one of two in turn, so that each setter changes the file
        // and writes it (the store skips a write that would leave the file as it is).
        const game::SaveData& d = flip ? other : begun;
        flip = !flip;
        kv.set(game::savemanage::SAVE_KEY, game::toJson(d));
        save->Load();
        auto t0 = clock::now();
        std::string text = game::toJson(d);
        benchmark::DoNotOptimize(text.data());
        auto t1 = clock::now();
        kv.set(game::savemanage::SAVE_KEY, game::toJson(d));
        auto t2 = clock::now();
        save->SetGimmickFlag(game::Flag::image_menu);
        auto t3 = clock::now();
        serialise += std::chrono::duration<double, std::micro>(t1 - t0).count();
        set += std::chrono::duration<double, std::micro>(t2 - t1).count();
        setter += std::chrono::duration<double, std::micro>(t3 - t2).count();
        if (!bareDurableWrite(dir, text)) BenchGame::fail("the bare durable write failed");
        floor += std::chrono::duration<double, std::micro>(clock::now() - t3).count();
    }
    double n = static_cast<double>(state.iterations());
    state.counters["serialise_us"] = serialise / n;
    state.counters["serialise_set_us"] = set / n;
    state.counters["setter_us"] = setter / n;
    state.counters["setter_over_serialise"] = serialise > 0 ? setter / serialise : 0;
    state.counters["flush_share"] = setter > 0 ? (setter - set) / setter : 0;
    state.counters["durable_write_us"] = floor / n;
    state.counters["setter_over_durable_write"] = floor > 0 ? setter / floor : 0;
}
BENCHMARK(SetterAgainstSerialise)->Unit(benchmark::kMicrosecond);

static void IdleFrame(benchmark::State& state) {
    BenchGame g;
    g.ok("scene SampleScene");
    for (int i = 0; i < 10; ++i) g.engine->frame(1.0 / 60);
    for (auto _ : state) g.engine->frame(1.0 / 60);
}
BENCHMARK(IdleFrame)->Unit(benchmark::kNanosecond);

static void DrawListOfAFullView(benchmark::State& state) {
    BenchGame g;
    g.ok("scene SampleScene");
    auto& root = g.engine->scene()->root();
    for (auto _ : state) {
        DrawList dl;
        buildDrawList(root, dl, &g.engine->content().pictures());
        benchmark::DoNotOptimize(dl.items.data());
    }
}
BENCHMARK(DrawListOfAFullView)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
