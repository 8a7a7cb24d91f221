/*
 * Defines the sound folder's query hook, which adds no queries.
 */
#include "game/driver_queries.h"

namespace bm::game {
void addSoundQueries(DriverQueries&) {}
} // namespace bm::game
