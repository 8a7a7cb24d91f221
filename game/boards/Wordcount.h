#pragma once
// Wordcount: a digit counter from 0 to 9, press sound 3.
#include "game/boards/DigitCounter.h"

namespace bm::game {

class Wordcount : public DigitCounter {
public:
    static constexpr const char* kClass = "Wordcount";
    static void bind(ClassBuilder<Wordcount>& b);
    Wordcount() : DigitCounter(3, 9) {}
};

} // namespace bm::game
