/*
 * Checks that a scene's content carries the expected number of objects for each listed behaviour
 * class. A static table names, for one scene at a time, a class or a group of classes with a lower
 * and upper bound and a reason. The check tallies the role names on the scene's nodes, then holds
 * the table's rows for that scene against the tally and reports each mismatch as a problem.
 * Classes the table doesn't list, and scenes it has no rows for, pass without a report.
 */
#include "tools/content-validator/ClassCounts.h"

#include <map>

namespace bm::validate {

namespace {
// Equal bounds of 1 make a missing object and a duplicate both fail.
ClassCount one(const char* scene, const char* cls, const char* why) {
    return {scene, {cls}, 1, 1, why};
}
ClassCount exactly(const char* scene, const char* cls, int n, const char* why) {
    return {scene, {cls}, n, n, why};
}
} // namespace

// The table is built on the first call and lives until the program ends, so callers may keep the
// reference. A class may stand in several rows, and each row is judged by itself.
const std::vector<ClassCount>& expectedClassCounts() {
    // These must equal the scene's name exactly; rows under a misspelt name would be skipped
    // silently.
    static const char* S = "SampleScene";
    static const char* T = "Title";
    static const char* E = "End";
    // Class names must match the role keys letter for letter, odd spellings included, or they
    // count as zero. The digit counters need both kinds of row: counts of 16, 0 and 0 satisfy the
    // total of 16 but fail two of the single rows, while 15, 1 and 1 fail only the total.
    static const std::vector<ClassCount> table = {
        // progress, inventory, navigation
        one(S, "savemanage", "the progress store"),
        one(S, "ItemCreate", "the item factory"),
        one(S, "ItemBox", "the inventory bar"),
        exactly(S, "Slot", 8, "the eight slots of the bar"),
        one(S, "ItemPAnel", "the zoom panel"),
        one(S, "ItemImageoff", "the zoom view's camera holder"),
        one(S, "aPanelChanger", "the room canvas"),
        one(S, "GameinMessage", "the message strip"),
        // mark-cycling boards
        one(S, "IM_greenpeace", "board"),
        one(S, "IM_tyuukadana", "board"),
        one(S, "IM_peyoey", "board"),
        one(S, "IM_menu", "board"),
        one(S, "IM_hasiire", "board"),
        one(S, "IM_bunryou", "board"),
        one(S, "IM_byoubu", "board"),
        one(S, "IM_kingyobati", "board"),
        one(S, "IM_sensu", "board"),
        one(S, "IM_omiyage", "board"),
        one(S, "IM_hanabira", "board"),
        // press-order boards
        one(S, "OS_panda", "board"),
        one(S, "OS_dora", "board"),
        one(S, "OS_kazari", "board"),
        one(S, "OS_kyonsypanda", "board"),
        // word and number boards: one wheel or counter per answer label
        one(S, "WDA_hope", "board"),
        one(S, "WDA_kagami_suuzi", "board"),
        one(S, "WDA_pandamanposter_harumaki", "board"),
        one(S, "WDA_hanabira_36544", "board"),
        one(S, "WDA_last_goukaku", "board"),
        one(S, "WDA_syuuzi_4989", "board"),
        one(S, "WDA_topping_suuzi", "board"),
        one(S, "WDA_trust", "board"),
        exactly(S, "WDC_mado_hope", 4, "a wheel per letter of HOPE"),
        exactly(S, "WDC_pandamanposter_harumaki", 4, "a wheel per kana of ハルマキ"),
        exactly(S, "WDC_goukaku", 4, "a wheel per kana of ごうかく"),
        exactly(S, "WDC_trsut", 5, "a wheel per letter of TRUST"),
        {S, {"Wordcount"}, 1, -1, "digit counter"},
        {S, {"Wordcount2"}, 1, -1, "digit counter"},
        {S, {"Wordcount3"}, 1, -1, "digit counter"},
        {S,
         {"Wordcount", "Wordcount2", "Wordcount3"},
         16,
         16,
         "a counter per digit of 2375, 36544, 7812 and 426"},
        // tile-swap, colour and state-cell boards
        one(S, "Swap_magan", "board"),
        exactly(S, "Obj_magan", 5, "the five tiles"),
        one(S, "tyuuboucolor", "board"),
        exactly(S, "tyuubouCHANGECOLOR", 6, "the six colour cells"),
        one(S, "reigai_A_tabemono", "board"),
        {S, {"reigai_C_tabemono"}, 1, -1, "state cell"},
        one(S, "reigai_A_kasa", "board"),
        {S, {"reigai_C_kasa"}, 1, -1, "state cell"},
        // item-use spots and the pot
        one(S, "panda_set", "spot"),
        one(S, "dora_set", "spot"),
        one(S, "mazyanhai_set", "spot"),
        one(S, "doraiba_set", "spot"),
        one(S, "sumahoi_set", "spot"),
        one(S, "senkyakubanrai_set", "spot"),
        one(S, "huda_set", "spot"),
        one(S, "gyouza_set", "spot"),
        one(S, "yakigyouza_set", "spot"),
        one(S, "kyuusu_set", "spot"),
        one(S, "kyuusu2_set", "spot"),
        one(S, "mabodouhu_set", "spot"),
        one(S, "dai_set", "spot"),
        one(S, "tyuugokunaihu_set", "spot"),
        one(S, "kankiri_set", "spot"),
        one(S, "terebirimokon_set", "spot"),
        one(S, "tama_set", "spot"),
        one(S, "saigonohana_set", "spot"),
        one(S, "saigonokagi_set", "spot"),
        one(S, "meke_last", "the final cooking pot"),
        // hints and menu
        one(S, "Messagepanel", "the hint and answer panels"),
        one(S, "MenuManager", "the in-game menu"),
        one(S, "reword", "the hint's rewarded placement"),
        one(S, "reword2_answer", "the answer's rewarded placement"),
        // story
        one(S, "op_manager", "the opening"),
        one(S, "tyutoriaru", "the tutorial"),
        one(S, "EpisodeManager", "the story director"),
        one(S, "ED_manager", "the ending story"),
        {S,
         {"TAlkMANAGER", "TALKMANAGER0", "TALKMANAGER2"},
         19,
         -1,
         "dialogue boxes: five of the opening, nine of the escape, five of the ending"},
        // sound and advertising
        one(S, "AUDIO", "the sound board"),
        one(S, "MainSoundScript", "the voice player"),
        one(S, "GoogleMobileAdsDemoScript", "the banner holder"),
        one(S, "MainSceneAppOpenAd", "the app-open placement"),
        one(S, "inter1", "the once-per-save interstitial"),
        one(S, "inter3", "the back-to-title interstitial"),
        // the title scene
        one(T, "hazimekaratuzukikara", "the title screen"),
        one(T, "Audiotitle", "the title's sound board"),
        one(T, "savemanage", "the progress store"),
        one(T, "inter2", "the continue interstitial"),
        // the after-game screen
        one(E, "sinpleobject", "the after-game screen"),
    };
    return table;
}

// Adds one problem per failed row and carries on, so a single run shows every mismatch in the
// scene.
void checkClassCounts(const SceneTree& scene, Problems& out) {
    std::map<std::string, int> counts;
    for (const Node* n : scene.nodes()) {
        // A node without roles yields an empty object and adds nothing; the const reference keeps
        // the returned temporary alive through the loop.
        const json& roles = n->data.value("roles", json::object());
        // Keys are unique within an object, so one node adds at most one to a class.
        if (roles.is_object())
            for (auto& [cls, _] : roles.items()) ++counts[cls];
    }
    // A wrong count belongs to no single node, so it is reported against the file of the root's
    // first child, or the scene's name when the root is empty.
    std::string file = scene.root().children.empty() ? scene.name() : scene.root().children[0]->file;
    for (const ClassCount& c : expectedClassCounts()) {
        if (scene.name() != c.scene) continue;
        int n = 0;
        std::string names;
        for (const char* cls : c.classes) {
            // Looking up an absent class gives zero, which then fails a minimum of 1. In a group
            // the counts are summed.
            n += counts[cls];
            names += (names.empty() ? "" : " + ") + std::string(cls);
        }
        // A negative maximum means no upper limit: with 19 and -1, 18 dialogue boxes fail and 25
        // pass.
        if (n >= c.min && (c.max < 0 || n <= c.max)) continue;
        // Bounds 8 and 8 read "8"; bounds 19 and -1 read "at least 19".
        std::string want = c.max == c.min ? std::to_string(c.min)
                           : c.max < 0    ? "at least " + std::to_string(c.min)
                                          : std::to_string(c.min) + " to " + std::to_string(c.max);
        // With seven slots the text is "the eight slots of the bar: 8 expected, the scene has 7".
        out.add(file, names, "",
                std::string(c.why) + ": " + want + " expected, the scene has " + std::to_string(n));
    }
}

} // namespace bm::validate
