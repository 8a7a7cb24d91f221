#include "tests/content/walkthrough/HintTaps.h"

namespace bm::test::walkthrough {

namespace {
using Cmds = std::vector<std::string>;

void add(Cmds& c, const std::string& line, int times) {
    for (int i = 0; i < times; ++i) c.push_back(line);
}

// Mark boards: each mark button pressed as often as the clue counts.
Cmds marks(const std::string& board, const std::vector<int>& presses) {
    Cmds c;
    for (std::size_t i = 0; i < presses.size(); ++i)
        add(c, "press " + board + " OnMarkButton " + std::to_string(i), presses[i]);
    return c;
}

// Press-order boards: the buttons in the order of the clue, a beat apart.
Cmds order(const std::string& board, const std::vector<int>& buttons) {
    Cmds c;
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        if (i) c.push_back("wait 0.25");
        c.push_back("press " + board + " OnButton " + std::to_string(buttons[i]));
    }
    return c;
}

// Wheels, counters and cells: taps on each input, then the check button.
Cmds inputs(const std::string& board, const std::string& kind, const std::vector<int>& taps) {
    Cmds c;
    for (std::size_t i = 0; i < taps.size(); ++i)
        add(c, "tap #" + board + "_" + kind + std::to_string(i + 1), taps[i]);
    c.push_back("press " + board + " CheckClear");
    return c;
}

Cmds pick(const std::string& kind) { return {"press Pickupobj[type=" + kind + "] OnclickObj"}; }

Cmds use(const std::string& kind, const std::string& spot, const std::string& op = "OnThis") {
    return {"use " + kind + " " + spot + " " + op};
}

Cmds join(std::initializer_list<Cmds> parts) {
    Cmds c;
    for (auto& p : parts) c.insert(c.end(), p.begin(), p.end());
    return c;
}
} // namespace

