/*
 * Adds the three navigation behaviours to the scene registry through one function, so a new
 * behaviour of this folder needs a line here.
 */
#include "engine/scene/registry.h"
#include "game/folder_classes.h"
#include "game/navigation/GameinMessage.h"
#include "game/navigation/aPanelChanger.h"
#include "game/navigation/cahange_toumei.h"

namespace bm::game {
void registerNavigationClasses(Registry& r) {
    r.add<aPanelChanger>();
    r.add<GameinMessage>();
    r.add<cahange_toumei>();
}
} // namespace bm::game
