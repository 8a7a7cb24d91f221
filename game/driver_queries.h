#pragma once
// Game-level commands of the headless driver protocol (flags, view, goto, locate, ...):
// each answers the members of its reply, or an error.
#include "engine/core/expected.h"
#include "engine/core/json.h"

#include <functional>
#include <map>
#include <string>

namespace bm {
class Engine;
class SceneObject;
} // namespace bm

namespace bm::game {

using ObjectResolver = std::function<Expected<SceneObject*>(const std::string&)>;
using DriverQuery =
    std::function<Expected<json>(Engine&, const std::string& args, const ObjectResolver&)>;

using DriverQueries = std::map<std::string, DriverQuery>;

// Command name -> handler. The driver calls these for commands it does not know itself.
const DriverQueries& driverQueries();

// Each folder of game/ adds its own commands (in its driver_queries.cpp).
void addProgressQueries(DriverQueries& q);
void addInventoryQueries(DriverQueries& q);
void addNavigationQueries(DriverQueries& q);
void addHintQueries(DriverQueries& q);
void addControlQueries(DriverQueries& q);

} // namespace bm::game
