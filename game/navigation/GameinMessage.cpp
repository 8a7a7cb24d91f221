#include "game/navigation/GameinMessage.h"

#include "engine/runtime/engine.h"

namespace bm::game {

void GameinMessage::awake() { object().scene().setInstance(kClass, this); }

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

void GameinMessage::UHisePanel2() {
    UHisePanel();
    hide(textgard);
}

void registerGameinMessage(Registry& r) {
    registerClass<GameinMessage>(r, GameinMessage::kClass)
        .op("ShowPanel", &GameinMessage::ShowPanel)
        .op("UHisePanel", &GameinMessage::UHisePanel)
        .op("ShowPanel2", &GameinMessage::ShowPanel2)
        .op("UHisePanel2", &GameinMessage::UHisePanel2)
        .field("messagePanel", &GameinMessage::messagePanel)
        .field("ItemSlotpanel", &GameinMessage::ItemSlotpanel)
        .field("ArrowSlotpanel", &GameinMessage::ArrowSlotpanel)
        .field("textgard", &GameinMessage::textgard)
        .field("Text1", &GameinMessage::Text1, Need::Text);
}

} // namespace bm::game
