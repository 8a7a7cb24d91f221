/*
 * Checks six colour cells against kAnswer and, when they all match, closes the board and records
 * its flag.
 */
#include "game/boards/tyuuboucolor.h"

#include "engine/scene/scene_object.h"
#include "game/boards/tyuubouCHANGECOLOR.h"
#include "game/progress/savemanage.h"

namespace bm::game {

void tyuuboucolor::CheckClear() {
    const std::array<SceneObject*, 6> cells{answer1, answer2, answer3, answer4, answer5, answer6};
    for (std::size_t i = 0; i < cells.size(); ++i) {
        SceneObject* c = cells[i];
        // A cell without an image fails the check. kAnswer[0] is 5, so answer1 must show 2, 1, 1,
        // five presses on from white.
        if (!c || !c->image ||
            !tyuubouCHANGECOLOR::sameColor(c->image->color, tyuubouCHANGECOLOR::palette(kAnswer[i])))
            return;
    }
    // This board takes its arrows and bar away before it sets its flag.
    show(buttongard);
    // finishSteps waits behind this delayed call, so the hides and the flag below come first.
    invoke("DelayMethod1", 1.0);
    hide(Arrow);
    hide(Slotpanel);
    // Without a store the flag is skipped, though the looks above have already changed.
    if (auto* s = store()) s->SetGimmickFlag(flag_);
}

void tyuuboucolor::bind(ClassBuilder<tyuuboucolor>& b) {
    // Need::Image states what CheckClear relies on, since it reads the colour from each cell's
    // image.
    b.field<&tyuuboucolor::answer1>(Need::Image)
        .field<&tyuuboucolor::answer2>(Need::Image)
        .field<&tyuuboucolor::answer3>(Need::Image)
        .field<&tyuuboucolor::answer4>(Need::Image)
        .field<&tyuuboucolor::answer5>(Need::Image)
        .field<&tyuuboucolor::answer6>(Need::Image);
    addFrameFields(b).op<&tyuuboucolor::CheckClear>().op<&tyuuboucolor::DelayMethod1>();
}

} // namespace bm::game
