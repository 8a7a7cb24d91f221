#pragma once
// Swap_magan: the tile-swap board. A first tap picks a tile, a second swaps the two tiles'
// places; the board is solved when the colours stand in the answer order.
#include "game/boards/BoardFrame.h"
#include "game/boards/Obj_magan.h"

#include <array>
#include <vector>

namespace bm::game {

class Swap_magan : public BoardFrame {
public:
    static constexpr const char* kClass = "Swap_magan";
    static void bind(ClassBuilder<Swap_magan>& b);
    using COLOR = Obj_magan::COLOR;

    Swap_magan() : BoardFrame(Flag::swap_mazyan) {}

    void start() override;

    void onClick(COLOR color, SceneObject* tile);
    void onClickaa(COLOR, SceneObject*) { highlight(0, "AAAAA"); }
    void onClickbb(COLOR, SceneObject*) { highlight(1, "BBBBB"); }
    void onClickcc(COLOR, SceneObject*) { highlight(2, nullptr); }
    void onClickdd(COLOR, SceneObject*) { highlight(3, nullptr); }
    void onClickee(COLOR, SceneObject*) { highlight(4, nullptr); }
    void SwapArray();
    void DelayMethod1() { finishSteps(); }

    // Normal and picked looks of tiles aa to ee.
    SceneObject* aa = nullptr;
    SceneObject* bb = nullptr;
    SceneObject* cc = nullptr;
    SceneObject* dd = nullptr;
    SceneObject* ee = nullptr;
    SceneObject* aa2 = nullptr;
    SceneObject* bb2 = nullptr;
    SceneObject* cc2 = nullptr;
    SceneObject* dd2 = nullptr;
    SceneObject* ee2 = nullptr;

    std::vector<COLOR> input;       // the colours in the order the tiles stand now
    std::vector<COLOR> correct;     // the answer order
    std::vector<Binding> someEvent; // raised when the board is solved

    int clickcnt() const { return clickcnt_; }
    Status setListeners(const json& v, LoadContext& ctx);

private:
    void SwapObj();
    void highlight(int tile, const char* line);
    int indexOf(COLOR c) const;

    int clickcnt_ = 0;
    std::array<SceneObject*, 2> trans_{};
    int index1_ = -1;
    int index2_ = -1;
};

} // namespace bm::game
