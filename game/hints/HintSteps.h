#pragma once
// The hint path: numbered hint steps, each with a condition over the progress flags, its
// hint, its explanation, an answer and a picture. A content asset, walked first row first.
#include "engine/core/expected.h"
#include "engine/core/json.h"
#include "game/hints/HintFlags.h"

#include <array>
#include <string>
#include <vector>

namespace bm::game {

// The nine answer pictures of the answer panel, in the order they are hidden.
inline constexpr std::array<const char*, 9> kAnswerPictures = {
    "hinto1_sensu", "hinto1_bunryou", "hinto1_kasa",       "hinto1_menu",  "hinto1_hasi",
    "hinto1_ramp",  "hinto1_mazyan",  "hinto1_greenpeace", "hinto1_kingyo"};

struct HintTerm {
    enum class Kind { Got, Used, Flag };
    Kind kind = Kind::Got;
    int value = 0; // an Item.Type value, or a savemanage.Flag value
    bool holds(const HintFlags& f) const;
};

struct HintStep {
    int number = 0;                  // 61 to 140; also the value of its step flag
    std::vector<HintTerm> condition; // all must hold; empty: always
    std::string hint;
    std::string explanation;
    std::string answer;  // "" when the step has none
    std::string picture; // one of kAnswerPictures, or ""
    Flag flag() const { return static_cast<Flag>(number); }
    bool holds(const HintFlags& f) const;
};

struct HintSteps {
    std::vector<HintStep> steps; // from the end of the game down to the first puzzle
    // The current step: the first whose condition holds; null only for an empty table.
    const HintStep* current(const HintFlags& f) const;
};

// Reads {"steps": [{"step": 140, "got": [...], "used": [...], "flags": [...], "hint": "...",
// "explanation": "...", "answer": "...", "picture": "..."}, ...]}. Steps run strictly down,
// only the last has no condition; errors name `where`, the row and its step, and the member.
Expected<HintSteps> readHintSteps(const json& asset, const std::string& where);

} // namespace bm::game
