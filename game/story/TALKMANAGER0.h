#pragma once
// TALKMANAGER0: a silent typewriter dialogue box.
#include "game/story/TalkBox.h"

namespace bm::game {

class TALKMANAGER0 : public TalkBox {
public:
    static constexpr const char* kClass = "TALKMANAGER0";
    static void bind(ClassBuilder<TALKMANAGER0>& b);
};

} // namespace bm::game
