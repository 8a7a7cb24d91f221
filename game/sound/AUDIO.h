#pragma once
// AUDIO: the main scene's sound board. 32 numbered effects on the effects source (only
// while the effects marker is shown), the two musics, the fade of the second music and the
// text sound of the dialogue boxes.
#include "engine/core/expected.h"
#include "engine/core/json.h"
#include "engine/scene/behaviour.h"

#include <array>
#include <string>

namespace bm {
class LoadContext;
}

namespace bm::game {

class AUDIO : public Behaviour {
public:
    static constexpr const char* kClass = "AUDIO";
    static void bind(ClassBuilder<AUDIO>& b);
    static constexpr int kEffects = 32;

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
    Status readSound(std::size_t i, const json& v, LoadContext& ctx);
    json soundName(std::size_t i) const { return json(sound[i]); }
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

// Reads a scene value naming a sound clip of the content into `into`.
Status readClipName(const json& v, LoadContext& ctx, std::string& into);

} // namespace bm::game
