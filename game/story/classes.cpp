#include "game/folder_classes.h"
#include "game/story/SEENCHANGE.h"
#include "game/story/hazimekaratuzukikara.h"

namespace bm::game {
void registerStoryClasses(Registry& r) {
    registerHazimekaratuzukikara(r);
    registerSEENCHANGE(r);
}
} // namespace bm::game
