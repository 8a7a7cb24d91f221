/*
 * Finds the room canvas in the scene tree and checks that each panel of the enumeration is a
 * direct child of it, once and at its place. Callers get the canvas from roomCanvas first and pass
 * it on to the other functions. Faults are added to the caller's list and do not stop the
 * remaining checks.
 */
#include "tools/content-validator/Views.h"

#include "game/navigation/Panel.h"

#include <cmath>

namespace bm::validate {

namespace {
// The file of the first root object stands for the scene; a scene without objects gives its name.
std::string sceneFile(const SceneTree& s) {
    return s.root().children.empty() ? s.name() : s.root().children[0]->file;
}
} // namespace

const Node* roomCanvas(const SceneTree& scene, Problems& out) {
    std::string why;
    const Node* c = scene.resolve(scene.root(), "#RoomCanvas", why);
    if (!c) {
        out.add(sceneFile(scene), "RoomCanvas", "", "the room canvas: " + why);
        return nullptr;
    }
    // A canvas without the role is reported but still returned, so its views are checked too.
    const json& roles = c->data.value("roles", json::object());
    if (!roles.is_object() || !roles.contains("aPanelChanger"))
        out.add(c->file, c->path(), "roles", "the room canvas has no aPanelChanger");
    return c;
}

// Climbs until the parent is the canvas. The canvas itself, an object outside it and a null canvas
// all give "".
std::string viewOf(const Node& n, const Node* canvas) {
    for (const Node* o = &n; o && o->parent; o = o->parent)
        if (o->parent == canvas) return o->name;
    return "";
}

void checkViews(const Node& canvas, Problems& out) {
    const EnumDef& panels = game::panelEnum();
    for (int i = 0; i < game::kPanelCount; ++i) {
        const std::string& name = panels.members[static_cast<std::size_t>(i)];
        std::vector<const Node*> found;
        for (auto& c : canvas.children)
            if (c->name == name) found.push_back(c.get());
        if (found.empty()) {
            out.add(canvas.file, canvas.path() + "/" + name, "",
                    "view " + name + " is missing from the room canvas");
            continue;
        }
        // Copies are reported once, at the second one; the position check goes on with the first.
        if (found.size() > 1)
            out.add(found[1]->file, found[1]->path(), "",
                    "view " + name + " appears " + std::to_string(found.size()) + " times");
        auto pos = game::viewPosition(i);
        const Node& v = *found[0];
        // The rect holds the negated view position, so each sum is near 0 in the right place: for
        // x = 1000, -1000.4 passes and -1000.5 does not.
        const json& r = v.data.value("rect", json());
        bool at = pos && r.is_array() && r.size() == 4 && r[0].is_number() && r[1].is_number() &&
                  std::abs(r[0].get<double>() + pos->x) < 0.5 &&
                  std::abs(r[1].get<double>() + pos->y) < 0.5;
        if (!at && pos) {
            json want = json::array({-pos->x, -pos->y});
            std::string msg = "view " + name + " must stand at " + want.dump() +
                              " on the room canvas, has ";
            msg += r.is_null() ? std::string("no rect") : r.dump();
            out.add(v.file, v.path(), "rect", msg);
        }
    }
}

} // namespace bm::validate
