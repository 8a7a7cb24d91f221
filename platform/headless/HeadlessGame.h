#pragma once
// The game on a virtual clock with recording services and the simulated ad network, answering
// driver commands: what the headless driver and the screenshot tool both run.
#include "engine/runtime/engine.h"
#include "platform/host/GameHost.h"
#include "platform/native/CurlHttp.h"
#include "platform/native/NativeGame.h"

#include <memory>
#include <string>

namespace bm::headless {

class HeadlessGame {
public:
    // The error names what is wrong (the ad settings).
    static Expected<std::unique_ptr<HeadlessGame>> open(native::NativeGame& game,
                                                        const std::string& version);
    std::string handle(const std::string& line) { return host_->handle(line); }
    bool quitRequested() const { return host_->quitRequested(); }
    Engine& engine() { return host_->engine(); }

private:
    HeadlessGame() = default;
    native::CurlHttp curl_;
    std::unique_ptr<host::GameHost> host_;
};

} // namespace bm::headless
