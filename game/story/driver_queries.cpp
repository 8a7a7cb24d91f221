/*
 * Adds no queries: the story folder's hook leaves the DriverQueries it is given unchanged.
 */
#include "game/driver_queries.h"

namespace bm::game {
void addStoryQueries(DriverQueries&) {}
} // namespace bm::game
