/*
 * Adds nothing to the table: services answer no driver queries.
 */
#include "game/driver_queries.h"

namespace bm::game {
void addServiceQueries(DriverQueries&) {}
} // namespace bm::game
