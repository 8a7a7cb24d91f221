#pragma once
// Wordcount3: a digit counter from 0 to 6, press sound 14.
#include "game/boards/DigitCounter.h"

namespace bm::game {

class Wordcount3 : public DigitCounter {
public:
    static constexpr const char* kClass = "Wordcount3";
    Wordcount3() : DigitCounter(14, 6) {}
};

void registerWordcount3(Registry& r);

} // namespace bm::game
