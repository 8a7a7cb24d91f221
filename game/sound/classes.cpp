#include "game/folder_classes.h"
#include "game/sound/AUDIO.h"
#include "game/sound/Audiotitle.h"
#include "game/sound/MainSoundScript.h"

namespace bm::game {
void registerSoundClasses(Registry& r) {
    registerAUDIO(r);
    registerAudiotitle(r);
    registerMainSoundScript(r);
}
} // namespace bm::game
