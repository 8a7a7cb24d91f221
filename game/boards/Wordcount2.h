#pragma once
// Wordcount2: a digit counter from 0 to 9, press sound 14.
#include "game/boards/DigitCounter.h"

namespace bm::game {

class Wordcount2 : public DigitCounter {
public:
    static constexpr const char* kClass = "Wordcount2";
    static void bind(ClassBuilder<Wordcount2>& b);
    Wordcount2() : DigitCounter(14, 9) {}
};

} // namespace bm::game
