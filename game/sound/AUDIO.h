#pragma once
// AUDIO: the main scene's sound board. 32 numbered effects on the effects source (only
// while the effects marker is shown), the two musics, the fade of the second music and the
// text sound of the dialogue boxes.
#include "engine/scene/behaviour.h"

#include <array>
#include <string>

namespace bm {
class Registry;
}

namespace bm::game {

class AUDIO : public Behaviour {
public:
    static constexpr const char* kClass = "AUDIO";
    static constexpr int kEffects = 32;

    void awake() override;
    void start() override;

    // Sound effect n (1 to 32): buttonclick, buttonclick2 ... buttonclick32.
    void effect(int n);

    void bgmplay1();
    void bgmplay2();
    void bgmplay2Change();
    void VolumeChange1();
    void VolumeChange2();
    void bgmpStop();
    void charSEstart();
    void charSEstop();
    void StopClick();

    double bgm2Volume() const;

    std::array<std::string, kEffects> sound{}; // sound1 ... sound32: clip names
    std::string soundtext;
    SceneObject* bgm1 = nullptr;
    SceneObject* bgm2 = nullptr;
    SceneObject* charSE = nullptr;
    SceneObject* BGMObject = nullptr;
    SceneObject* BGMObject2 = nullptr;
    SceneObject* musichanteion = nullptr;
    SceneObject* sehanteion = nullptr;

private:
    void setBgm2Volume(double v);
    void startFade();
    SceneObject* audioSource_ = nullptr;
};

void registerAUDIO(Registry& r);

} // namespace bm::game
