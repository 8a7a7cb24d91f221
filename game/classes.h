#pragma once
// The one list of every role class of the game.
namespace bm {
class Registry;
}

namespace bm::game {
void registerAllClasses(Registry& r);
// The registry with every class, built once.
const Registry& classRegistry();
} // namespace bm::game
