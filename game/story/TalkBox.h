#pragma once
// The typewriter dialogue box shared by TAlkMANAGER, TALKMANAGER0 and TALKMANAGER2: types
// the current sentence one text unit every 0.05 s, offers the next button on a complete
// sentence and the next-episode button once the last one is complete.
#include "engine/scene/behaviour.h"

#include <string>
#include <vector>

namespace bm {
class Registry;
}

namespace bm::game {

class TalkBox : public Behaviour {
public:
    static constexpr double kUnitSeconds = 0.05;

    void start() override;
    void update(double dt) override;
    bool wantsUpdate() const override { return true; }

    void OnClickNext();

    SceneObject* novelText = nullptr;
    SceneObject* nextBtn = nullptr;
    SceneObject* Nextepisodebutton = nullptr;
    SceneObject* animsankaku = nullptr;
    std::vector<std::string> sentences;
    int i = 0;

protected:
    // The text sound: TALKMANAGER2 starts it on next and stops it on a complete sentence.
    virtual bool hasTextSound() const { return false; }

private:
    void DisplaySentence();
    bool indexValid() const;
    std::string labelText() const;
};

// Registers one of the three box classes with the box's operations and fields.
template <class T> void registerTalkBoxClass(Registry& r, const char* name);

} // namespace bm::game
