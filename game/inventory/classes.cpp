#include "game/folder_classes.h"

namespace bm::game {
void registerInventoryClasses(Registry&) {}
} // namespace bm::game
