/*
 * Walks the objects of a scene tree and checks what their data refers to: objects, role classes
 * and fields, operations with their arguments, and sound clips. Checker goes from an object to its
 * roles, button and animator, and these all end in the same few steps, ref for a reference and
 * binding for an operation. Findings go to the problem list and the walk carries on, so one run
 * shows as many as it can. Picture names are only gathered into a list, for a separate check.
 */
#include "tools/content-validator/References.h"

#include "engine/scene/content.h"
#include "engine/scene/op_arg.h"
#include "engine/scene/registry.h"

#include <set>

namespace bm::validate {

namespace {

// Role fields that hold picture names the code shows (lists or single names).
bool isPictureField(const std::string& cls, const std::string& field) {
    if (field == "resourceSprites") return true; // the mark boards' mark pictures
    if (cls == "Slot" && field == "haikei") return true;
    // A prefix test: "sprite" and "sprite3" match, "mysprite" does not.
    if (cls == "ItemBox" && field.rfind("sprite", 0) == 0) return true;
    return false;
}

// Tells whether an object has the component that a field's declared need asks for, going by the
// keys in its data.
bool hasNeed(const Node& n, Need need) {
    switch (need) {
    case Need::Any: return true;
    case Need::Image: return n.has("image") || n.has("button"); // a button brings an image
    case Need::Text: return n.has("text");
    case Need::Input: return n.has("input");
    case Need::Sound: return n.has("sound");
    case Need::Canvas: return n.has("canvas");
    case Need::Animator: return n.has("animator");
    }
    return true;
}

const char* needName(Need need) {
    switch (need) {
    case Need::Image: return "image";
    case Need::Text: return "text label";
    case Need::Input: return "text input";
    case Need::Sound: return "sound source";
    case Need::Canvas: return "canvas";
    case Need::Animator: return "animator";
    // Need::Any lands here, though hasNeed accepts it for each object, so this word does not turn
    // up in a message about a missing component.
    default: return "object";
    }
}

// "'#x' (/a/x) has no image", built by appending (GCC 12 warns wrongly on the operator+ form).
std::string lacks(const std::string& ref, const Node& o, Need need) {
    std::string s = "'";
    s += ref;
    s += "' (";
    s += o.path();
    s += ") has no ";
    s += needName(need);
    return s;
}

// Plain fields are set on a throw-away object; they never resolve references.
struct PlainContext : LoadContext {
    // Must be set before a field is read through this context; Checker does so in its constructor.
    const Content* content;
    // A setter that asks for an object gets this error, which then appears as the field's problem.
    Expected<SceneObject*> resolve(const std::string&) override {
        return Error{"not a reference field"};
    }
    // Assets, templates and clips are looked up in the real content, so a setter can find that a
    // name is missing.
    Expected<const json*> asset(const std::string& name) override { return content->asset(name); }
    std::string assetFile(const std::string& name) const override {
        return content->assetFile(name);
    }
    bool hasTemplate(const std::string& name) const override {
        return content->findTemplate(name) != nullptr;
    }
    bool hasClip(const std::string& name) const override { return content->hasClip(name); }
};

// Holds references to all it is given and owns only its context, so the tree, content, registry
// and both output lists must outlive it.
class Checker {
public:
    Checker(const SceneTree& t, const Content& c, const Registry& r, std::vector<PictureUse>& p,
            Problems& o)
        : tree_(t), content_(c), registry_(r), pictures_(p), out_(o) {
        ctx_.content = &c;
    }

    void run() {
        for (const Node* n : tree_.nodes()) node(*n);
    }

private:
    // Returns nothing, which lets the void methods below report and leave in one statement.
    void problem(const Node& n, const std::string& member, const std::string& msg) {
        out_.add(n.file, n.path(), member, msg);
    }

    // Null means the problem has already been reported here, so callers just stop or skip and must
    // not report it again.
    const Node* ref(const Node& n, const json& v, const std::string& member) {
        auto s = asString(v);
        if (!s) {
            problem(n, member, "expected an object reference, got " + jsonTypeName(v));
            return nullptr;
        }
        std::string why;
        const Node* o = tree_.resolve(n, *s, why);
        if (!o) problem(n, member, why);
        return o;
    }

    void node(const Node& n) {
        const json& d = n.data;
        // The name is noted with its place and not looked up here, unlike the sound clip below,
        // which is checked at once.
        if (d.contains("image") && d["image"].is_object() && d["image"].contains("picture"))
            if (auto p = asString(d["image"]["picture"]))
                pictures_.push_back({*p, n.file, n.path(), "image.picture"});
        // An empty clip name is accepted as no clip.
        if (d.contains("sound") && d["sound"].is_object() && d["sound"].contains("clip"))
            if (auto c = asString(d["sound"]["clip"]); c && !c->empty() && !content_.hasClip(*c))
                problem(n, "sound.clip", "no sound clip named '" + *c + "'");
        if (d.contains("roles")) roles(n, d["roles"]);
        if (d.contains("button")) button(n, d["button"]);
        if (d.contains("animator")) animator(n, d["animator"]);
    }

