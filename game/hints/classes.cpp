#include "game/folder_classes.h"

namespace bm::game {
void registerHintClasses(Registry&) {}
} // namespace bm::game
