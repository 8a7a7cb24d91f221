/*
 * Runs the tile-swap puzzle, in which two picks exchange two tiles. onClick remembers the first
 * tile and its place in the colour order; the second pick swaps both the objects on screen and the
 * entries of input, then compares input with correct. highlight shares clickcnt_ with onClick to
 * tell the first pick from the second. A solve runs the listeners loaded by setListeners before
 * the frame's solve steps.
 */
#include "game/boards/Swap_magan.h"

#include "engine/runtime/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "game/progress/savemanage.h"
#include "game/sound/SoundCalls.h"

namespace bm::game {

void Swap_magan::start() {
    if (gimmick(flag_)) saveopen();
    // The picked looks start hidden even on a solved board, since this runs after saveopen.
    for (SceneObject* o : {aa2, bb2, cc2, dd2, ee2}) hide(o);
    hide(buttongard);
    object().scene().setInstance(kClass, this);
}

// Needs the value of clickcnt_ from before the press, so it has to run ahead of onClick. In the
// other order the first pick would clear the looks and the second would mark a tile. tile must be
// 0 to 4, as it indexes both arrays unchecked.
void Swap_magan::highlight(int tile, const char* line) {
    log("aa");
    if (line) log(line);
    const std::array<SceneObject*, 5> normal{aa, bb, cc, dd, ee};
    const std::array<SceneObject*, 5> picked{aa2, bb2, cc2, dd2, ee2};
    // The second pick puts all five tiles back to their normal look, whichever tile was pressed.
    if (clickcnt_ == 1) {
        for (SceneObject* o : picked) hide(o);
        for (SceneObject* o : normal) show(o);
    } else if (clickcnt_ == 0) {
        hide(normal[static_cast<std::size_t>(tile)]);
        show(picked[static_cast<std::size_t>(tile)]);
    }
}

// Gives the first place of the colour, so each colour should stand in input once; -1 means it is
// not there.
int Swap_magan::indexOf(COLOR c) const {
    for (std::size_t i = 0; i < input.size(); ++i)
        if (input[i] == c) return static_cast<int>(i);
    return -1;
}

void Swap_magan::onClick(COLOR color, SceneObject* tile) {
    log("aa");
    if (clickcnt_ == 0) {
        log("bb");
        sound::effect(engine(), 9);
        trans_[0] = tile;
        // The place is looked up by colour in the current order, not by tile, because earlier
        // swaps may have moved it.
        index1_ = indexOf(color);
        clickcnt_ = 1;
        log("ee");
    } else if (clickcnt_ == 1) {
        log("cc");
        sound::effect(engine(), 29);
        trans_[1] = tile;
        index2_ = indexOf(color);
        // Objects and order change together. From YELLOW, PINK, RED, GREEN, SILVER, picking PINK
        // and then GREEN gives places 1 and 3, and input becomes YELLOW, GREEN, RED, PINK, SILVER.
        // Picking one tile twice leaves the order unchanged.
        SwapObj();
        SwapArray();
        if (input == correct) {
            log("seikai");
            for (const Binding& b : someEvent) engine().runBinding(b);
            solveSteps(false);
        }
        // Reset whether or not the board was solved, so the next press is a first pick again.
        clickcnt_ = 0;
    }
}

void Swap_magan::SwapObj() {
    SceneObject* a = trans_[0];
    SceneObject* b = trans_[1];
    if (!a || !b) return;
    double ax, ay, bx, by;
    // Both positions are read before either is written; otherwise both tiles would end up in the
    // same place.
    a->worldPosition(ax, ay);
    b->worldPosition(bx, by);
    a->setWorldPosition(bx, by);
    b->setWorldPosition(ax, ay);
}

void Swap_magan::SwapArray() {
    // A colour the order does not hold (bad scene data) leaves the order as it is.
    int n = static_cast<int>(input.size());
    if (index1_ < 0 || index2_ < 0 || index1_ >= n || index2_ >= n) return;
    std::swap(input[static_cast<std::size_t>(index1_)], input[static_cast<std::size_t>(index2_)]);
}

// Turns the scene's listener list into bindings, kept in list order. The first bad entry ends the
// load with an error that names its index, and someEvent is replaced only after the whole list has
// passed.
Status Swap_magan::setListeners(const json& v, LoadContext& ctx) {
    if (!v.is_array())
        return Error{"expected a list of listeners {\"target\", \"op\"}, got " + jsonTypeName(v)};
    std::vector<Binding> out;
    for (std::size_t i = 0; i < v.size(); ++i) {
        const json& l = v[i];
        std::string at = "listener " + std::to_string(i) + ": ";
        if (!l.is_object() || !l.contains("target") || !l.contains("op"))
            return Error{at + "expected an object with \"target\" and \"op\""};
        auto ref = asString(l["target"]);
        auto op = asString(l["op"]);
        if (!ref || !op) return Error{at + "\"target\" and \"op\" must be strings"};
        auto o = ctx.resolve(*ref);
        if (!o) return Error{at + o.error().message};
        Binding b;
        b.target = *o;
        b.opName = *op;
        // SetActive acts on the target object itself, so it gets no behaviour or op, only its true
        // or false as 1 or 0.
        if (*op == "SetActive") {
            auto on = l.contains("arg") ? asBool(l["arg"]) : std::optional<bool>{};
            if (!on) return Error{at + "SetActive needs \"arg\": true or false"};
            b.arg = OpArg::ofInt(*on ? 1 : 0);
        } else {
            // The first behaviour with a matching operation that takes no argument wins; one of
            // the same name that needs an argument is passed over.
            for (auto& beh : (*o)->behaviours()) {
                const OpInfo* info = beh->classInfo().findOp(*op);
                if (info && info->arg == ArgKind::None) {
                    // A plain pointer that does not own the behaviour, which must outlive the
                    // binding.
                    b.behaviour = beh.get();
                    b.op = info;
                    break;
                }
            }
            if (!b.op)
                return Error{at + "'" + *ref + "' has no operation '" + *op + "' without an argument"};
        }
        out.push_back(b);
    }
    someEvent = std::move(out);
    return {};
}

void Swap_magan::bind(ClassBuilder<Swap_magan>& b) {
    addFrameFields(b)
        .op<&Swap_magan::SwapArray>()
        .op<&Swap_magan::DelayMethod1>()
        .field<&Swap_magan::aa>()
        .field<&Swap_magan::bb>()
        .field<&Swap_magan::cc>()
        .field<&Swap_magan::dd>()
        .field<&Swap_magan::ee>()
        .field<&Swap_magan::aa2>()
        .field<&Swap_magan::bb2>()
        .field<&Swap_magan::cc2>()
        .field<&Swap_magan::dd2>()
        .field<&Swap_magan::ee2>()
        .field<&Swap_magan::input>(colorEnum())
        .field<&Swap_magan::correct>(colorEnum())
        .custom("someEvent", &Swap_magan::setListeners);
}

} // namespace bm::game
