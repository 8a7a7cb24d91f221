#pragma once
// op_manager: the short opening of two pictures and two dialogue boxes, the start of play
// after it and its skip; it also switches the first music and the two tutorial buttons.
#include "engine/scene/behaviour.h"

namespace bm::game {

class op_manager : public Behaviour {
public:
    static constexpr const char* kClass = "op_manager";
    static void bind(ClassBuilder<op_manager>& b);

    void start() override;

    void StartOppening();
    void StartOppening2();
    void Start_gamestart();
    void Skip_oppeninig();
    void Tytoriaru_open();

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

    SceneObject* STARTimage1 = nullptr;
    SceneObject* STARTimage2 = nullptr;
    SceneObject* START = nullptr;
    SceneObject* START2 = nullptr;
    SceneObject* Fadeinout = nullptr;
    SceneObject* Fadeinout3 = nullptr;
    SceneObject* SlotPanel = nullptr;
    SceneObject* ALLOWPanel = nullptr;
    SceneObject* tyutoriaruPanel = nullptr;
    SceneObject* tyutoriaruStart = nullptr;
    SceneObject* tyutoriaruOpeningbutton = nullptr;
    SceneObject* tyutoriarumenuingbutton = nullptr;
    SceneObject* bgm1 = nullptr;

private:
    void switchTutorialButtons();
};

} // namespace bm::game
