/*
 * Builds the table of solving runs that the board tests play back. Small helpers turn an answer,
 * given as counts or as an order, into driver command strings; one function for each kind of board
 * combines those strings with set-up, covers and finishing time, and allRecipes joins the results.
 * The code only makes text and never touches a game, so a wrong count shows up only when a test
 * runs the commands.
 */
#pragma once
// Each board with a flag, with the shortest run of taps that solves it from its start look
// and the set-up its precondition needs.
#include <string>
#include <vector>

namespace bm::test::boards {

// The functions below fill this by position, so reordering the members means changing them too. A
// recipe that leaves out finish gets 1.0.
struct Recipe {
    std::string board;
    std::string flag;
    std::vector<std::string> setup;  // driver commands run before the view is opened
    std::vector<std::string> taps;   // the last one solves the board
    std::vector<std::string> covers; // fields hidden by the solve
    double finish = 1.0;             // seconds until arrows and bar come back
};

// n must not be negative, as the cast would make it a huge size. Zero gives an empty list, which
// is how an input that needs no tap drops out.
inline std::vector<std::string> repeat(const std::string& line, int n) {
    return std::vector<std::string>(static_cast<std::size_t>(n), line);
}

// b must not be the same vector as a, because insert does not allow a range from its own
// container.
inline void append(std::vector<std::string>& a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
}

// answer[i] is the number of presses of mark i: {2, 5, 6} gives two of mark 0, five of mark 1 and
// six of mark 2, 13 lines in all.
inline std::vector<std::string> markTaps(const std::string& board, const std::vector<int>& answer) {
    std::vector<std::string> t;
    for (std::size_t i = 0; i < answer.size(); ++i)
        append(t, repeat("press " + board + " OnMarkButton " + std::to_string(i), answer[i]));
    return t;
}

// Here answer holds the buttons themselves in pressing order, not counts: {1, 2, 0, 2, 1} gives
// five presses and four waits, nine lines.
inline std::vector<std::string> orderTaps(const std::string& board, const std::vector<int>& answer) {
    std::vector<std::string> t;
    for (std::size_t i = 0; i < answer.size(); ++i) {
        // The wait goes before each press but the first, so the list still ends with the press
        // that solves.
        if (i) t.push_back("advance 0.25");
        t.push_back("press " + board + " OnButton " + std::to_string(answer[i]));
    }
    return t;
}

// Taps on each input of a word board, counts per input, then the check button.
inline std::vector<std::string> inputTaps(const std::string& board, const std::string& prefix,
                                          const std::vector<int>& counts,
                                          const std::string& check = "CheckClear") {
    std::vector<std::string> t;
    // Inputs are named from 1 while the vector counts from 0: {2, 0, 1} with prefix cell taps
    // cell1 twice, skips cell2 and taps cell3 once.
    for (std::size_t i = 0; i < counts.size(); ++i)
        append(t, repeat("tap #" + board + "_" + prefix + std::to_string(i + 1), counts[i]));
    // The check comes last, so running all entries but this one leaves the inputs set and the
    // board unsolved.
    t.push_back("press " + board + " " + check);
    return t;
}

inline std::vector<Recipe> markRecipes() {
    auto m = [](std::string b, std::string f, std::vector<int> a,
                std::vector<std::string> setup = {}) {
        Recipe r{b, f, std::move(setup), markTaps(b, a), {b + ".Close"}};
        if (b == "IM_menu") r.covers.push_back("IM_menu.Close2");
        return r;
    };
    // The order matters: a board frame test takes IM_hanabira as entry 8, so add new boards at the
    // end.
    return {
        m("IM_greenpeace", "image_greenpeace", {2, 5, 6}),
        m("IM_hasiire", "image_hasiire", {1, 1, 0, 0, 2, 1},
          {"call savemanage SetUseItemFlag doraiba"}),
        m("IM_menu", "image_menu", {6, 3, 2, 4}),
        m("IM_omiyage", "image_omiyage", {3, 0, 3, 3, 4}),
        m("IM_peyoey", "image_peyoey", {1, 0, 2, 0, 1}, {"call savemanage SetGetItemFlag sumaho2"}),
        m("IM_tyuukadana", "image_tyuukadana", {1, 5, 3, 2}),
        m("IM_bunryou", "image_bunryou", {2, 1, 1, 3}, {"call savemanage SetGetItemFlag makimono"}),
        m("IM_byoubu", "image_byoubu", {2, 1, 0, 0, 2}),
        m("IM_hanabira", "image_hanabira", {3, 0, 3, 3, 4}),
        m("IM_kingyobati", "image_kingyobati", {1, 1, 3, 3, 1}),
        m("IM_sensu", "image_sensu", {5, 1, 2, 4, 1}, {"call savemanage SetUseItemFlag tama"}),
    };
}

inline std::vector<Recipe> orderRecipes() {
    // OS_dora has four covers and takes 4 s to finish instead of the default. OS_panda needs the
    // flag that solving IM_menu sets.
    return {
        {"OS_dora",
         "osizyun_dora",
         {},
         orderTaps("OS_dora", {1, 2, 0, 2, 1}),
         {"OS_dora.Close", "OS_dora.Close2", "OS_dora.Close3", "OS_dora.Close4"},
         4.0},
        {"OS_kazari", "osizyun_kazari", {}, orderTaps("OS_kazari", {3, 0, 1, 0, 2}), {"OS_kazari.Close"}},
        {"OS_panda",
         "osizyun_panda",
         {"call savemanage SetGimmickFlag image_menu"},
         orderTaps("OS_panda", {1, 1, 0, 0, 1}),
         {"OS_panda.Close"}},
        {"OS_kyonsypanda",
         "osizyun_kyonsypanda",
         {"call savemanage SetUseItemFlag huda"},
         orderTaps("OS_kyonsypanda", {0, 2, 1, 0, 3}),
         {"OS_kyonsypanda.Close"}},
    };
}

// Wheels step from their first character; counters from "0". Counts are taps per label.
inline std::vector<Recipe> checkerRecipes() {
    auto w = [](std::string b, std::string f, std::vector<int> counts,
                std::vector<std::string> setup = {}) {
        return Recipe{b, f, std::move(setup), inputTaps(b, "input", counts), {b + ".Close"}};
    };
    // A board frame test takes WDA_hanabira_36544 as entry 3. Its flag is also that of
    // IM_hanabira, so a flag does not identify a single recipe.
    return {
        w("WDA_hope", "word_mado_hope", {5, 7, 8, 3}),
        w("WDA_kagami_suuzi", "word_kagami_suuzi", {2, 3, 7, 5},
          {"call savemanage SetGetItemFlag kami_hinto"}),
        w("WDA_pandamanposter_harumaki", "word_pandamanposter_harumaki", {7, 12, 9, 3}),
        w("WDA_hanabira_36544", "image_hanabira", {3, 6, 5, 4, 4},
          {"call savemanage SetUseItemFlag kyuusu2"}),
        w("WDA_last_goukaku", "word_last_goukaku", {9, 2, 3, 5}),
        w("WDA_syuuzi_4989", "word_syuuzi_4989", {7, 8, 1, 2},
          {"call savemanage SetGetItemFlag syuuzi"}),
        w("WDA_topping_suuzi", "word_topping_suuzi", {4, 2, 6},
          {"call savemanage SetGimmickFlag stagesave2"}),
        w("WDA_trust", "word_terebi_trust", {8, 6, 9, 7, 8},
          {"call savemanage SetUseItemFlag terebirimokon"}),
    };
}

inline std::vector<Recipe> cellRecipes() {
    return {
        {"tyuuboucolor",
         "image_tyuubou",
         {},
         inputTaps("tyuuboucolor", "cell", {5, 4, 3, 1, 2, 5}),
         {"tyuuboucolor.Close"}},
        {"reigai_A_tabemono",
         "image_tabemononoiti",
         {},
         inputTaps("reigai_A_tabemono", "cell", {2, 0, 1, 2, 1}),
         {"reigai_A_tabemono.Close"}},
        {"reigai_A_kasa",
         "image_kasanomoyou",
         {},
         inputTaps("reigai_A_kasa", "cell", {1, 3, 0, 0, 2, 3, 1}),
         {"reigai_A_kasa.Close"}},
    };
}

// The tiles start YELLOW, PINK, RED, GREEN, SILVER (tiles aa to ee) and are solved in the
// order GREEN, RED, SILVER, YELLOW, PINK: three swaps.
inline Recipe swapRecipe() {
    // Names stay with the tiles as they move. Swapping aa and dd gives GREEN, PINK, RED, YELLOW,
    // SILVER; bb and cc gives GREEN, RED, PINK, YELLOW, SILVER; bb, now third, then changes with
    // ee to put SILVER third and PINK last.
    return {"Swap_magan",
            "swap_mazyan",
            {},
            {"tap #Swap_magan_tile_aa", "tap #Swap_magan_tile_dd", "tap #Swap_magan_tile_bb",
             "tap #Swap_magan_tile_cc", "tap #Swap_magan_tile_bb", "tap #Swap_magan_tile_ee"},
            {"Swap_magan.Close"}};
}

inline std::vector<Recipe> allRecipes() {
    std::vector<Recipe> all = markRecipes();
    // Each call returns a temporary list that lives until the inner loop ends, so its entries are
    // copied out. With the swap board the total is 11 + 4 + 8 + 3 + 1 = 27.
    for (auto* f : {&orderRecipes, &checkerRecipes, &cellRecipes})
        for (auto& r : f()) all.push_back(r);
    all.push_back(swapRecipe());
    return all;
}

} // namespace bm::test::boards
