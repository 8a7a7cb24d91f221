/*
 * Answers three driver queries about the room canvas: which view it shows, a jump to a named view,
 * and which view an object lies in. Each handler needs an aPanelChanger instance and returns an
 * error when there is none. addNavigationQueries enters them in the query table.
 */
#include "engine/runtime/engine.h"
#include "game/driver_queries.h"
#include "game/navigation/aPanelChanger.h"

namespace bm::game {

namespace {
json viewOf(const aPanelChanger& nav) {
    json r = json::object();
    int v = static_cast<int>(nav.currentPanel);
    r["panel"] = panelEnum().nameOf(v);
    r["value"] = v;
    r["x"] = jsonNumber(nav.object().rect().x);
    r["y"] = jsonNumber(nav.object().rect().y);
    return r;
}

Expected<json> view(Engine& e, const std::string&, const ObjectResolver&) {
    auto* nav = e.instance<aPanelChanger>();
    if (!nav) return Error{"no room canvas in this scene"};
    return viewOf(*nav);
}

Expected<json> gotoPanel(Engine& e, const std::string& args, const ObjectResolver&) {
    auto* nav = e.instance<aPanelChanger>();
    if (!nav) return Error{"no room canvas in this scene"};
    auto p = panelEnum().find(args);
    if (!p) return Error{"no view named '" + args + "'"};
    // Show is called directly, so unlike some commands this sets no flag, and it neither shows the
    // orb animation nor resets a press-order board.
    nav->Show(static_cast<Panel>(*p));
    e.settle();
    json r = json::object();
    r["panel"] = args;
    return r;
}

Expected<json> locate(Engine& e, const std::string& args, const ObjectResolver& resolve) {
    auto* nav = e.instance<aPanelChanger>();
    if (!nav) return Error{"no room canvas in this scene"};
    auto o = resolve(args);
    if (!o) return o.error();
    // Views are the room canvas's children named after their panel.
    for (SceneObject* x = *o; x; x = x->parent()) {
        // Both tests are needed, since a name alone could match a deeper object and a child of the
        // canvas need not be a view. The walk starts at the object itself, so a view is located in
        // itself.
        if (x->parent() == &nav->object() && panelEnum().find(x->name())) {
            json r = json::object();
            r["panel"] = x->name();
            return r;
        }
    }
    return Error{"'" + args + "' lies in no view"};
}
} // namespace

void addNavigationQueries(DriverQueries& q) {
    q["view"] = view;
    q["goto"] = gotoPanel;
    q["locate"] = locate;
}

} // namespace bm::game
