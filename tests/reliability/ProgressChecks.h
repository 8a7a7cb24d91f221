#pragma once
// What the monkeys read of the game's progress through the driver: the record the `flags`
// answer holds, whether flags only rose, and the items in the bar.
#include "game/progress/ItemType.h"
#include "game/progress/SaveData.h"
#include "tests/support/TestGame.h"

#include <set>
#include <string>

namespace bm::reliability {

inline game::SaveData recordOf(const json& flags) {
    game::SaveData d;
    for (std::size_t i = 0; i < d.getItems.size(); ++i)
        d.getItems[i] = flags["getItems"][i].get<bool>();
    for (std::size_t i = 0; i < d.useItem.size(); ++i)
        d.useItem[i] = flags["useItem"][i].get<bool>();
    for (std::size_t i = 0; i < d.gimmick.size(); ++i)
        d.gimmick[i] = flags["gimmick"][i].get<bool>();
    return d;
}

template <std::size_t N>
bool onlyRose(const std::array<bool, N>& before, const std::array<bool, N>& after) {
    for (std::size_t i = 0; i < N; ++i)
        if (before[i] && !after[i]) return false;
    return true;
}

inline bool onlyRose(const game::SaveData& before, const game::SaveData& after) {
    return onlyRose(before.getItems, after.getItems) && onlyRose(before.useItem, after.useItem) &&
           onlyRose(before.gimmick, after.gimmick);
}

// The item kinds in the bar's slots (an answer of `slots`).
inline std::multiset<std::string> barItems(const json& slots) {
    std::multiset<std::string> out;
    for (auto& s : slots["slots"])
        if (!s["item"].is_null()) out.insert(s["item"].get<std::string>());
    return out;
}

// The item kinds the pick-ups of the main scene put back: got and not used.
inline std::multiset<std::string> barFromRecord(test::TestGame& g, const game::SaveData& d) {
    std::multiset<std::string> out;
    std::set<std::string> seen;
    for (int k = 0;; ++k) {
        json r = g.cmd("get Pickupobj#" + std::to_string(k) + " type");
        if (!r.value("ok", false)) break;
        std::string name = r["value"].get<std::string>();
        auto i = game::itemTypeEnum().find(name);
        if (!i || !seen.insert(name).second) continue;
        if (d.getItems[static_cast<std::size_t>(*i)] && !d.useItem[static_cast<std::size_t>(*i)])
            out.insert(name);
    }
    return out;
}

} // namespace bm::reliability
