// How the costs grow with the size of the rooms: the scene load and the draw list against
// 1x, 4x and 16x copies of the room views (made here from the content); a thousand taps.
#include "engine/runtime/engine.h"
#include "engine/services/memory_store.h"
#include "platform/host/GameHost.h"
#include "platform/native/DirectoryContent.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>

using namespace bm;

namespace {
// The game's content with the views file replaced by `copies` sets of its views; each copy
// lies beside the last on the canvas and renames its objects, so references still name the
// originals.
class CopiedRooms : public ContentSource {
public:
    explicit CopiedRooms(int copies) : base_(BM_CONTENT_DIR) {
        auto text = base_.read("scenes/sample/views.json");
        auto views = parseJson(*text, "views");
        json out = json::object();
        out["objects"] = json::array();
        for (int c = 0; c < copies; ++c) {
            for (auto v : (*views)["objects"]) {
                std::string suffix = "_c";
                suffix += std::to_string(c);
                if (c > 0) rename(v, suffix, 20000.0 * c);
                out["objects"].push_back(v);
            }
        }
        views_ = out.dump();
    }
    Expected<std::string> read(const std::string& path) const override {
        if (path == "scenes/sample/views.json") return views_;
        return base_.read(path);
    }

private:
    static void rename(json& node, const std::string& suffix, double dx) {
        node["name"] = node["name"].get<std::string>() + suffix;
        if (node.contains("rect")) node["rect"][0] = node["rect"][0].get<double>() + dx;
        if (node.contains("children"))
            for (auto& c : node["children"]) rename(c, suffix, 0);
    }
    native::DirectoryContent base_;
    std::string views_;
};

std::size_t countObjects(const SceneObject& o) {
    std::size_t n = 1;
    for (auto& c : o.children()) n += countObjects(*c);
    return n;
}

struct Rooms {
    CopiedRooms source;
    MemoryStore store;
    std::unique_ptr<host::GameHost> host;
    Engine* engine = nullptr;
    explicit Rooms(int copies) : source(copies) {
        host::GameParts parts;
        parts.store = &store;
        auto made = host::GameHost::load(source, std::move(parts));
        if (!made) {
            std::fprintf(stderr, "benchmark set-up failed: %s\n", made.error().message.c_str());
            std::exit(1);
        }
        host = std::move(*made);
        engine = &host->engine();
        (void)engine->loadScene("SampleScene");
    }
};
} // namespace

static void SceneLoadByRoomCopies(benchmark::State& state) {
    Rooms r(static_cast<int>(state.range(0)));
    for (auto _ : state) (void)r.engine->loadScene("SampleScene");
    state.counters["objects"] = static_cast<double>(countObjects(r.engine->scene()->root()));
    state.counters["behaviours"] = static_cast<double>(r.engine->scene()->behaviours().size());
}
BENCHMARK(SceneLoadByRoomCopies)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond);

static void DrawListByRoomCopies(benchmark::State& state) {
    Rooms r(static_cast<int>(state.range(0)));
    auto& root = r.engine->scene()->root();
    DrawList dl;
    for (auto _ : state) {
        buildDrawList(root, dl, &r.engine->content().pictures());
        benchmark::DoNotOptimize(dl.items.data());
    }
    state.counters["items"] = static_cast<double>(dl.items.size());
    state.counters["objects"] = static_cast<double>(countObjects(root));
}
BENCHMARK(DrawListByRoomCopies)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMicrosecond);

static void ThousandTaps(benchmark::State& state) {
    Rooms r(1);
    // Taps on a grid over the screen: hit-testing against the current view, nothing opened.
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i) {
            double x = (i % 40) * 25.0 + 3, y = (i / 40) * 60.0 + 3;
            benchmark::DoNotOptimize(hitTest(r.engine->drawList(), x, y));
        }
    }
}
BENCHMARK(ThousandTaps)->Unit(benchmark::kMicrosecond);

static void ActiveFrameWithAFade(benchmark::State& state) {
    Rooms r(1);
    Engine& e = *r.engine;
    for (auto _ : state) {
        state.PauseTiming();
        e.callInstance("AUDIO", "bgmplay2");
        e.callInstance("AUDIO", "VolumeChange1");
        state.ResumeTiming();
        for (int i = 0; i < 60; ++i) e.frame(1.0 / 60);
    }
    state.SetItemsProcessed(state.iterations() * 60);
}
BENCHMARK(ActiveFrameWithAFade)->Unit(benchmark::kMicrosecond);
