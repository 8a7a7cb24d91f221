#pragma once
// sinpleobject: the after-game screen. A congratulation picture with applause after the
// opening fade, a panel opened by a tap, and links to the maker's pages and the app page.
#include "engine/scene/behaviour.h"

namespace bm::game {

class sinpleobject : public Behaviour {
public:
    static constexpr const char* kClass = "sinpleobject";
    static void bind(ClassBuilder<sinpleobject>& b);

    void start() override;

    void tapnext();
    void pimzelopen();
    void Close();
    void lineOpen();
    void reviewOpen();
    void pimzelinstagram();
    void pimzelTwitter();
    void DelayMethod5();

    SceneObject* object1 = nullptr;
    SceneObject* congu = nullptr;
    SceneObject* hakusyu = nullptr;
    SceneObject* Fadein = nullptr;
    SceneObject* pimzelkun = nullptr;

private:
    void openLink(const char* setting);
};

} // namespace bm::game
