#include "platform/protocol/Targets.h"

#include "engine/render/reachable.h"
#include "engine/scene/registry.h"
#include "engine/scene/scene_object.h"
#include "platform/protocol/Recording.h"

namespace bm::protocol {

namespace {
// The texts drawn inside the object and its children (their labels and input fields, in draw
// order), joined with a space. Writing that a picture draws (a sign, a stamp) is part of the
// picture, not a text of the target.
std::string textsIn(const DrawList& list, const SceneObject* root) {
    std::string out;
    for (const DrawItem& d : list.items) {
        if (d.kind != DrawItem::Kind::Text && d.kind != DrawItem::Kind::Input) continue;
        if (d.fit) continue; // a picture's own text
        std::string_view text = list.shownText(d);
        if (text.empty() || !inside(d.object, root)) continue;
        if (!out.empty()) out += ' ';
        out += text;
    }
    return out;
}
} // namespace

json argJson(const OpInfo* op, const OpArg& arg) {
    if (!op) return arg.kind == OpArg::Kind::Int ? json(arg.i != 0) : json(nullptr); // SetActive
    switch (op->arg) {
    case ArgKind::None: return nullptr;
    case ArgKind::Int: return arg.i;
    case ArgKind::Bool: return arg.i != 0;
    case ArgKind::Enum: return op->enumDef->nameOf(arg.i);
    case ArgKind::String: return arg.s;
    }
    return nullptr;
}

json targetsJson(const DrawList& list) {
    json out = json::array();
    for (const ReachableTarget& t : reachableTargets(list)) {
        const HitTarget& h = *t.hit;
        json e = json::object();
        e["path"] = h.object->path();
        e["x"] = number(h.x);
        e["y"] = number(h.y);
        e["w"] = number(h.w);
        e["h"] = number(h.h);
        // The tap runs the button of the object or of its nearest parent that has one.
        e["op"] = nullptr;
        e["arg"] = nullptr;
        if (const SceneObject* b = buttonRunBy(h.object)) {
            const Binding& first = b->button->bindings.front();
            std::string cls = first.behaviour ? first.behaviour->classInfo().name : "GameObject";
            e["op"] = cls + "." + (first.op ? first.op->name : first.opName);
            e["arg"] = argJson(first.op, first.arg);
        }
        e["text"] = textsIn(list, h.object);
        out.push_back(std::move(e));
    }
    return out;
}

} // namespace bm::protocol
