#include "game/boards/StateCell.h"

#include "engine/runtime/engine.h"
#include "game/sound/SoundCalls.h"

namespace bm::game {

void StateCell::start() {
    auto s = states();
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (i == 0) show(s[i]);
        else
            hide(s[i]);
    }
}

void StateCell::OnClick() {
    sound::effect(engine(), 14);
    auto s = states();
    if (s.empty()) return;
    // The first shown state of all but the last gives way to the next; otherwise the last
    // is hidden and the cycle starts again (also when no state is shown).
    for (std::size_t i = 0; i + 1 < s.size(); ++i) {
        if (isShown(s[i])) {
            hide(s[i]);
            show(s[i + 1]);
            return;
        }
    }
    hide(s.back());
    show(s.front());
}

} // namespace bm::game
