/*
 * Adds the progress folder's two classes, savemanage and ItemCreate, to the given registry.
 */
#include "engine/scene/registry.h"
#include "game/folder_classes.h"
#include "game/progress/ItemCreate.h"
#include "game/progress/savemanage.h"

namespace bm::game {
void registerProgressClasses(Registry& r) {
    r.add<savemanage>();
    r.add<ItemCreate>();
}
} // namespace bm::game
