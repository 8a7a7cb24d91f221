#pragma once
// TAlkMANAGER: a silent typewriter dialogue box.
#include "game/story/TalkBox.h"

namespace bm::game {

class TAlkMANAGER : public TalkBox {
public:
    static constexpr const char* kClass = "TAlkMANAGER";
    static void bind(ClassBuilder<TAlkMANAGER>& b);
};

} // namespace bm::game
