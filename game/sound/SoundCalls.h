#pragma once
// The sound calls of every role class, named as the sound boards' operations. Each finds the
// scene's board (AUDIO, or Audiotitle on the title) and does nothing when the scene has none.
namespace bm {
class Engine;
}

namespace bm::game::sound {

// Effect n of the main board: buttonclick (1), buttonclick2 ... buttonclick32.
void effect(Engine& e, int n);
// Cuts the effect that plays.
void StopClick(Engine& e);
// The text sound of the dialogue boxes, started and stopped.
void charSEstart(Engine& e);
void charSEstop(Engine& e);
// The musics: both stopped, the second started, set back to its volume, faded out.
void bgmpStop(Engine& e);
void bgmplay2(Engine& e);
void bgmplay2Change(Engine& e);
void VolumeChange1(Engine& e);
void VolumeChange2(Engine& e);

// Effect n of the title's board (buttonclick ... buttonclick6).
void titleEffect(Engine& e, int n);

} // namespace bm::game::sound