    // Wrong shapes, unknown classes and unknown fields are each reported and skipped, so one bad
    // entry does not hide those after it.
    void roles(const Node& n, const json& roles) {
        if (!roles.is_object()) return problem(n, "roles", "expected an object of role classes");
        for (auto& [cls, fields] : roles.items()) {
            const ClassInfo* info = registry_.find(cls);
            if (!info) {
                problem(n, "roles", "unknown class '" + cls + "'");
                continue;
            }
            if (!fields.is_object()) {
                problem(n, "roles." + cls, "expected an object of fields");
                continue;
            }
            for (auto& [fname, value] : fields.items()) {
                std::string member = "roles." + cls + "." + fname;
                const FieldInfo* f = info->findField(fname);
                if (!f) {
                    // Filed under the class, as the field does not exist there; the message
                    // carries its name.
                    problem(n, "roles." + cls, "unknown field '" + fname + "'");
                    continue;
                }
                field(n, cls, *info, *f, value, member);
            }
        }
    }

    void field(const Node& n, const std::string& cls, const ClassInfo& info, const FieldInfo& f,
               const json& value, const std::string& member) {
        // Picture names are gathered before the switch, because the Object and ObjectList cases
        // return from the method. The field is still checked by its kind afterwards.
        if (isPictureField(cls, f.name)) {
            if (value.is_string())
                pictures_.push_back({value.get<std::string>(), n.file, n.path(), member});
            else if (value.is_array())
                for (std::size_t i = 0; i < value.size(); ++i)
                    if (auto s = asString(value[i]))
                        pictures_.push_back(
                            {*s, n.file, n.path(), member + "[" + std::to_string(i) + "]"});
        }
        switch (f.kind) {
        case FieldKind::Object:
            // Null stands for no object and is fine here; entries of an object list have no such
            // exception.
            if (value.is_null()) return;
            // The component is tested only on a reference that resolved, so a broken one gives a
            // single problem.
            if (const Node* o = ref(n, value, member); o && !hasNeed(*o, f.need))
                problem(n, member, lacks(value.get<std::string>(), *o, f.need));
            return;
        case FieldKind::ObjectList:
            if (!value.is_array())
                return problem(n, member,
                               "expected a list of object references, got " + jsonTypeName(value));
            for (std::size_t i = 0; i < value.size(); ++i) {
                std::string m = member + "[" + std::to_string(i) + "]";
                if (const Node* o = ref(n, value[i], m); o && !hasNeed(*o, f.need))
                    problem(n, m, lacks(value[i].get<std::string>(), *o, f.need));
            }
            return;
        case FieldKind::Custom: customRefs(n, value, member); break;
        case FieldKind::Plain: break;
        }
        // A custom value with references in it cannot go through the setter, as PlainContext
        // refuses to resolve them. So ["#door"] has its references checked by customRefs, while
        // ["a", "b"] is set like a plain field.
        if (f.kind == FieldKind::Plain || (f.kind == FieldKind::Custom && !mentionsRefs(value))) {
            // A fresh object for each field keeps one value from influencing how the next is read.
            auto b = info.make();
            if (auto st = f.set(*b, value, ctx_); !st) problem(n, member, st.error().message);
        }
    }

    static bool looksLikeRef(const std::string& s) {
        // Judged by the first character alone: "#x" and "/a/x" count, "x" and "." do not.
        return !s.empty() && (s[0] == '#' || s[0] == '/');
    }
    static bool mentionsRefs(const json& v) {
        if (v.is_string()) return looksLikeRef(v.get<std::string>());
        // Looks through lists and objects to any depth and stops at the first hit. Keys are not
        // examined, just the values.
        if (v.is_array() || v.is_object())
            for (auto& [k, x] : v.items())
                if (mentionsRefs(x)) return true;
        return false;
    }

    // Fields read by their class: the references among them (lists of "#name", listeners'
    // targets with their operations) must resolve all the same.
    void customRefs(const Node& n, const json& v, const std::string& member) {
        if (v.is_string() && looksLikeRef(v.get<std::string>())) {
            ref(n, v, member);
        } else if (v.is_array()) {
            for (std::size_t i = 0; i < v.size(); ++i) {
                std::string m = member + "[" + std::to_string(i) + "]";
                // An object with both "target" and "op" is a listener. Other entries go round
                // again, so in a nested list the label grows to something like "[1][0]".
                if (v[i].is_object() && v[i].contains("target") && v[i].contains("op"))
                    binding(n, v[i], m, true);
                else
                    customRefs(n, v[i], m);
            }
        }
    }

    void button(const Node& n, const json& b) {
        // A pointer, so that it can move to the inner list without copying it. Problems are
        // labelled "button[i]" for both forms.
        const json* list = &b;
        if (b.is_object()) {
            if (!b.contains("bindings")) return problem(n, "button", "missing 'bindings'");
            list = &b["bindings"];
        }
        if (!list->is_array()) return problem(n, "button", "expected a list of operations");
        for (std::size_t i = 0; i < list->size(); ++i)
            binding(n, (*list)[i], "button[" + std::to_string(i) + "]", false);
    }

