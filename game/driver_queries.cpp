/*
 * Merges the commands of five game folders into one table, built once on first use and then
 * shared.
 */
#include "game/driver_queries.h"

namespace bm::game {

const DriverQueries& driverQueries() {
    static const DriverQueries q = [] {
        DriverQueries m;
        addProgressQueries(m);
        addInventoryQueries(m);
        addNavigationQueries(m);
        addHintQueries(m);
        addControlQueries(m);
        return m;
    }();
    return q;
}

} // namespace bm::game
