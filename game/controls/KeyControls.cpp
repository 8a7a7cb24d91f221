#include "game/controls/KeyControls.h"

#include "engine/render/reachable.h"
#include "engine/scene/registry.h"
#include "engine/scene/scene_object.h"

#include <functional>
#include <set>

namespace bm::game {

namespace {

// "Class.Operation" of a binding; built-in object operations are "GameObject.<op>".
std::string opOf(const Binding& b) {
    return (b.behaviour ? b.behaviour->classInfo().name : std::string("GameObject")) + "." +
           (b.op ? b.op->name : b.opName);
}

using Match = std::function<bool(const SceneObject& button, const Binding& first)>;

Match op(const std::string& name) {
    return [name](const SceneObject&, const Binding& b) { return opOf(b) == name; };
}

// The operations that close the panel they sit in.
bool closes(const SceneObject& button, const Binding& b) {
    static const std::set<std::string> kClose = {"MenuManager.CLOSEALLMENU",
                                                 "Messagepanel.SecondHintPanelHide",
                                                 "GameinMessage.UHisePanel",
                                                 "ZoomTapnomal.close",
                                                 "tyutoriaru.offtouch",
                                                 "tyutoriaru.close",
                                                 "tyutoriaru.close2",
                                                 "sinpleobject.Close",
                                                 "hazimekaratuzukikara.CancelButton",
                                                 "ReportBugs.Onback"};
    if (kClose.count(opOf(b))) return true;
    // A button that hides a panel holding it.
    return !b.behaviour && b.opName == "SetActive" && b.arg.i == 0 && b.target &&
           inside(&button, b.target);
}

// The first button in tree order at or under o.
const SceneObject* firstButton(const SceneObject* o) {
    if (!o || o->button) return o;
    for (auto& c : o->children())
        if (const SceneObject* b = firstButton(c.get())) return b;
    return nullptr;
}

// The next button of a dialogue box on the screen, or the first button of its next-episode
// part (the way on; a box may offer other ways beside it).
bool dialogueNext(Engine& engine, const SceneObject& button) {
    for (const char* cls : {"TAlkMANAGER", "TALKMANAGER0", "TALKMANAGER2"}) {
        for (Behaviour* box : engine.scene()->liveOf(cls)) {
            if (!box->object().visible()) continue;
            for (const char* field : {"nextBtn", "Nextepisodebutton"}) {
                const FieldInfo* f = box->classInfo().findField(field);
                if (!f || !f->namesObjects()) continue;
                for (SceneObject* o : f->objects(*box))
                    if (o && firstButton(o) == &button) return true;
            }
        }
    }
    return false;
}

// Taps the topmost control on the screen that matches, at the centre of its largest part that
// no other target covers, so that the tap lands on it as a finger's would.
KeyResult tapFirst(Engine& engine, const Match& match) {
    KeyResult r;
    for (const ReachableTarget& t : reachableTargets(engine.drawList())) {
        SceneObject* b = buttonRunBy(t.hit->object);
        if (!b || b->button->bindings.empty() || !match(*b, b->button->bindings.front())) continue;
        const Box* best = nullptr;
        for (const Box& f : t.free)
            if (!best || f.w * f.h > best->w * best->h) best = &f;
        if (!best) continue;
        r.handled = true;
        r.tap = engine.tap(best->x + best->w / 2, best->y + best->h / 2);
        engine.settle();
        return r;
    }
    return r;
}

bool adOnScreen(Engine& engine) {
    DrawList under, over;
    engine.ads().drawItems(under, over);
    return !over.items.empty();
}

} // namespace

KeyResult pressKey(Engine& engine, const std::string& key) {
    if (!engine.scene() || adOnScreen(engine)) return {};
    engine.settle();
    const Match back = op("aPanelChanger.OnBackButton");
    if (key == "ArrowLeft") return tapFirst(engine, op("aPanelChanger.OnLeftButton"));
    if (key == "ArrowRight") return tapFirst(engine, op("aPanelChanger.OnRightButton"));
    if (key == "ArrowDown" || key == "Backspace") return tapFirst(engine, back);
    if (key == "Escape") {
        KeyResult r = tapFirst(engine, closes);
        return r.handled ? r : tapFirst(engine, back);
    }
    if (key.size() == 1 && key[0] >= '1' && key[0] <= '8') {
        const int slot = key[0] - '1';
        return tapFirst(engine, [slot](const SceneObject&, const Binding& b) {
            return opOf(b) == "ItemBox.OnSlotClick" && b.arg.i == slot;
        });
    }
    if (key == "Enter" || key == " ")
        return tapFirst(engine, [&engine](const SceneObject& button, const Binding&) {
            return dialogueNext(engine, button);
        });
    if (key == "m" || key == "M") return tapFirst(engine, op("MenuManager.MENU"));
    return {};
}

bool clickable(Engine& engine, double x, double y) {
    if (!engine.scene()) return false;
    if (adOnScreen(engine)) return true; // the advertisement takes every click
    return buttonRunBy(hitTest(engine.drawList(), x, y)) != nullptr;
}

} // namespace bm::game
