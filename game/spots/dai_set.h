#pragma once
// dai_set: the item-use spot at the input panel by the folding screen, too high to reach; takes `dai`.
#include "game/spots/SpotFrame.h"

#include <string>

namespace bm::game {

class dai_set : public SpotFrame {
public:
    static constexpr const char* kClass = "dai_set";
    static void bind(ClassBuilder<dai_set>& b);
    static constexpr ItemType kItem = ItemType::dai;

    void start() override;
    void OnThis();
    // Delayed steps of the sequence, run by name.
    void DelayMethod1();

    SceneObject* Close = nullptr;
    SceneObject* Close2 = nullptr;
    SceneObject* dai = nullptr;
    SceneObject* daiatari = nullptr;
    std::string messageText;

private:
    // The finished look at once, no sound: run by the start step when the item is used.
    void saveopen();
};

} // namespace bm::game
