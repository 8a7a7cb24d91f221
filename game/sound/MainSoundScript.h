#pragma once
// MainSoundScript: the voice player of the main scene with its on and off buttons.
#include "engine/scene/behaviour.h"

namespace bm::game {

class MainSoundScript : public Behaviour {
public:
    static constexpr const char* kClass = "MainSoundScript";
    static void bind(ClassBuilder<MainSoundScript>& b);
    void start() override;

    void Startonsei();
    void haimarinoonsei() { fetchAndPlay(); }
    void onseikieru() { stopVoice(); }
    void secondonsei2();
    void otonaru();
    void otonaru2();
    void otonaru3() { stopVoice(); }
    void otokieru();
    void otokieru2() { fetchAndPlay(); }
    void buttonclick1();

    SceneObject* otonarubutton = nullptr;
    SceneObject* otokierubutton = nullptr;
    SceneObject* otonarubutton2 = nullptr;
    SceneObject* otokierubutton2 = nullptr;
    SceneObject* bgm = nullptr;
    SceneObject* audioSource2 = nullptr;

private:
    void fetchAndPlay();
    void stopVoice();
    void soundEffect2();
    bool fetched_ = false; // the own source is fetched by the steps that play the voice
};

} // namespace bm::game
