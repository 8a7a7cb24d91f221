#include "game/folder_classes.h"
#include "game/navigation/aPanelChanger.h"

namespace bm::game {
void registerNavigationClasses(Registry& r) { registerAPanelChanger(r); }
} // namespace bm::game
