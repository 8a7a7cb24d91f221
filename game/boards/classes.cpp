#include "game/folder_classes.h"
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

namespace bm::game {
// The gimmick boards: mark boards, press-order boards, word boards, the tile-swap board and
// the colour and state-cell boards.
void registerBoardClasses(Registry& r) {
    registerIM_bunryou(r);
    registerIM_byoubu(r);
    registerIM_greenpeace(r);
    registerIM_hanabira(r);
    registerIM_hasiire(r);
    registerIM_kingyobati(r);
    registerIM_menu(r);
    registerIM_omiyage(r);
    registerIM_peyoey(r);
    registerIM_sensu(r);
    registerIM_tyuukadana(r);
    registerOS_dora(r);
    registerOS_kazari(r);
    registerOS_kyonsypanda(r);
    registerOS_panda(r);
    registerWDC_goukaku(r);
    registerWDC_mado_hope(r);
    registerWDC_pandamanposter_harumaki(r);
    registerWDC_trsut(r);
    registerWordcount(r);
    registerWordcount2(r);
    registerWordcount3(r);
    registerWDA_hanabira_36544(r);
    registerWDA_hope(r);
    registerWDA_kagami_suuzi(r);
    registerWDA_last_goukaku(r);
    registerWDA_pandamanposter_harumaki(r);
    registerWDA_syuuzi_4989(r);
    registerWDA_topping_suuzi(r);
    registerWDA_trust(r);
    registerSwap_magan(r);
    registerObj_magan(r);
    registertyuubouCHANGECOLOR(r);
    registertyuuboucolor(r);
    registerreigai_C_tabemono(r);
    registerreigai_C_kasa(r);
    registerreigai_A_tabemono(r);
    registerreigai_A_kasa(r);
}
} // namespace bm::game
