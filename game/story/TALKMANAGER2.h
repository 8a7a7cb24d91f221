#pragma once
// TALKMANAGER2: a dialogue box with the text sound: started on next, stopped on a complete sentence.
#include "game/story/TalkBox.h"

namespace bm::game {

class TALKMANAGER2 : public TalkBox {
public:
    static constexpr const char* kClass = "TALKMANAGER2";

protected:
    bool hasTextSound() const override { return true; }
};

void registerTALKMANAGER2(Registry& r);

} // namespace bm::game
