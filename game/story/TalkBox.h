#pragma once
// The typewriter dialogue box shared by TAlkMANAGER, TALKMANAGER0 and TALKMANAGER2: types
// the current sentence one text unit every 0.05 s, offers the next button on a complete
// sentence and the next-episode button once the last one is complete.
#include "engine/core/expected.h"
#include "engine/core/json.h"
#include "engine/scene/behaviour.h"

#include <string>
#include <vector>

namespace bm {
class LoadContext;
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

    // The "sentences" field: read from the scene, and reported as the list.
    Status readSentences(const json& v, LoadContext&);
    json sentencesValue() const;

protected:
    // The text sound: TALKMANAGER2 starts it on next and stops it on a complete sentence.
    virtual bool hasTextSound() const { return false; }

private:
    void DisplaySentence();
    bool indexValid() const;
    std::string labelText() const;
};

// Binds the box's operations and fields for one of the three box classes.
template <class T> void bindTalkBox(ClassBuilder<T>& b);

// The behaviour as a dialogue box (one of the three box classes), or null.
TalkBox* asTalkBox(Behaviour* b);

} // namespace bm::game
