#include "engine/scene/scene_builder.h"

#include "engine/anim/animator.h"
#include "engine/runtime/engine.h"
#include "engine/scene/color_read.h"
#include "engine/scene/content.h"
#include "engine/scene/registry.h"
#include "engine/scene/scene.h"

#include <set>
#include <string_view>
#include <unordered_map>

namespace bm {

struct SceneBuilder::Pending {
    enum class Kind { Field, Binding, Track, Event } kind;
    SceneObject* object = nullptr;
    Behaviour* behaviour = nullptr;
    const FieldInfo* field = nullptr;
    // The value in the content's nodes (which outlive the build), or a copy of it where the
    // node is a template's merged copy or the value is made here.
    const json* ref = nullptr;
    json value;
    const json& v() const { return ref ? *ref : value; }
    std::string file;
    std::string where; // member name for messages
    Binding* binding = nullptr;
    AnimTrack* track = nullptr;
};

namespace {

std::string at(const std::string& file, const SceneObject& o, const std::string& member) {
    std::string p = o.path();
    if (p.empty()) p = "/" + o.name();
    return file + ": " + p + (member.empty() ? "" : ": " + member);
}

void collectNamed(SceneObject& o, const std::string& name, std::vector<SceneObject*>& out) {
    if (o.name() == name) out.push_back(&o);
    for (auto& c : o.children()) collectNamed(*c, name, out);
}

// Every object of a tree by name, in tree order: one walk for all the references of a load.
using NameIndex = std::unordered_map<std::string, std::vector<SceneObject*>>;
void indexNames(SceneObject& o, NameIndex& out) {
    out[o.name()].push_back(&o);
    for (auto& c : o.children()) indexNames(*c, out);
}

// The objects of that name under `tree`, from the index where there is one (a name the index
// lacks is looked for again, in case the tree grew since).
void findNamed(SceneObject& tree, const NameIndex* index, const std::string& name, std::vector<SceneObject*>& out) {
    if (index) {
        auto it = index->find(name);
        if (it != index->end()) {
            out = it->second;
            return;
        }
    }
    collectNamed(tree, name, out);
}

// The members a node may have, in the order fillNode reads them.
enum NodeMemberIndex {
    k_shown, k_rect, k_image, k_text, k_input, k_opacity, k_canvas, k_sound, k_roles, k_button, k_animator,
    k_children, k_name, k_file, k_template, k_note, k_clue, k_parent, kNodeMemberCount
};
constexpr std::string_view kNodeMembers[kNodeMemberCount] = {
    "shown", "rect", "image", "text", "input", "opacity", "canvas", "sound", "roles", "button", "animator",
    "children", "name", "$file", "template", "note", "clue", "parent"};
int nodeMember(std::string_view key) {
    for (int i = 0; i < kNodeMemberCount; ++i)
        if (kNodeMembers[i] == key) return i;
    return -1;
}

// `where` makes the error's location, only when there is an error.
template <class Where>
Status onlyMembers(const json& v, std::initializer_list<const char*> allowed, const Where& where) {
    for (auto& [k, x] : v.items()) {
        bool ok = false;
        for (auto* a : allowed)
            if (k == a) ok = true;
        if (!ok) return Error{where() + ": unknown member '" + k + "'"};
    }
    return {};
}

Expected<OpArg> readArg(const OpInfo* op, const json* arg, const std::string& opName) {
    ArgKind kind = op ? op->arg : ArgKind::Bool; // built-in SetActive
    if (kind == ArgKind::None) {
        if (arg && !arg->is_null()) return Error{"operation '" + opName + "' takes no argument"};
        return OpArg::none();
    }
    if (!arg) return Error{"operation '" + opName + "' needs an argument"};
    switch (kind) {
    case ArgKind::Int: {
        auto i = asInt(*arg);
        if (!i) return Error{"operation '" + opName + "': expected an integer argument, got " + jsonTypeName(*arg)};
        return OpArg::ofInt(*i);
    }
    case ArgKind::Bool: {
        auto b = asBool(*arg);
        if (!b) return Error{"operation '" + opName + "': expected a boolean argument, got " + jsonTypeName(*arg)};
        return OpArg::ofInt(*b ? 1 : 0);
    }
    case ArgKind::Enum: {
        auto s = asString(*arg);
        if (!s) return Error{"operation '" + opName + "': expected a member of " + op->enumDef->name};
        auto i = op->enumDef->find(*s);
        if (!i) return Error{"operation '" + opName + "': '" + *s + "' is not a member of " + op->enumDef->name};
        return OpArg::ofInt(*i);
    }
    case ArgKind::String: {
        auto s = asString(*arg);
        if (!s) return Error{"operation '" + opName + "': expected a string argument, got " + jsonTypeName(*arg)};
        return OpArg::ofString(*s);
    }
    default: return OpArg::none();
    }
}

} // namespace

// resolveRef with the names of the scope and of the scene looked up in indexes (or null).
Expected<SceneObject*> resolveIndexed(Scene& scene, SceneObject* scope, SceneObject& base, const std::string& ref,
                                      const NameIndex* scopeIndex, const NameIndex* rootIndex) {
    if (ref.empty()) return Error{"empty object reference"};
    if (ref[0] == '/') {
        SceneObject* o = scene.findPath(ref);
        if (!o && scope && scope != &scene.root()) {
            // Inside a template copy that is not yet placed: from the copy's root.
            SceneObject* top = scope;
            std::string rest = ref.substr(1);
            auto slash = rest.find('/');
            std::string first = rest.substr(0, slash);
            if (top->name() == first) {
                o = top;
                std::size_t pos = slash == std::string::npos ? rest.size() : slash + 1;
                while (o && pos < rest.size()) {
                    auto next = rest.find('/', pos);
                    if (next == std::string::npos) next = rest.size();
                    o = o->child(rest.substr(pos, next - pos));
                    pos = next + 1;
                }
            }
        }
        if (!o) return Error{"no object at '" + ref + "'"};
        return o;
    }
    if (ref[0] == '#') {
        std::string name = ref.substr(1);
        std::vector<SceneObject*> found;
        if (scope) findNamed(*scope, scopeIndex, name, found);
        if (found.empty() && scope != &scene.root()) findNamed(scene.root(), rootIndex, name, found);
        if (found.empty()) return Error{"no object named '" + name + "'"};
        if (found.size() > 1)
            return Error{"'" + ref + "' is ambiguous: " + std::to_string(found.size()) + " objects have that name"};
        return found[0];
    }
    SceneObject* o = &base;
    std::size_t pos = 0;
    while (pos <= ref.size()) {
        auto next = ref.find('/', pos);
        if (next == std::string::npos) next = ref.size();
        std::string part = ref.substr(pos, next - pos);
        if (part == "..") o = o->parent();
        else if (!part.empty() && part != ".") o = o->child(part);
        if (!o) return Error{"no object at '" + ref + "' from " + base.path()};
        pos = next + 1;
    }
    return o;
}

Expected<SceneObject*> resolveRef(Scene& scene, SceneObject* scope, SceneObject& base, const std::string& ref) {
    return resolveIndexed(scene, scope, base, ref, nullptr, nullptr);
}

SceneBuilder::SceneBuilder(Engine& engine, Scene& scene, const Content& content,
                           const Registry& registry)
    : engine_(engine), scene_(scene), content_(content), registry_(registry),
      scope_(&scene.root()) {}

SceneBuilder::~SceneBuilder() = default;

Status SceneBuilder::buildChildren(const json& nodes, SceneObject& parent, const std::string& file) {
    if (!nodes.is_array()) return Error{at(file, parent, "children") + ": expected a list"};
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const json& n = nodes[i];
        std::string f = file;
        if (n.is_object() && n.contains("$file") && n["$file"].is_string()) f = n["$file"].get<std::string>();
        if (!n.is_object())
            return Error{at(f, parent, "children[" + std::to_string(i) + "]") + ": expected an object, got " + jsonTypeName(n)};
        if (n.contains("parent") && !buildingDeferred_) {
            auto ref = asString(n["parent"]);
            if (!ref) return Error{at(f, parent, "children[" + std::to_string(i) + "].parent") + ": expected an object reference"};
            Deferred d{&n, json(), f, *ref};
            if (inMergedTemplate_) {
                d.copy = n;
                d.node = nullptr;
            }
            deferred_.push_back(std::move(d));
            continue;
        }
        auto o = buildNode(n, parent, f);
        if (!o) return o.error();
    }
    return {};
}

