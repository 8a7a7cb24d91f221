#pragma once
// The headless driver's command protocol: one command a line in, one JSON line out.
#include "platform/protocol/Recording.h"

#include "engine/core/expected.h"
#include "engine/scene/components.h"

#include <map>
#include <optional>
#include <string>

namespace bm {
class Engine;
class Behaviour;
struct OpInfo;
} // namespace bm

namespace bm::protocol {

class DriverSession {
public:
    // rawStore: the store under the recording wrapper, for the driver's own store commands.
    DriverSession(Engine& engine, EventLog& events, RecordingAudio& audio, KeyValueStore& rawStore);
    // Handles one command line and answers one line of JSON (no newline).
    std::string handle(const std::string& line);
    bool quitRequested() const { return quit_; }

private:
    using Handler = json (DriverSession::*)(const std::string& rest);
    struct Command {
        Handler run;
        bool needsScene;
    };
    // `TARGET OP [ARG]` of call and press, resolved.
    struct Operation {
        Behaviour* target;
        const OpInfo* op;
        OpArg arg;
        bool given;
        std::string argText;
    };
    static const std::map<std::string, Command>& commands();

    json dispatch(const std::string& cmd, const std::string& rest);
    json tapAt(double x, double y);
    json runFrames(long n);
    Expected<Operation> resolveOperation(const std::string& rest);
    json labelText(const std::string& objName, const std::optional<std::string>& value);
    // An image's picture or colour ("picture" or "color").
    json imageAnswer(const std::string& rest, const char* member);

    json quitCmd(const std::string& rest);
    json sceneCmd(const std::string& rest);
    json advanceCmd(const std::string& rest);
    json framesCmd(const std::string& rest);
    json eventsCmd(const std::string& rest);
    json clockCmd(const std::string& rest);
    json storeCmd(const std::string& rest);
    json adsCmd(const std::string& rest);
    json appCmd(const std::string& rest);
    json callCmd(const std::string& rest);
    json pressCmd(const std::string& rest);
    json tapCmd(const std::string& rest);
    json tapatCmd(const std::string& rest);
    json targetsCmd(const std::string& rest);
    json shownCmd(const std::string& rest);
    json setshownCmd(const std::string& rest);
    json textCmd(const std::string& rest);
    json settextCmd(const std::string& rest);
    json pictureCmd(const std::string& rest);
    json colorCmd(const std::string& rest);
    json opacityCmd(const std::string& rest);
    json getCmd(const std::string& rest);
    json volumeCmd(const std::string& rest);

    Engine& engine_;
    EventLog& events_;
    KeyValueStore& rawStore_;
    bool quit_ = false;
};

} // namespace bm::protocol
