#pragma once
// ED_manager: the ending story of the main scene. The goal door opens, the room moves to
// the goal view, five dialogue boxes tell the ending, and the ending scene is loaded.
#include "engine/scene/behaviour.h"

namespace bm::game {

class ED_manager : public Behaviour {
public:
    static constexpr const char* kClass = "ED_manager";
    static void bind(ClassBuilder<ED_manager>& b);

    void start() override;

    void GOALdooropen();
    void End_story1();
    void End_story2();
    void End_story3();
    void End_story4();
    void End_story5();
    void Skip_endinig();

    // Delayed steps of the timelines.
    void DelayMethod1();
    void DelayMethod2();
    void DelayMethod3();
    void DelayMethod4();
    void DelayMethod5();
    void DelayMethod6();
    void DelayMethod7();
    void DelayMethod8();
    void DelayMethod9();
    void DelayMethod10();
    void DelayMethod11();
    void DelayMethod12();
    void DelayMethod13();
    void DelayMethod14();
    void DelayMethod15();
    void DelayMethod16();
    void DelayMethod17();
    void DelayMethod18();
    void DelayMethod19();

    SceneObject* ENDimage1 = nullptr;
    SceneObject* ENDimage2 = nullptr;
    SceneObject* ENDimage3 = nullptr;
    SceneObject* ENDimage4 = nullptr;
    SceneObject* ENDimageanim1 = nullptr;
    SceneObject* ENDimageanim2 = nullptr;
    SceneObject* suukagetu = nullptr;
    SceneObject* Fin = nullptr;
    SceneObject* ENDING = nullptr;
    SceneObject* ENDING2 = nullptr;
    SceneObject* ENDING3 = nullptr;
    SceneObject* ENDING4 = nullptr;
    SceneObject* ENDING5 = nullptr;
    SceneObject* GOALwhite1 = nullptr;
    SceneObject* GOALwhite2 = nullptr;
    SceneObject* Fadeinout = nullptr;
    SceneObject* SlotPanel = nullptr;
    SceneObject* ALLOWPanel = nullptr;
    SceneObject* bgm1 = nullptr;
    SceneObject* bgm2 = nullptr;
};

} // namespace bm::game
