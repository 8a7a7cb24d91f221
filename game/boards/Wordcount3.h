#pragma once
// Wordcount3: a digit counter from 0 to 6, press sound 14.
#include "game/boards/DigitCounter.h"

namespace bm::game {

class Wordcount3 : public DigitCounter {
public:
    static constexpr const char* kClass = "Wordcount3";
    static void bind(ClassBuilder<Wordcount3>& b);
    Wordcount3() : DigitCounter(14, 6) {}
};

} // namespace bm::game
