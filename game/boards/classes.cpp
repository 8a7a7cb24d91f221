/*
 * Adds the board classes to the Registry that registerAllClasses passes in. classRegistry fills
 * that registry once, on first use, and hands it out as const, so a board class has to be added
 * here before then. A new board needs both its include above and an add line below.
 */
#include "engine/scene/registry.h"
#include "game/boards/IM_bunryou.h"
#include "game/boards/IM_byoubu.h"
#include "game/boards/IM_greenpeace.h"
#include "game/boards/IM_hanabira.h"
#include "game/boards/IM_hasiire.h"
#include "game/boards/IM_kingyobati.h"
#include "game/boards/IM_menu.h"
#include "game/boards/IM_omiyage.h"
#include "game/boards/IM_peyoey.h"
#include "game/boards/IM_sensu.h"
#include "game/boards/IM_tyuukadana.h"
#include "game/boards/OS_dora.h"
#include "game/boards/OS_kazari.h"
#include "game/boards/OS_kyonsypanda.h"
#include "game/boards/OS_panda.h"
#include "game/boards/Obj_magan.h"
#include "game/boards/Swap_magan.h"
#include "game/boards/WDA_hanabira_36544.h"
#include "game/boards/WDA_hope.h"
#include "game/boards/WDA_kagami_suuzi.h"
#include "game/boards/WDA_last_goukaku.h"
#include "game/boards/WDA_pandamanposter_harumaki.h"
#include "game/boards/WDA_syuuzi_4989.h"
#include "game/boards/WDA_topping_suuzi.h"
#include "game/boards/WDA_trust.h"
#include "game/boards/WDC_goukaku.h"
#include "game/boards/WDC_mado_hope.h"
#include "game/boards/WDC_pandamanposter_harumaki.h"
#include "game/boards/WDC_trsut.h"
#include "game/boards/Wordcount.h"
#include "game/boards/Wordcount2.h"
#include "game/boards/Wordcount3.h"
#include "game/boards/reigai_A_kasa.h"
#include "game/boards/reigai_A_tabemono.h"
#include "game/boards/reigai_C_kasa.h"
#include "game/boards/reigai_C_tabemono.h"
#include "game/boards/tyuubouCHANGECOLOR.h"
#include "game/boards/tyuuboucolor.h"
#include "game/folder_classes.h"

namespace bm::game {
// The gimmick boards: mark boards, press-order boards, word boards, the tile-swap board and
// the colour and state-cell boards.
void registerBoardClasses(Registry& r) {
    r.add<IM_bunryou>();
    r.add<IM_byoubu>();
    r.add<IM_greenpeace>();
    r.add<IM_hanabira>();
    r.add<IM_hasiire>();
    r.add<IM_kingyobati>();
    r.add<IM_menu>();
    r.add<IM_omiyage>();
    r.add<IM_peyoey>();
    r.add<IM_sensu>();
    r.add<IM_tyuukadana>();
    r.add<OS_dora>();
    r.add<OS_kazari>();
    r.add<OS_kyonsypanda>();
    r.add<OS_panda>();
    // A wheel's characters must include those its checker expects, or the word could not be set:
    // WDC_mado_hope has H, O, P and E among its eleven.
    r.add<WDC_goukaku>();
    r.add<WDC_mado_hope>();
    r.add<WDC_pandamanposter_harumaki>();
    r.add<WDC_trsut>();
    // The three counters differ in their constructor arguments, the press sound and the top digit.
    r.add<Wordcount>();
    r.add<Wordcount2>();
    r.add<Wordcount3>();
    // These eight share WordChecker::CheckClear and differ in flag and answer; five add a
    // precondition, and two of those also override useItem.
    r.add<WDA_hanabira_36544>();
    r.add<WDA_hope>();
    r.add<WDA_kagami_suuzi>();
    r.add<WDA_last_goukaku>();
    r.add<WDA_pandamanposter_harumaki>();
    r.add<WDA_syuuzi_4989>();
    r.add<WDA_topping_suuzi>();
    r.add<WDA_trust>();
    // Swap_magan takes its COLOR type from Obj_magan, so a change to that enum reaches both.
    r.add<Swap_magan>();
    r.add<Obj_magan>();
    // The first is the cell, the second its checker, which reads the cells' image colours back
    // through the cell class's palette and sameColor.
    r.add<tyuubouCHANGECOLOR>();
    r.add<tyuuboucolor>();
    // The reigai_C classes are state cells; the reigai_A classes are the pattern checkers.
    r.add<reigai_C_tabemono>();
    r.add<reigai_C_kasa>();
    r.add<reigai_A_tabemono>();
    r.add<reigai_A_kasa>();
}
} // namespace bm::game
