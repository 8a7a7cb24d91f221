#pragma once
// TALKMANAGER2: a dialogue box with the text sound: started on next, stopped on a complete sentence.
#include "game/story/TalkBox.h"

namespace bm::game {

class TALKMANAGER2 : public TalkBox {
public:
    static constexpr const char* kClass = "TALKMANAGER2";
    static void bind(ClassBuilder<TALKMANAGER2>& b);

protected:
    bool hasTextSound() const override { return true; }
};

} // namespace bm::game
