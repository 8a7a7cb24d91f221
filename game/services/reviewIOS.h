#pragma once
// reviewIOS: the after-game screen part with the back-to-title buttons and notices (shown
// after 6.5 s) and the store-review request, which this build has only off the phones.
#include "engine/scene/behaviour.h"

#include <functional>
#include <vector>

namespace bm::game {

class reviewIOS : public Behaviour {
public:
    static constexpr const char* kClass = "reviewIOS";
    static void bind(ClassBuilder<reviewIOS>& b);
    void start() override;
    void DelayMethod2();
    void StartRate();
    // Clears the viewed event, then adds this callback.
    void AddViewedCb(std::function<void()> callback);

    std::vector<std::function<void()>> _onViewedEvent;
    SceneObject* Backtitle = nullptr;
    SceneObject* Backtitle2 = nullptr;
    SceneObject* osirase = nullptr;
    SceneObject* osirase2 = nullptr;
};

} // namespace bm::game