Status SceneBuilder::buildDeferred() {
    // Parents are found through one index of the tree's names, kept up to date as nodes go in.
    NameIndex names;
    indexNames(scene_.root(), names);
    for (std::size_t i = 0; i < deferred_.size(); ++i) {
        const Deferred& d = deferred_[i];
        const json& node = d.node ? *d.node : d.copy;
        auto p = resolveIndexed(scene_, &scene_.root(), scene_.root(), d.parent, &names, &names);
        if (!p) {
            std::string name = asString(node.value("name", json("?"))).value_or("?");
            return Error{d.file + ": " + name + ": parent: " + p.error().message};
        }
        buildingDeferred_ = true;
        auto o = buildNode(node, **p, d.file);
        buildingDeferred_ = false;
        if (!o) return o.error();
        indexNames(**o, names);
    }
    deferred_.clear();
    return {};
}

Expected<SceneObject*> SceneBuilder::buildNode(const json& node, SceneObject& parent,
                                               const std::string& file) {
    if (++depth_ > 64) return Error{at(file, parent, "") + ": objects nest deeper than 64 levels"};
    struct DepthGuard {
        int& d;
        ~DepthGuard() { --d; }
    } guard{depth_};
    const json* src = &node;
    json merged;
    if (node.contains("template")) {
        auto t = asString(node["template"]);
        if (!t) return Error{at(file, parent, "template") + ": expected a template name"};
        const Content::Template* tp = content_.findTemplate(*t);
        if (!tp) return Error{at(file, parent, "template") + ": no template named '" + *t + "'"};
        merged = tp->node;
        for (auto& [k, v] : node.items())
            if (k != "template") merged[k] = v;
        src = &merged;
        ++inMergedTemplate_;
    }
    struct MergeGuard {
        int& d;
        bool on;
        ~MergeGuard() { if (on) --d; }
    } mergeGuard{inMergedTemplate_, src == &merged};
    const json& n = *src;
    std::string name;
    if (n.contains("name")) {
        auto s = asString(n["name"]);
        if (!s || s->empty() || s->find('/') != std::string::npos)
            return Error{at(file, parent, "name") + ": expected a non-empty name without '/'"};
        name = *s;
    } else {
        return Error{at(file, parent, "") + ": an object without a name"};
    }
    auto owned = std::make_unique<SceneObject>(&scene_, name);
    SceneObject* o = owned.get();
    o->parent_ = &parent;
    parent.children_.push_back(std::move(owned));
    if (auto st = fillNode(*o, n, file); !st) return st.error();
    return o;
}

