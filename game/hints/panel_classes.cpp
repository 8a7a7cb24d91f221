#include "engine/scene/registry.h"
#include "game/hints/MenuManager.h"
#include "game/hints/Messagepanel.h"

namespace bm::game {
// The hint panels and the in-game menu.
void registerHintPanelClasses(Registry& r) {
    registerMessagepanel(r);
    registerMenuManager(r);
}
} // namespace bm::game
