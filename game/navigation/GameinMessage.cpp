/*
 * Shows a message and hides the item and arrow panels until the matching call brings them back.
 * The second pair of operations does the same and also shows or hides textgard, so each show
 * should be ended by the hide of its own pair.
 */
#include "game/navigation/GameinMessage.h"

#include "engine/runtime/engine.h"

namespace bm::game {

void GameinMessage::start() { hide(messagePanel); }

void GameinMessage::ShowPanel(const std::string& message) {
    if (Text1) Text1->setText(message);
    show(messagePanel);
    hide(ItemSlotpanel);
    hide(ArrowSlotpanel);
}

void GameinMessage::UHisePanel() {
    show(ItemSlotpanel);
    hide(messagePanel);
    show(ArrowSlotpanel);
}

void GameinMessage::ShowPanel2(const std::string& message) {
    ShowPanel(message);
    show(textgard);
}

// Ending ShowPanel2 with plain UHisePanel would leave textgard showing, as this is where it is
// hidden.
void GameinMessage::UHisePanel2() {
    UHisePanel();
    hide(textgard);
}

void GameinMessage::bind(ClassBuilder<GameinMessage>& b) {
    b.singleton()
        .op<&GameinMessage::ShowPanel>()
        .op<&GameinMessage::UHisePanel>()
        .op<&GameinMessage::ShowPanel2>()
        .op<&GameinMessage::UHisePanel2>()
        .field<&GameinMessage::messagePanel>()
        .field<&GameinMessage::ItemSlotpanel>()
        .field<&GameinMessage::ArrowSlotpanel>()
        .field<&GameinMessage::textgard>()
        .field<&GameinMessage::Text1>(Need::Text);
}

} // namespace bm::game
