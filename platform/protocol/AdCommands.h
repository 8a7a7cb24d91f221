#pragma once
// The driver's commands for the outside world of advertising and app state:
// `ads FORMAT fill|nofill|failshow`, `ads state`, `ads reward`, `ads close`,
// `app background|foreground`.
#include "engine/core/expected.h"
#include "engine/core/json.h"

#include <string>

namespace bm {
class Engine;
}

namespace bm::protocol {

// The members of the answer, or an error.
Expected<json> adsCommand(Engine& engine, const std::string& args);
Expected<json> appCommand(Engine& engine, const std::string& args);

} // namespace bm::protocol
