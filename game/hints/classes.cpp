#include "game/folder_classes.h"

namespace bm::game {
void registerHintPanelClasses(Registry& r);  // hints/panel_classes.cpp
void registerRewardedClasses(Registry& r);   // hints/rewarded_classes.cpp

void registerHintClasses(Registry& r) {
    registerHintPanelClasses(r);
    registerRewardedClasses(r);
}
} // namespace bm::game
