#pragma once
// TALKMANAGER0: a silent typewriter dialogue box.
#include "game/story/TalkBox.h"

namespace bm::game {

class TALKMANAGER0 : public TalkBox {
public:
    static constexpr const char* kClass = "TALKMANAGER0";

};

void registerTALKMANAGER0(Registry& r);

} // namespace bm::game
