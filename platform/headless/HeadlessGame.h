#pragma once
// The game on a virtual clock with recording services and the simulated ad network, answering
// driver commands: what the headless driver and the screenshot tool both run.
#include "engine/runtime/engine.h"
#include "engine/services/ads_simulated.h"
#include "platform/native/CurlHttp.h"
#include "platform/native/NativeGame.h"
#include "platform/protocol/DriverSession.h"
#include "platform/protocol/RecordingHttp.h"
#include "platform/protocol/RecordingServices.h"

#include <memory>
#include <string>

namespace bm::headless {

class HeadlessGame {
public:
    // The error names what is wrong (the ad settings).
    static Expected<std::unique_ptr<HeadlessGame>> open(native::NativeGame& game, const std::string& version);
    std::string handle(const std::string& line) { return session_->handle(line); }
    bool quitRequested() const { return session_->quitRequested(); }
    Engine& engine() { return *engine_; }

private:
    HeadlessGame(native::NativeGame& game, const SimulatedAdConfig& ads);
    protocol::RecordingServices recording_;
    SimulatedAdNetwork ads_;
    native::CurlHttp curl_;
    protocol::RecordingHttp http_;
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<protocol::DriverSession> session_;
};

} // namespace bm::headless
