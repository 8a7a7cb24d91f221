#pragma once
// WDA_topping_suuzi: the checker of the toppings' number.
#include "game/boards/WordChecker.h"

namespace bm::game {

class WDA_topping_suuzi : public WordChecker {
public:
    static constexpr const char* kClass = "WDA_topping_suuzi";
    static void bind(ClassBuilder<WDA_topping_suuzi>& b);
    WDA_topping_suuzi() : WordChecker(Flag::word_topping_suuzi, {"4", "2", "6"}) {}

protected:
    bool precondition() override { return gimmick(Flag::stagesave2); }
};

} // namespace bm::game
