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
    registerHazimekaratuzukikara(r);
    registerSEENCHANGE(r);
    registerTAlkMANAGER(r);
    registerTALKMANAGER0(r);
    registerTALKMANAGER2(r);
    registerEpisodeManager(r);
    registerOp_manager(r);
    registerTyutoriaru(r);
    registerED_manager(r);
    registerSinpleobject(r);
}
} // namespace bm::game
