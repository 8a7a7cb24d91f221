#include "game/folder_classes.h"

namespace bm::game {
void registerBoardClasses(Registry&) {}
} // namespace bm::game