    void animator(const Node& n, const json& a) {
        // Data of an unexpected shape is passed over without a report here and in the loops below;
        // references, pictures and events are looked at where the shape fits.
        if (!a.is_object() || !a.contains("states") || !a["states"].is_array()) return;
        const json& states = a["states"];
        for (std::size_t i = 0; i < states.size(); ++i) {
            const json& s = states[i];
            if (!s.is_object()) continue;
            std::string w = "animator.states[" + std::to_string(i) + "]";
            if (s.contains("tracks") && s["tracks"].is_array())
                for (std::size_t k = 0; k < s["tracks"].size(); ++k) {
                    const json& tr = s["tracks"][k];
                    std::string tw = w + ".tracks[" + std::to_string(k) + "]";
                    if (!tr.is_object()) continue;
                    // A track without a target means ".", resolved from the animated object like
                    // any written reference.
                    ref(n, tr.value("target", json(".")), tw + ".target");
                    if (tr.value("prop", json()) == "picture" && tr.contains("keys") &&
                        tr["keys"].is_array())
                        for (auto& key : tr["keys"])
                            if (key.is_array() && key.size() == 2)
                                if (auto p = asString(key[1]))
                                    pictures_.push_back({*p, n.file, n.path(), tw + ".keys"});
                }
            if (s.contains("events") && s["events"].is_array())
                for (std::size_t k = 0; k < s["events"].size(); ++k)
                    binding(n, s["events"][k], w + ".events[" + std::to_string(k) + "]", false);
        }
    }

    // A bound operation: the target resolves, one of its role classes (or the one named by
    // "class") has the operation, and the argument is of the kind the operation takes.
    void binding(const Node& n, const json& v, const std::string& where, bool noArgOnly) {
        if (!v.is_object()) return problem(n, where, "expected an object {\"op\": ...}");
        const Node* target = &n;
        if (v.contains("target")) {
            target = ref(n, v["target"], where + ".target");
            // Already reported by ref, and without the target there are no roles to search.
            if (!target) return;
        }
        auto opName = asString(v.value("op", json()));
        if (!opName) return problem(n, where + ".op", "expected an operation name");
        // An argument written as null is treated as one that was left out.
        const json* arg = v.contains("arg") && !v["arg"].is_null() ? &v["arg"] : nullptr;
        // SetActive acts on the object itself and not through a role class, so it is settled
        // before the search and passed on without an OpInfo. The listener limit is switched off
        // for it.
        if (*opName == "SetActive") return argument(n, nullptr, *opName, arg, where, false);
        const OpInfo* op = nullptr;
        std::string tpath = target->path();
        // A target without roles gets an empty object, so the search below finds nothing and ends
        // in the usual message.
        const json& troles = target->data.contains("roles") && target->data["roles"].is_object()
                                 ? target->data["roles"]
                                 : json::object();
        // With "class" given, just that class is searched, and it must stand on the target: an
        // operation that another of its classes has does not count.
        if (v.contains("class")) {
            auto cls = asString(v["class"]);
            if (!cls || !troles.contains(*cls))
                return problem(n, where + ".class",
                               tpath + " has no " + (cls ? *cls : std::string("class")));
            if (const ClassInfo* ci = registry_.find(*cls)) op = ci->findOp(*opName);
            if (!op) return problem(n, where + ".op", *cls + " has no operation '" + *opName + "'");
        } else {
            // Without "class", the first role class in the order of items() that has the operation
            // decides which argument kind applies. Classes unknown to the registry are skipped, as
            // roles reports them at their own object.
            for (auto& [cls, _] : troles.items())
                if (const ClassInfo* ci = registry_.find(cls))
                    if ((op = ci->findOp(*opName))) break;
            if (!op)
                return problem(n, where + ".op",
                               "no role class of " + tpath + " has an operation '" + *opName + "'");
        }
        argument(n, op, *opName, arg, where, noArgOnly);
    }

    // The argument is read as the scene loader reads it, so the validator says what a load would.
    void argument(const Node& n, const OpInfo* op, const std::string& opName, const json* arg,
                  const std::string& where, bool noArgOnly) {
        // Bindings inside role fields set noArgOnly. This comes before the argument is read, so
        // the operation itself is named as the problem even when an argument was supplied.
        if (noArgOnly && op && op->arg != ArgKind::None)
            return problem(
                n, where + ".op",
                "'" + opName + "' takes an argument; a listener can only call operations without one");
        // A missing argument is passed on as a null pointer, so readOpArg also decides whether the
        // operation can do without one.
        auto read = readOpArg(op, opName, ArgInput::ofJson(arg));
        if (!read) problem(n, where + ".arg", read.error().message);
    }

    const SceneTree& tree_;
    const Content& content_;
    const Registry& registry_;
    std::vector<PictureUse>& pictures_;
    Problems& out_;
    PlainContext ctx_;
};

} // namespace

void checkReferences(const SceneTree& tree, const Content& content, const Registry& registry,
                     std::vector<PictureUse>& pictures, Problems& out) {
    // The checker lives for this one statement. Both lists are appended to and not cleared, so
    // several trees can be run into the same pair.
    Checker(tree, content, registry, pictures, out).run();
}

} // namespace bm::validate
