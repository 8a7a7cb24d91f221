#include "game/folder_classes.h"
#include "game/progress/ItemCreate.h"
#include "game/progress/savemanage.h"

namespace bm::game {
void registerProgressClasses(Registry& r) {
    registerSavemanage(r);
    registerItemCreate(r);
}
} // namespace bm::game
