/*
 * Defines the spots folder's query hook, which adds no queries.
 */
#include "game/driver_queries.h"

namespace bm::game {
void addSpotQueries(DriverQueries&) {}
} // namespace bm::game