Status SceneBuilder::fillNode(SceneObject& o, const json& n, const std::string& file) {
    // One pass over the node's members: each known one found once, an unknown one an error.
    const json* m[kNodeMemberCount] = {};
    for (auto it = n.begin(); it != n.end(); ++it) {
        int k = nodeMember(it.key());
        if (k < 0) return Error{at(file, o, "") + ": unknown member '" + it.key() + "'"};
        m[k] = &it.value();
    }
    if (m[k_shown]) {
        auto b = asBool((*m[k_shown]));
        if (!b) return Error{at(file, o, "shown") + ": expected a boolean, got " + jsonTypeName((*m[k_shown]))};
        o.shown_ = *b;
    }
    if (m[k_rect]) {
        const json& r = (*m[k_rect]);
        if (!r.is_array() || r.size() != 4) return Error{at(file, o, "rect") + ": expected [x, y, width, height]"};
        double v[4];
        for (int i = 0; i < 4; ++i) {
            auto d = asNumber(r[static_cast<std::size_t>(i)]);
            if (!d) return Error{at(file, o, "rect") + ": expected numbers"};
            v[i] = *d;
        }
        if (v[2] < 0 || v[3] < 0) return Error{at(file, o, "rect") + ": width and height must not be negative"};
        o.rect_ = RectComp{v[0], v[1], v[2], v[3]};
    }
    if (m[k_image]) {
        const json& im = (*m[k_image]);
        if (!im.is_object()) return Error{at(file, o, "image") + ": expected an object"};
        if (auto st = onlyMembers(im, {"picture", "color", "taps"}, [&] { return at(file, o, "image"); }); !st) return st;
        ImageComp c;
        if (im.contains("picture")) {
            auto s = asString(im["picture"]);
            if (!s) return Error{at(file, o, "image.picture") + ": expected a picture name"};
            c.picture = *s;
        }
        if (im.contains("color")) {
            auto col = readColor(im["color"]);
            if (!col) return Error{at(file, o, "image.color") + ": " + col.error().message};
            c.color = *col;
        }
        if (im.contains("taps")) {
            auto b = asBool(im["taps"]);
            if (!b) return Error{at(file, o, "image.taps") + ": expected a boolean"};
            c.taps = *b;
        } else {
            c.taps = m[k_button];
        }
        o.image = c;
    }
    if (m[k_text]) {
        const json& t = (*m[k_text]);
        TextComp c;
        if (t.is_string()) {
            c.text = t.get<std::string>();
        } else if (t.is_object()) {
            if (auto st = onlyMembers(t, {"text", "size", "color", "align"}, [&] { return at(file, o, "text"); }); !st) return st;
            if (t.contains("text")) {
                auto s = asString(t["text"]);
                if (!s) return Error{at(file, o, "text.text") + ": expected a string"};
                c.text = *s;
            }
            if (t.contains("size")) {
                auto d = asNumber(t["size"]);
                if (!d || *d <= 0) return Error{at(file, o, "text.size") + ": expected a positive number"};
                c.size = *d;
            }
            if (t.contains("color")) {
                auto col = readColor(t["color"]);
                if (!col) return Error{at(file, o, "text.color") + ": " + col.error().message};
                c.color = *col;
            }
            if (t.contains("align")) {
                auto s = asString(t["align"]);
                if (!s || (*s != "left" && *s != "center" && *s != "right"))
                    return Error{at(file, o, "text.align") + ": expected left, center or right"};
                c.align = *s;
            }
        } else {
            return Error{at(file, o, "text") + ": expected a string or an object"};
        }
        o.text = c;
    }
    if (m[k_input]) {
        const json& t = (*m[k_input]);
        if (!t.is_object()) return Error{at(file, o, "input") + ": expected an object"};
        if (auto st = onlyMembers(t, {"text", "placeholder"}, [&] { return at(file, o, "input"); }); !st) return st;
        InputComp c;
        c.text = asString(t.value("text", json(""))).value_or("");
        c.placeholder = asString(t.value("placeholder", json(""))).value_or("");
        o.input = c;
    }
    if (m[k_opacity]) {
        auto d = asNumber((*m[k_opacity]));
        if (!d || *d < 0 || *d > 1) return Error{at(file, o, "opacity") + ": expected a number from 0 to 1"};
        o.opacity = *d;
    }
    if (m[k_canvas]) {
        const json& c = (*m[k_canvas]);
        if (!c.is_object()) return Error{at(file, o, "canvas") + ": expected an object"};
        if (auto st = onlyMembers(c, {"mode", "order"}, [&] { return at(file, o, "canvas"); }); !st) return st;
        CanvasComp cc;
        if (c.contains("mode")) {
            auto s = asString(c["mode"]);
            if (!s || (*s != "camera" && *s != "overlay")) return Error{at(file, o, "canvas.mode") + ": expected camera or overlay"};
            cc.mode = *s == "overlay" ? CanvasMode::Overlay : CanvasMode::Camera;
        }
        if (c.contains("order")) {
            auto i = asInt(c["order"]);
            if (!i) return Error{at(file, o, "canvas.order") + ": expected an integer"};
            cc.order = *i;
        }
        o.canvas = cc;
    }
    if (m[k_sound]) {
        const json& s = (*m[k_sound]);
        if (!s.is_object()) return Error{at(file, o, "sound") + ": expected an object"};
        if (auto st = onlyMembers(s, {"channel", "clip", "volume", "loop", "playOnShow"}, [&] { return at(file, o, "sound"); }); !st) return st;
        SoundComp sc;
        auto ch = asString(s.value("channel", json()));
        if (!ch || ch->empty()) return Error{at(file, o, "sound.channel") + ": expected a channel name"};
        sc.channel = *ch;
        if (s.contains("clip")) {
            auto c = asString(s["clip"]);
            if (!c) return Error{at(file, o, "sound.clip") + ": expected a clip name"};
            if (!c->empty() && !content_.hasClip(*c)) return Error{at(file, o, "sound.clip") + ": no sound clip named '" + *c + "'"};
            sc.clip = *c;
        }
        if (s.contains("volume")) {
            auto d = asNumber(s["volume"]);
            if (!d || *d < 0 || *d > 1) return Error{at(file, o, "sound.volume") + ": expected a number from 0 to 1"};
            sc.volume = *d;
        }
        if (s.contains("loop")) {
            auto b = asBool(s["loop"]);
            if (!b) return Error{at(file, o, "sound.loop") + ": expected a boolean"};
            sc.loop = *b;
        }
        if (s.contains("playOnShow")) {
            auto b = asBool(s["playOnShow"]);
            if (!b) return Error{at(file, o, "sound.playOnShow") + ": expected a boolean"};
            sc.playOnShow = *b;
        }
        o.sound = sc;
    }
    if (m[k_roles]) {
        const json& roles = (*m[k_roles]);
        if (!roles.is_object()) return Error{at(file, o, "roles") + ": expected an object of role classes"};
        for (auto& [cls, fields] : roles.items()) {
            const ClassInfo* info = registry_.find(cls);
            if (!info) return Error{at(file, o, "roles") + ": unknown class '" + cls + "'"};
            if (!fields.is_object()) return Error{at(file, o, "roles." + cls) + ": expected an object of fields"};
            auto b = info->make();
            b->object_ = &o;
            b->engine_ = &engine_;
            b->class_ = info;
            for (auto& [fname, value] : fields.items()) {
                const FieldInfo* f = info->findField(fname);
                if (!f) return Error{at(file, o, "roles." + cls) + ": unknown field '" + fname + "'"};
                auto p = std::make_unique<Pending>();
                p->kind = Pending::Kind::Field;
                p->object = &o;
                p->behaviour = b.get();
                p->field = f;
                if (inMergedTemplate_) p->value = value;
                else p->ref = &value;
                p->file = file;
                p->where = cls + "." + fname;
                pending_.push_back(std::move(p));
            }
            o.behaviours_.push_back(std::move(b));
        }
    }
    if (m[k_button]) {
        const json& b = (*m[k_button]);
        const json* list = &b;
        ButtonComp bc;
        if (b.is_object()) {
            if (auto st = onlyMembers(b, {"bindings", "interactable"}, [&] { return at(file, o, "button"); }); !st) return st;
            if (b.contains("interactable")) {
                auto v = asBool(b["interactable"]);
                if (!v) return Error{at(file, o, "button.interactable") + ": expected a boolean"};
                bc.interactable = *v;
            }
            if (!b.contains("bindings")) return Error{at(file, o, "button") + ": missing 'bindings'"};
            list = &b["bindings"];
        }
        if (!list->is_array()) return Error{at(file, o, "button") + ": expected a list of operations"};
        bc.bindings.resize(list->size());
        o.button = std::move(bc);
        if (!o.image) o.image = ImageComp{"", Color{1, 1, 1, 0}, true};
        for (std::size_t i = 0; i < list->size(); ++i) {
            auto p = std::make_unique<Pending>();
            p->kind = Pending::Kind::Binding;
            p->object = &o;
            if (inMergedTemplate_) p->value = (*list)[i];
            else p->ref = &(*list)[i];
            p->file = file;
            p->where = "button[" + std::to_string(i) + "]";
            p->binding = &o.button->bindings[i];
            pending_.push_back(std::move(p));
        }
    }
    if (m[k_animator]) {
        const json& a = (*m[k_animator]);
        if (!a.is_object()) return Error{at(file, o, "animator") + ": expected an object"};
        if (auto st = onlyMembers(a, {"default", "states"}, [&] { return at(file, o, "animator"); }); !st) return st;
        auto anim = std::make_unique<Animator>();
        if (a.contains("default")) anim->defaultState = asString(a["default"]).value_or("");
        if (!a.contains("states") || !a["states"].is_array()) return Error{at(file, o, "animator.states") + ": expected a list"};
        const json& states = a["states"];
        anim->states.resize(states.size());
        for (std::size_t i = 0; i < states.size(); ++i) {
            const json& s = states[i];
            std::string w = "animator.states[" + std::to_string(i) + "]";
            if (!s.is_object()) return Error{at(file, o, w) + ": expected an object"};
            if (auto st = onlyMembers(s, {"name", "length", "loop", "tracks", "events"}, [&] { return at(file, o, w); }); !st) return st;
            AnimState& st = anim->states[i];
            auto nm = asString(s.value("name", json()));
            if (!nm) return Error{at(file, o, w + ".name") + ": expected a state name"};
            st.name = *nm;
            auto len = asNumber(s.value("length", json(0)));
            if (!len || *len < 0) return Error{at(file, o, w + ".length") + ": expected a non-negative number"};
            st.length = *len;
            st.loop = asBool(s.value("loop", json(false))).value_or(false);
            if (s.contains("tracks")) {
                if (!s["tracks"].is_array()) return Error{at(file, o, w + ".tracks") + ": expected a list"};
                st.tracks.resize(s["tracks"].size());
                for (std::size_t k = 0; k < s["tracks"].size(); ++k) {
                    const json& tr = s["tracks"][k];
                    std::string tw = w + ".tracks[" + std::to_string(k) + "]";
                    if (!tr.is_object()) return Error{at(file, o, tw) + ": expected an object"};
                    AnimTrack& t = st.tracks[k];
                    auto prop = asString(tr.value("prop", json()));
                    static const std::pair<const char*, AnimProp> props[] = {
                        {"opacity", AnimProp::Opacity}, {"x", AnimProp::X}, {"y", AnimProp::Y},
                        {"picture", AnimProp::Picture}, {"shown", AnimProp::Shown}, {"alpha", AnimProp::Alpha}};
                    bool found = false;
                    for (auto& [pn, pv] : props)
                        if (prop && *prop == pn) t.prop = pv, found = true;
                    if (!found) return Error{at(file, o, tw + ".prop") + ": expected opacity, x, y, picture, shown or alpha"};
                    if (!tr.contains("keys") || !tr["keys"].is_array()) return Error{at(file, o, tw + ".keys") + ": expected a list of [time, value]"};
                    for (auto& key : tr["keys"]) {
                        if (!key.is_array() || key.size() != 2) return Error{at(file, o, tw + ".keys") + ": expected [time, value]"};
                        AnimKey ak;
                        auto tt = asNumber(key[0]);
                        if (!tt) return Error{at(file, o, tw + ".keys") + ": expected a time in seconds"};
                        ak.t = *tt;
                        if (t.prop == AnimProp::Picture) {
                            auto p = asString(key[1]);
                            if (!p) return Error{at(file, o, tw + ".keys") + ": expected a picture name"};
                            ak.picture = *p;
                        } else if (t.prop == AnimProp::Shown) {
                            auto b = asBool(key[1]);
                            if (!b) return Error{at(file, o, tw + ".keys") + ": expected a boolean"};
                            ak.number = *b ? 1 : 0;
                        } else {
                            auto d = asNumber(key[1]);
                            if (!d) return Error{at(file, o, tw + ".keys") + ": expected a number"};
                            ak.number = *d;
                        }
                        t.keys.push_back(ak);
                    }
                    auto p = std::make_unique<Pending>();
                    p->kind = Pending::Kind::Track;
                    p->object = &o;
                    p->value = tr.value("target", json("."));
                    p->file = file;
                    p->where = tw + ".target";
                    p->track = &t;
                    pending_.push_back(std::move(p));
                }
            }
            if (s.contains("events")) {
                if (!s["events"].is_array()) return Error{at(file, o, w + ".events") + ": expected a list"};
                st.events.resize(s["events"].size());
                for (std::size_t k = 0; k < s["events"].size(); ++k) {
                    const json& ev = s["events"][k];
                    std::string ew = w + ".events[" + std::to_string(k) + "]";
                    if (!ev.is_object()) return Error{at(file, o, ew) + ": expected an object"};
                    auto tt = asNumber(ev.value("t", json()));
                    if (!tt) return Error{at(file, o, ew + ".t") + ": expected a time in seconds"};
                    st.events[k].t = *tt;
                    auto p = std::make_unique<Pending>();
                    p->kind = Pending::Kind::Event;
                    p->object = &o;
                    json spec = ev;
                    spec.erase("t");
                    p->value = spec;
                    p->file = file;
                    p->where = ew;
                    p->binding = &st.events[k].binding;
                    pending_.push_back(std::move(p));
                }
            }
        }
        o.animator = std::move(anim);
    }
    if (m[k_children]) {
        if (auto st = buildChildren((*m[k_children]), o, file); !st) return st;
    }
    return {};
}

