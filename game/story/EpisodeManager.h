/*
 * Declares one object that holds the whole main-scene story, from first entry to the load of the
 * ending scene. The public methods fall into two groups: entry points, which start a stage, and
 * numbered steps, which those entry points book for later. There is no field for the current
 * stage: progress shows only in which objects are visible and in the saved stage flag. Calls must
 * therefore come in story order, since each stage hides what the one before it left on screen.
 */
#pragma once
// EpisodeManager: the main scene's story director. The first-entry panel, the opening
// picture story, the start of play and its skips, and the escape sequence that ends by
// loading the ending scene. Every timed step is a delayed step of this object.
#include "engine/scene/behaviour.h"

namespace bm::game {

class EpisodeManager : public Behaviour {
public:
    static constexpr const char* kClass = "EpisodeManager";
    static void bind(ClassBuilder<EpisodeManager>& b);
    // The animation state of the opening.
    static constexpr const char* kOpeningState = "suzumehukihuki";

    void start() override;

    // The opening in order: StartOppening, then Start2 to Start5, one for each box, and
    // Start6gamestart to enter play.
    void StartOppening();
    void Start2();
    void Start3();
    void Start4();
    void Start5();
    void Start6gamestart();
    // Three shorter ways into play. All of them set the stage flag, so the first-entry panel is
    // not offered again while the flag stands.
    void StartOppening2();
    void Exitstart();
    void Exitstart2();
    void tyutoOpen();
    void tyutoriaruGamestart();
    void goaltouch();
    void Goal1();
    void Goal2();
    void Goal3();
    void Goal4();
    void Goal5();
    void Goal6();
    void Goal7();
    void Goal8();
    void Goal9();
    // Goal10 leaves from the seventh box and Goalskip from any point; both load the ending scene
    // without the remaining boxes.
    void Goal10();
    void Goalskip();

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
    void DelayMethod20();
    void DelayMethod21();
    void DelayMethod22();
    void DelayMethod23();
    void DelayMethod24();
    void DelayMethod25();
    void DelayMethod26();
    void DelayMethod27();
    void DelayMethod28();

    // All object pointers are null until the bound fields are filled in. This class only shows,
    // hides or animates the objects and never deletes them.
    SceneObject* STARTimage1 = nullptr;
    SceneObject* STARTimage2 = nullptr;
    SceneObject* STARTimage3 = nullptr;
    SceneObject* STARTimage4 = nullptr;
    SceneObject* STARTimage5 = nullptr;
    SceneObject* START = nullptr;
    SceneObject* START2 = nullptr;
    SceneObject* START3 = nullptr;
    SceneObject* START4 = nullptr;
    SceneObject* START5 = nullptr;
    SceneObject* animoppening = nullptr;
    SceneObject* whitegoal2 = nullptr;
    SceneObject* GOALimage1 = nullptr;
    SceneObject* GOALimage2 = nullptr;
    SceneObject* GOALimage3 = nullptr;
    SceneObject* GOALimage4 = nullptr;
    SceneObject* GOALimage5 = nullptr;
    SceneObject* GOALimage6 = nullptr;
    SceneObject* GOALimage7 = nullptr;
    SceneObject* GOALimage8 = nullptr;
    SceneObject* GOALimage9 = nullptr;
    SceneObject* GOALimage10 = nullptr;
    SceneObject* GOALanim_suuzitugo = nullptr;
    SceneObject* GOALanim_fin = nullptr;
    SceneObject* GOAL1 = nullptr;
    SceneObject* GOAL2 = nullptr;
    SceneObject* GOAL3 = nullptr;
    SceneObject* GOAL4 = nullptr;
    SceneObject* GOAL5 = nullptr;
    SceneObject* GOAL6 = nullptr;
    SceneObject* GOAL7 = nullptr;
    SceneObject* GOAL8 = nullptr;
    SceneObject* GOAL9 = nullptr;
    SceneObject* Fadeinout = nullptr;
    SceneObject* Fadeinout3 = nullptr;
    SceneObject* Fadeout = nullptr;
    SceneObject* goalwhite = nullptr;
    SceneObject* Buttongardcolor = nullptr;
    SceneObject* Fin = nullptr;
    SceneObject* bgm2 = nullptr;
    SceneObject* bgm3 = nullptr;
    SceneObject* SlotPanel = nullptr;
    SceneObject* ALLOWPanel = nullptr;
    SceneObject* tyutoriaruPanel = nullptr;
    SceneObject* tyutoriaruStart = nullptr;
    SceneObject* Buttongard = nullptr;
    SceneObject* musicContoroller = nullptr;
    SceneObject* Blackbord = nullptr;

private:
    // Helpers for end states that several timelines share. They are not bound, so they cannot be
    // booked by name.
    void hideFades();
    void showPlayControls();
    void hideOpeningBoxes();
};

} // namespace bm::game
