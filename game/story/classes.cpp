/*
 * Adds the ten behaviour classes of the story folder to the registry it is given, one add call for
 * each. A class takes part only through its line in this list, so a new one needs that line and
 * its include.
 */
#include "engine/scene/registry.h"
#include "game/folder_classes.h"
#include "game/story/ED_manager.h"
#include "game/story/EpisodeManager.h"
#include "game/story/SEENCHANGE.h"
#include "game/story/TALKMANAGER0.h"
#include "game/story/TALKMANAGER2.h"
#include "game/story/TAlkMANAGER.h"
#include "game/story/hazimekaratuzukikara.h"
#include "game/story/op_manager.h"
#include "game/story/sinpleobject.h"
#include "game/story/tyutoriaru.h"

namespace bm::game {
void registerStoryClasses(Registry& r) {
    r.add<hazimekaratuzukikara>();
    r.add<SEENCHANGE>();
    r.add<TAlkMANAGER>();
    r.add<TALKMANAGER0>();
    r.add<TALKMANAGER2>();
    r.add<EpisodeManager>();
    r.add<op_manager>();
    r.add<tyutoriaru>();
    r.add<ED_manager>();
    r.add<sinpleobject>();
}
} // namespace bm::game
