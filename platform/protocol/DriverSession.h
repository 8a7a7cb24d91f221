#pragma once
// The headless driver's command protocol: one command a line in, one JSON line out.
#include "platform/protocol/Recording.h"

#include <string>

namespace bm {
class Engine;
}

namespace bm::protocol {

class DriverSession {
public:
    // rawStore: the store under the recording wrapper, for the driver's own store commands.
    DriverSession(Engine& engine, EventLog& events, RecordingAudio& audio, KeyValueStore& rawStore);
    // Handles one command line and answers one line of JSON (no newline).
    std::string handle(const std::string& line);
    bool quitRequested() const { return quit_; }

private:
    json dispatch(const std::string& cmd, const std::string& rest);
    json tapAt(double x, double y);
    Engine& engine_;
    EventLog& events_;
    RecordingAudio& audio_;
    KeyValueStore& rawStore_;
    bool quit_ = false;
};

} // namespace bm::protocol
