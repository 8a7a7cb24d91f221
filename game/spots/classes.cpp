/*
 * Adds the twenty spot classes to the caller's registry, one add call per class. Only types are
 * named here; no spot object is passed in. A further spot needs two edits in this file, its header
 * among the includes and its own add call.
 */
#include "engine/scene/registry.h"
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
    // SpotFrame is left out on purpose of its role: it is the common base, with neither a kClass
    // name nor a bind of its own, and its public fields are registered by the bind of each derived
    // spot.
    r.add<doraiba_set>();
    r.add<dora_set>();
    r.add<gyouza_set>();
    r.add<yakigyouza_set>();
    r.add<mazyanhai_set>();
    r.add<dai_set>();
    r.add<huda_set>();
    r.add<kankiri_set>();
    r.add<kyuusu_set>();
    r.add<kyuusu2_set>();
    r.add<mabodouhu_set>();
    r.add<saigonohana_set>();
    r.add<saigonokagi_set>();
    r.add<tama_set>();
    r.add<terebirimokon_set>();
    r.add<tyuugokunaihu_set>();
    r.add<panda_set>();
    r.add<senkyakubanrai_set>();
    r.add<sumahoi_set>();
    r.add<meke_last>();
}
} // namespace bm::game
