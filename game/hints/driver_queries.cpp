#include "game/driver_queries.h"

namespace bm::game {
void addHintQueries(DriverQueries&) {}
} // namespace bm::game
