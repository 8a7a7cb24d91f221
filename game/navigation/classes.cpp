#include "game/folder_classes.h"
#include "game/navigation/GameinMessage.h"
#include "game/navigation/aPanelChanger.h"
#include "game/navigation/cahange_toumei.h"

namespace bm::game {
void registerNavigationClasses(Registry& r) {
    registerAPanelChanger(r);
    registerGameinMessage(r);
    registerCahange_toumei(r);
}
} // namespace bm::game
