// brackenmoor-driver: the game headless on a virtual clock, driven one command a line on
// standard input, answering each with one line of JSON on standard output.
#include "engine/runtime/engine.h"
#include "game/classes.h"
#include "engine/services/ads_simulated.h"
#include "platform/native/CurlHttp.h"
#include "platform/native/NativeGame.h"
#include "platform/native/NativeDevice.h"
#include "platform/protocol/DriverSession.h"
#include "platform/protocol/RecordingHttp.h"

#include <cstdio>
#include <iostream>
#include <optional>
#include <string>

#ifndef BM_CONTENT_DIR
#define BM_CONTENT_DIR "content"
#endif
#ifndef BM_VERSION
#define BM_VERSION "0.0.0"
#endif

namespace {
void usage(std::ostream& out) {
    out << "usage: brackenmoor-driver --data DIR [--content DIR] [--settings FILE]\n"
           "  Reads one command a line on standard input and answers each with one line of JSON.\n";
}
} // namespace

int main(int argc, char** argv) {
    std::string dataDir, contentDir = BM_CONTENT_DIR;
    std::optional<std::string> settingsFile;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&](const char* name) -> std::optional<std::string> {
            if (i + 1 >= argc) {
                std::cerr << "brackenmoor-driver: " << name << " needs a value\n";
                return std::nullopt;
            }
            return std::string(argv[++i]);
        };
        if (a == "--data") {
            auto v = value("--data");
            if (!v) return 2;
            dataDir = *v;
        } else if (a == "--content") {
            auto v = value("--content");
            if (!v) return 2;
            contentDir = *v;
        } else if (a == "--settings") {
            auto v = value("--settings");
            if (!v) return 2;
            settingsFile = *v;
        } else if (a == "--help" || a == "-h") {
            usage(std::cout);
            return 0;
        } else if (a == "--version") {
            std::cout << "brackenmoor-driver " << BM_VERSION << "\n";
            return 0;
        } else {
            std::cerr << "brackenmoor-driver: unknown option " << a << "\n";
            usage(std::cerr);
            return 2;
        }
    }
    if (dataDir.empty()) {
        std::cerr << "brackenmoor-driver: --data DIR is required\n";
        usage(std::cerr);
        return 2;
    }

    auto game = bm::native::openNativeGame(contentDir, dataDir, settingsFile);
    if (!game) {
        std::cerr << "brackenmoor-driver: " << game.error().message << "\n";
        return 1;
    }
    auto& store = game->store;
    auto& content = game->content;
    auto& settings = game->settings;
    if (!store->notice().empty()) std::cerr << "brackenmoor-driver: " << store->notice() << "\n";

    bm::protocol::EventLog events;
    bm::protocol::RecordingAudio audio(events, nullptr);
    bm::protocol::RecordingLog log(events, nullptr);
    bm::protocol::RecordingStore recStore(events, *store);
    bm::protocol::RecordingUrl url(events, nullptr);
    auto adConfig = bm::SimulatedAdConfig::fromSettings(settings);
    if (!adConfig) {
        std::cerr << "brackenmoor-driver: " << adConfig.error().message << "\n";
        return 1;
    }
    bm::SimulatedAdNetwork ads(*adConfig);
    bm::protocol::recordAdEvents(ads, events);
    bm::native::CurlHttp curl;
    bm::protocol::RecordingHttp http(events, curl);

    bm::EngineServices services;
    services.store = &recStore;
    services.audio = &audio;
    services.log = &log;
    services.url = &url;
    services.ads = &ads;
    services.http = &http;
    services.device = bm::native::nativeDeviceFacts(BM_VERSION);
    services.settings = settings;
    services.wallClock = bm::native::systemWallClock;

    bm::Engine engine(bm::game::classRegistry(), *content, services);
    events.now = [&engine] { return engine.sceneTime(); };
    engine.onSceneRequest = [&events](const bm::SceneRequest& r) {
        bm::json e = bm::json::object();
        e["type"] = "scene";
        e["name"] = r.name;
        e["async"] = r.async;
        events.add(std::move(e));
    };

    bm::protocol::DriverSession session(engine, events, audio, *store);
    std::string line;
    while (std::getline(std::cin, line)) {
        std::cout << session.handle(line) << '\n' << std::flush;
        if (session.quitRequested()) break;
    }
    // As on leaving the app: whatever is in the store is written.
    store->flush();
    return 0;
}
