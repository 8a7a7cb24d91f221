#pragma once
// WDA_pandamanposter_harumaki: the checker of the panda bun poster's word.
#include "game/boards/WordChecker.h"

namespace bm::game {

class WDA_pandamanposter_harumaki : public WordChecker {
public:
    static constexpr const char* kClass = "WDA_pandamanposter_harumaki";
    static void bind(ClassBuilder<WDA_pandamanposter_harumaki>& b);
    WDA_pandamanposter_harumaki()
        : WordChecker(Flag::word_pandamanposter_harumaki, {"ハ", "ル", "マ", "キ"}) {}
};

} // namespace bm::game
