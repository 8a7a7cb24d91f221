/*
 * Defines the boards' query hook with an empty body, so it adds none.
 */
#include "game/driver_queries.h"

namespace bm::game {
void addBoardQueries(DriverQueries&) {}
} // namespace bm::game