const std::vector<HintTaps>& hintTaps() {
    static const std::vector<HintTaps> rows = {
        // Room 1: the dolls, the kitchen door, the dumplings.
        {61, "Panel011", "IM_greenpeace", marks("IM_greenpeace", {2, 5, 6})}, // peas on the shumai
        {62, "Panel011", "", pick("panda_ponpon")},
        {63, "Panel36", "OS_kazari",
         order("OS_kazari", {3, 0, 1, 0, 2})}, // 4, 1, 2, 1, 3 from the top
        {64, "Panel36", "", pick("panda_tyontyon")},
        {65, "Panel11", "IM_menu",
         marks("IM_menu", {6, 3, 2, 4})}, // yellow, green, white, pink frames
        {66, "Panel22", "",
         join({use("panda_ponpon", "panda_set"), use("panda_tyontyon", "panda_set")})},
        {67, "Panel22", "OS_panda", order("OS_panda", {1, 1, 0, 0, 1})}, // red, red, blue, blue, red
        {68, "Panel22", "", pick("sen_panel")},
        {69, "Panel27", "WDA_hope", inputs("WDA_hope", "input", {5, 7, 8, 3})}, // HOPE
        {70, "Panel27", "", pick("mazyannohai")},
        {71, "Panel05", "", use("mazyannohai", "mazyanhai_set")},
        {72,
         "Panel05",
         "Swap_magan",
         {"tap #Swap_magan_tile_aa", "tap #Swap_magan_tile_dd", "tap #Swap_magan_tile_bb",
          "tap #Swap_magan_tile_cc", "tap #Swap_magan_tile_bb",
          "tap #Swap_magan_tile_ee"}}, // green, red, silver, yellow, pink
        {73, "Panel05", "", pick("gyouza_kawa")},
        {74, "Panel09", "IM_tyuukadana", marks("IM_tyuukadana", {1, 5, 3, 2})}, // the four lamps
        {75, "Panel09", "", pick("doraiba")},
        {76, "Panel010", "", use("doraiba", "doraiba_set")},
        {77, "last12", "IM_hasiire", marks("IM_hasiire", {1, 1, 0, 0, 2, 1})}, // the chopstick tips
        {78, "last12", "", pick("gyouza_an")},
        {79,
         "",
         "",
         {"select gyouza_an", "zoom", "select gyouza_kawa",
          "tap /Inventory/ZoomCanvas/zoompanel/zoomObjParent/zoom_gyouza_an/fusionbutton"}}, // the
                                                                                             // filling shown, the skin selected
        {80, "last01", "", use("gyouza", "gyouza_set")},
        {81, "last01", "", pick("yaki_gyouza")},
        {82, "last15", "", use("yaki_gyouza", "yakigyouza_set")},
        {83, "last15", "", pick("kyaku_panel")},
        // Room 1: the gong, the mirror paper, the smartphone.
        {84, "Panel28", "reigai_A_tabemono",
         inputs("reigai_A_tabemono", "cell", {2, 0, 1, 2, 1})}, // the popular-menu poster
        {85, "Panel28", "", pick("dora")},
        {86, "Panel23", "OS_dora",
         join({use("dora", "dora_set"),
               order("OS_dora", {1, 2, 0, 2, 1})})}, // middle, small, big, small, middle
        {87, "Panel23", "", pick("kami_hinto")},
        {88, "last04", "WDA_kagami_suuzi",
         inputs("WDA_kagami_suuzi", "input", {2, 3, 7, 5})}, // 2375 in the mirror
        {89, "last04", "", pick("ban_panel")},
        {90, "Panel37", "WDA_pandamanposter_harumaki",
         inputs("WDA_pandamanposter_harumaki", "input", {7, 12, 9, 3})}, // ハルマキ
        {91, "Panel37", "", pick("sumaho")},
        // The roulette stops by itself; its OK gives back the bar (not shown again after a continue).
        {92, "Panel39", "",
         join({use("sumaho", "sumahoi_set"), {"maybe press sumahoi_set slotpanelon"}, pick("sumaho2")})},
        {93, "Panel08", "IM_peyoey",
         marks("IM_peyoey", {1, 0, 2, 0, 1})}, // the sparkles: middle, small, big, small, middle
        {94, "Panel08", "", pick("rai_panel")},
        {95, "Panel26", "",
         join({use("sen_panel", "senkyakubanrai_set"), use("kyaku_panel", "senkyakubanrai_set"),
               use("ban_panel", "senkyakubanrai_set"), use("rai_panel", "senkyakubanrai_set")})},
        {96, "next0", "", {}}, // through the open door into room 2
        // Room 2 and back: the toppings, the jiangshi's soles, the folding screen.
        {97, "last05", "WDA_topping_suuzi", inputs("WDA_topping_suuzi", "input", {4, 2, 6})}, // 426
        {98, "last05", "", pick("huda")},
        {99, "Panel398", "", use("huda", "huda_set")},
        {100, "next04", "OS_kyonsypanda",
         order("OS_kyonsypanda", {0, 2, 1, 0, 3})}, // the soles' order
        {101, "next04", "", pick("dai")},
        {102, "next16", "", use("dai", "dai_set")},
        {103, "next16", "IM_byoubu", marks("IM_byoubu", {2, 1, 0, 0, 2})}, // the screen's seams
        {104, "next16", "", pick("touhu_cut")},
        // The tea, the remote, the television.
        {105, "next02", "IM_kingyobati", marks("IM_kingyobati", {1, 1, 3, 3, 1})}, // the goldfish bowl
        {106, "next02", "", pick("kyuusu")},
        {107, "last06", "", use("kyuusu", "kyuusu_set")},
        {108, "last06", "", pick("kyuusu2")},
        {109, "next12", "", use("kyuusu2", "kyuusu2_set")},
        {110, "next34", "WDA_hanabira_36544",
         inputs("WDA_hanabira_36544", "input", {3, 6, 5, 4, 4})}, // the petals
        {111, "next34", "", pick("terebirimokon")},
        {112, "next22", "", use("terebirimokon", "terebirimokon_set")},
        {113, "next36", "WDA_trust", inputs("WDA_trust", "input", {8, 6, 9, 7, 8})}, // TRUST
        {114, "next36", "", pick("hikiniku")},
        // The umbrellas, the bamboo, the scroll, the maxim.
        {115, "next32", "reigai_A_kasa",
         inputs("reigai_A_kasa", "cell", {1, 3, 0, 0, 2, 3, 1})}, // umbrellas and pandas
        {116, "next32", "", pick("tyuugokunaifu")},
        {117, "next28", "", use("tyuugokunaifu", "tyuugokunaihu_set")},
        {118, "next28", "", pick("makimono")},
        {119, "Panel15", "IM_bunryou", marks("IM_bunryou", {2, 1, 1, 3})}, // the scroll's quantities
        {120, "Panel15", "", pick("syuuzi")},
        {121, "next192", "WDA_syuuzi_4989",
         inputs("WDA_syuuzi_4989", "input", {7, 8, 1, 2})}, // the maxim's numbers
        {122, "next192", "", pick("hidennotare")},
        // The menu panels, the dome, the dragon, the fans.
        {123, "next03", "tyuuboucolor",
         inputs("tyuuboucolor", "cell", {5, 4, 3, 1, 2, 5})}, // the three menu panels
        {124, "next03", "", pick("kankiri")},
        {125, "next26", "", use("kankiri", "kankiri_set")},
        {126, "next26", "", pick("tama")},
        {127, "next294", "", use("tama", "tama_set")},
        {128, "next191", "IM_sensu",
         marks("IM_sensu", {5, 1, 2, 4, 1})}, // the dragon's eyes and the fans
        {129, "next191", "", pick("konegi")},
        // The last dish, the flower, the key.
        {132, "last02", "",
         join({use("hikiniku", "meke_last", "hikiniku_in"),
               use("hidennotare", "meke_last", "hidennotare_in"),
               use("touhu_cut", "meke_last", "touhu_in"), use("konegi", "meke_last", "konegi_in")})},
        {133, "last02", "", pick("mabodouhu")},
        {134, "next13", "", use("mabodouhu", "mabodouhu_set")},
        {135, "next13", "", pick("saigonohana")},
        {136, "next29", "", use("saigonohana", "saigonohana_set")},
        {137, "next290", "WDA_last_goukaku",
         inputs("WDA_last_goukaku", "input", {9, 2, 3, 5})}, // ごうかく under the flowers
        {138, "next290", "", pick("saigonokagi")},
        {139, "Panel32", "", use("saigonokagi", "saigonokagi_set")},
    };
    return rows;
}

} // namespace bm::test::walkthrough
