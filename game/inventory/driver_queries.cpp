#include "game/driver_queries.h"

namespace bm::game {
void addInventoryQueries(DriverQueries&) {}
} // namespace bm::game