Expected<std::unique_ptr<SceneObject>> SceneBuilder::buildDetached(const json& node,
                                                                  const std::string& file) {
    SceneObject holder(&scene_, "");
    auto o = buildNode(node, holder, file);
    if (!o) return o.error();
    std::unique_ptr<SceneObject> tree = std::move(holder.children_.back());
    holder.children_.pop_back();
    tree->parent_ = nullptr;
    scope_ = tree.get();
    return tree;
}

Status SceneBuilder::resolve() {
    struct Ctx : LoadContext {
        SceneBuilder* b;
        SceneObject* base;
        Expected<SceneObject*> resolve(const std::string& ref) override {
            return resolveIndexed(b->scene_, b->scope_, *base, ref, &scopeNames, &rootNames);
        }
        Expected<json> asset(const std::string& name) override { return b->content_.asset(name); }
        std::string assetFile(const std::string& name) const override { return b->content_.assetFile(name); }
        bool hasTemplate(const std::string& name) const override {
            return b->content_.findTemplate(name) != nullptr;
        }
        bool hasClip(const std::string& name) const override { return b->content_.hasClip(name); }
        NameIndex scopeNames, rootNames;
    } ctx;
    ctx.b = this;
    if (scope_) indexNames(*scope_, ctx.scopeNames);
    if (scope_ != &scene_.root()) indexNames(scene_.root(), ctx.rootNames);
    for (auto& p : pending_) {
        ctx.base = p->object;
        auto where = [&] { return at(p->file, *p->object, p->where); };
        switch (p->kind) {
        case Pending::Kind::Field: {
            auto st = p->field->set(*p->behaviour, p->v(), ctx);
            if (!st) return Error{where() + ": " + st.error().message};
            break;
        }
        case Pending::Kind::Track: {
            auto ref = asString(p->v());
            if (!ref) return Error{where() + ": expected an object reference"};
            auto o = resolveIndexed(scene_, scope_, *p->object, *ref, &ctx.scopeNames, &ctx.rootNames);
            if (!o) return Error{where() + ": " + o.error().message};
            p->track->target = *o;
            break;
        }
        case Pending::Kind::Binding:
        case Pending::Kind::Event: {
            const json& v = p->v();
            if (!v.is_object()) return Error{where() + ": expected an object {\"op\": ...}"};
            if (auto st = onlyMembers(v, {"target", "class", "op", "arg"}, where); !st) return st;
            SceneObject* target = p->object;
            if (v.contains("target")) {
                auto ref = asString(v["target"]);
                if (!ref) return Error{where() + ".target: expected an object reference"};
                auto o = resolveIndexed(scene_, scope_, *p->object, *ref, &ctx.scopeNames, &ctx.rootNames);
                if (!o) return Error{where() + ".target: " + o.error().message};
                target = *o;
            }
            auto opName = asString(v.value("op", json()));
            if (!opName) return Error{where() + ".op: expected an operation name"};
            Binding& bd = *p->binding;
            bd.target = target;
            bd.opName = *opName;
            if (v.contains("class")) {
                auto cls = asString(v["class"]);
                if (!cls) return Error{where() + ".class: expected a class name"};
                Behaviour* b = target->behaviour(*cls);
                if (!b) return Error{where() + ".class: " + target->path() + " has no " + *cls};
                bd.behaviour = b;
                bd.op = b->classInfo().findOp(*opName);
                if (!bd.op) return Error{where() + ".op: " + *cls + " has no operation '" + *opName + "'"};
            } else {
                for (auto& b : target->behaviours()) {
                    if (const OpInfo* op = b->classInfo().findOp(*opName)) {
                        bd.behaviour = b.get();
                        bd.op = op;
                        break;
                    }
                }
                if (!bd.op && *opName != "SetActive")
                    return Error{where() + ".op: no role class of " + (target->path().empty() ? "/" + target->name() : target->path()) + " has an operation '" + *opName + "'"};
            }
            const json* arg = v.contains("arg") ? &v["arg"] : nullptr;
            auto a = readArg(bd.op, arg, *opName);
            if (!a) return Error{where() + ": " + a.error().message};
            bd.arg = *a;
            break;
        }
        }
    }
    pending_.clear();
    return {};
}

} // namespace bm
