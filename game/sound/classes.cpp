/*
 * Adds the three sound behaviours, both boards and the voice player, to the caller's registry.
 */
#include "engine/scene/registry.h"
#include "game/folder_classes.h"
#include "game/sound/AUDIO.h"
#include "game/sound/Audiotitle.h"
#include "game/sound/MainSoundScript.h"

namespace bm::game {
void registerSoundClasses(Registry& r) {
    r.add<AUDIO>();
    r.add<Audiotitle>();
    r.add<MainSoundScript>();
}
} // namespace bm::game
