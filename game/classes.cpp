#include "game/classes.h"

#include "engine/scene/registry.h"
#include "game/folder_classes.h"

namespace bm::game {

// Every role class, folder by folder; each folder's list names its classes one by one.
void registerAllClasses(Registry& r) {
    registerProgressClasses(r);
    registerInventoryClasses(r);
    registerNavigationClasses(r);
    registerBoardClasses(r);
    registerSpotClasses(r);
    registerHintClasses(r);
    registerStoryClasses(r);
    registerSoundClasses(r);
    registerServiceClasses(r);
}

const Registry& classRegistry() {
    static const Registry r = [] {
        Registry reg;
        registerAllClasses(reg);
        return reg;
    }();
    return r;
}

} // namespace bm::game
