#include "game/folder_classes.h"

namespace bm::game {
void registerSpotClasses(Registry&) {}
} // namespace bm::game
