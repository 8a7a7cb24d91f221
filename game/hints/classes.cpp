#include "engine/scene/registry.h"
#include "game/folder_classes.h"
#include "game/hints/MenuManager.h"
#include "game/hints/Messagepanel.h"
#include "game/hints/reword.h"
#include "game/hints/reword2_answer.h"

namespace bm::game {
// The hint panels, the in-game menu and the two rewarded placements.
void registerHintClasses(Registry& r) {
    r.add<Messagepanel>();
    r.add<MenuManager>();
    r.add<reword>();
    r.add<reword2_answer>();
}
} // namespace bm::game
