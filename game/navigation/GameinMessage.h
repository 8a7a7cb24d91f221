#pragma once
// GameinMessage: the message strip laid over the room; while it is up the inventory bar
// and the arrows are hidden.
#include "engine/scene/behaviour.h"

#include <string>

namespace bm::game {

class GameinMessage : public Behaviour {
public:
    static constexpr const char* kClass = "GameinMessage";
    static void bind(ClassBuilder<GameinMessage>& b);
    void start() override;

    void ShowPanel(const std::string& message);
    void UHisePanel();
    void ShowPanel2(const std::string& message);
    void UHisePanel2();

    SceneObject* messagePanel = nullptr;
    SceneObject* ItemSlotpanel = nullptr;
    SceneObject* ArrowSlotpanel = nullptr;
    SceneObject* textgard = nullptr;
    SceneObject* Text1 = nullptr;
};

} // namespace bm::game
