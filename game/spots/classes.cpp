#include "game/folder_classes.h"
#include "game/spots/dai_set.h"
#include "game/spots/dora_set.h"
#include "game/spots/doraiba_set.h"
#include "game/spots/gyouza_set.h"
#include "game/spots/huda_set.h"
#include "game/spots/kankiri_set.h"
#include "game/spots/kyuusu2_set.h"
#include "game/spots/kyuusu_set.h"
#include "game/spots/mabodouhu_set.h"
#include "game/spots/mazyanhai_set.h"
#include "game/spots/meke_last.h"
#include "game/spots/panda_set.h"
#include "game/spots/saigonohana_set.h"
#include "game/spots/saigonokagi_set.h"
#include "game/spots/senkyakubanrai_set.h"
#include "game/spots/sumahoi_set.h"
#include "game/spots/tama_set.h"
#include "game/spots/terebirimokon_set.h"
#include "game/spots/tyuugokunaihu_set.h"
#include "game/spots/yakigyouza_set.h"

namespace bm::game {
// The item-use spots, the special spots and the cooking pot.
void registerSpotClasses(Registry& r) {
    registerDoraiba_set(r);
    registerDora_set(r);
    registerGyouza_set(r);
    registerYakigyouza_set(r);
    registerMazyanhai_set(r);
    registerDai_set(r);
    registerHuda_set(r);
    registerKankiri_set(r);
    registerKyuusu_set(r);
    registerKyuusu2_set(r);
    registerMabodouhu_set(r);
    registerSaigonohana_set(r);
    registerSaigonokagi_set(r);
    registerTama_set(r);
    registerTerebirimokon_set(r);
    registerTyuugokunaihu_set(r);
    registerPanda_set(r);
    registerSenkyakubanrai_set(r);
    registerSumahoi_set(r);
    registerMeke_last(r);
}
} // namespace bm::game
