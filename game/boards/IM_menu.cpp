#include "game/boards/IM_menu.h"

namespace bm::game {

void registerIM_menu(Registry& r) { registerMarkBoard<IM_menu>(r, IM_menu::kClass)
        .field("Close2", &IM_menu::Close2); }

} // namespace bm::game
