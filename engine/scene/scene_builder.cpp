/*
 * Builds scene objects from JSON nodes in two passes. The first makes each object with its
 * components and queues what may refer to other objects (role fields, track targets, bindings,
 * events); nodes that name a "parent" are held back until the rest of the tree stands. The second
 * looks those references up and fills in the queued values, so the calls run buildChildren,
 * buildDeferred, resolve, or buildDetached and then resolve for a separate tree. The two later
 * steps can run in slices that remember where they stopped. Errors come back as values that name
 * file, object and member.
 */
#include "engine/scene/scene_builder.h"

#include "engine/anim/animator.h"
#include "engine/runtime/engine.h"
#include "engine/scene/color_read.h"
#include "engine/scene/content.h"
#include "engine/scene/op_arg.h"
#include "engine/scene/registry.h"
#include "engine/scene/scene.h"

#include <algorithm>
#include <limits>
#include <set>
#include <span>
#include <string_view>
#include <unordered_map>

namespace bm {

// A value waiting for the second pass. The kind decides which pointers are set: Field uses
// behaviour and field, Track uses track, Binding and Event share binding. All of them are
// borrowed, so what they point at must keep its address until resolveSlice has handled the entry.
struct SceneBuilder::Pending {
    using Kind = PendingKind;
    Kind kind = Kind::Field;
    SceneObject* object = nullptr;
    Behaviour* behaviour = nullptr;
    const FieldInfo* field = nullptr;
    // The value in the content's nodes (which outlive the build), or a copy of it where the
    // node is a template's merged copy or the value is made here.
    const json* ref = nullptr;
    // Read while ref is null. readTrack and readEvent fill it directly, because one supplies a
    // default and the other removes a member from the value.
    json value;
    const json& v() const { return ref ? *ref : value; }
    // Without copy just the address of v is kept, so v must outlive the entry. With copy ref stays
    // null, and v() falls back to the stored value.
    void keep(const json& v, bool copy) {
        if (copy) value = v;
        else
            ref = &v;
    }
    const std::string* file = nullptr; // one of the builder's file names
    std::string where;                 // the member, for a track or an event
    std::size_t index = 0;             // the binding's place in its button
    Binding* binding = nullptr;
    AnimTrack* track = nullptr;
    // The member for messages: "Class.field", "button[2]", "animator.states[0]...".
    std::string member() const {
        if (kind == Kind::Field) return behaviour->classInfo().name + "." + field->name;
        if (kind == Kind::Binding) return "button[" + std::to_string(index) + "]";
        return where;
    }
};

namespace {

// The location at the start of an error, such as "rooms.json: /hall/door: image.taps". An object
// whose path is empty is shown as a slash and its name; an empty member leaves the last part out.
std::string at(const std::string& file, const SceneObject& o, const std::string& member) {
    std::string p = o.path();
    if (p.empty()) p = "/" + o.name();
    return file + ": " + p + (member.empty() ? "" : ": " + member);
}

// Goes on into the children of a match, so objects of one name nested in each other are all found.
// A parent comes before its children, as in indexNames, which makes out[0] the object the index
// would hold as first.
void collectNamed(SceneObject& o, const std::string& name, std::vector<SceneObject*>& out) {
    if (o.name() == name) out.push_back(&o);
    for (auto& c : o.children()) collectNamed(*c, name, out);
}

// Every object of a tree by name: the first in tree order and how many there are (a name that
// two objects share is ambiguous). One walk for all the references of a load; the keys are the
// objects' own names, which stay as they are while the objects live.
struct Named {
    SceneObject* first = nullptr;
    int count = 0;
};
using NameIndex = std::unordered_map<std::string_view, Named>;
void indexNames(SceneObject& o, NameIndex& out) {
    // A name seen for the first time gets an entry with count 0. With two objects called "door"
    // the one visited first stays in `first` and the count ends at 2, which resolveIndexed reports
    // as ambiguous. Indexing the same subtree twice would count its names double, so a placed node
    // is indexed once.
    Named& n = out[o.name()];
    if (n.count++ == 0) n.first = &o;
    for (auto& c : o.children()) indexNames(*c, out);
}

// The objects of that name under `tree`, from the index where there is one (a name the index
// lacks is looked for again, in case the tree grew since).
Named findNamed(SceneObject& tree, const NameIndex* index, const std::string& name) {
    if (index) {
        auto it = index->find(std::string_view(name));
        // A hit is trusted without a look at the tree, so the index must not lack a second object
        // of a name it holds: the name would then pass as unique. A miss costs a walk of the whole
        // tree.
        if (it != index->end()) return it->second;
    }
    std::vector<SceneObject*> out;
    collectNamed(tree, name, out);
    return {out.empty() ? nullptr : out[0], static_cast<int>(out.size())};
}

// What content may write, in one table: a node's members (read in one pass, in this order)
// and the members of each component or binding written as an object. docs/engine.md points here.
enum NodeMemberIndex {
    // The order matters twice: each value is the slot of its name in kNodeMembers and the slot of
    // the found value in fillNode's array.
    k_shown,
    k_rect,
    k_image,
    k_text,
    k_input,
    k_opacity,
    k_canvas,
    k_sound,
    k_roles,
    k_button,
    k_animator,
    k_children,
    k_name,
    k_file,
    k_template,
    k_note,
    k_clue,
    k_parent,
    kNodeMemberCount
};
// Must follow the order of NodeMemberIndex. The members from "name" on are accepted by fillNode
// but not read there: buildList handles "$file" and "parent", buildNode handles "name" and
// "template", and "note" and "clue" have no effect on the object built.
constexpr std::string_view kNodeMembers[kNodeMemberCount] = {
    "shown",  "rect",     "image",    "text", "input", "opacity",  "canvas", "sound", "roles",
    "button", "animator", "children", "name", "$file", "template", "note",   "clue",  "parent"};
constexpr std::string_view kImageMembers[] = {"picture", "color", "taps"};
constexpr std::string_view kTextMembers[] = {"text", "size", "color", "align"};
constexpr std::string_view kInputMembers[] = {"text", "placeholder"};
constexpr std::string_view kCanvasMembers[] = {"mode", "order"};
constexpr std::string_view kSoundMembers[] = {"channel", "clip", "volume", "loop", "playOnShow"};
constexpr std::string_view kButtonMembers[] = {"bindings", "interactable"};
constexpr std::string_view kAnimatorMembers[] = {"default", "states"};
constexpr std::string_view kStateMembers[] = {"name", "length", "loop", "tracks", "events"};
// Also the rule for timed events, whose "t" readEvent removes before the rest is checked against
// this list.
constexpr std::string_view kBindingMembers[] = {"target", "class", "op", "arg"};

constexpr std::pair<std::string_view, std::string_view> kAligns[] = {
    {"left", "left"}, {"center", "center"}, {"right", "right"}};
constexpr std::pair<std::string_view, CanvasMode> kCanvasModes[] = {
    {"camera", CanvasMode::Camera}, {"overlay", CanvasMode::Overlay}};
// readTrack's error text spells these names out, so a new property has to be added there too.
constexpr std::pair<std::string_view, AnimProp> kAnimProps[] = {
    {"opacity", AnimProp::Opacity}, {"x", AnimProp::X},         {"y", AnimProp::Y},
    {"picture", AnimProp::Picture}, {"shown", AnimProp::Shown}, {"alpha", AnimProp::Alpha}};

// The text of a JSON string in place (no copy), or null for another type.
const std::string* stringOf(const json& v) {
    return v.is_string() ? &v.get_ref<const std::string&>() : nullptr;
}

// Length and first letter before the whole text: most keys then meet one candidate at most.
bool sameKey(std::string_view a, std::string_view b) {
    // The test for emptiness stands before a[0], which an empty view does not have. As a result
    // two empty keys do not match.
    return a.size() == b.size() && !a.empty() && a[0] == b[0] && a == b;
}

int nodeMember(std::string_view key) {
    for (int i = 0; i < kNodeMemberCount; ++i)
        if (sameKey(kNodeMembers[i], key)) return i;
    return -1;
}

// `where` makes the error's location, only when there is an error.
template <class Where>
Status onlyMembers(const json& v, std::span<const std::string_view> allowed, const Where& where) {
    // Expects an object, which its callers check first; for a list, items() would hand out the
    // indexes as keys.
    for (auto& [k, x] : v.items())
        if (std::find(allowed.begin(), allowed.end(), k) == allowed.end())
            return Error{where() + ": unknown member '" + k + "'"};
    return {};
}

// The numbers a member accepts: from lo to hi, lo itself left out where `aboveLo`.
struct Range {
    double lo = -std::numeric_limits<double>::infinity(),
           hi = std::numeric_limits<double>::infinity();
    bool aboveLo = false;
    // Both ends count as inside unless aboveLo is set: kUnit takes 0 and 1, kPositive refuses 0
    // but takes 0.01, kNonNegative takes 0. A NaN fails the comparisons and is refused.
    bool holds(double d) const { return (aboveLo ? d > lo : d >= lo) && d <= hi; }
};
constexpr Range kUnit{0, 1};
constexpr Range kPositive{0, std::numeric_limits<double>::infinity(), true};
constexpr Range kNonNegative{0, std::numeric_limits<double>::infinity()};

} // namespace

// Typed reads of one JSON object's members, each error naming file, object and member
// ("image.taps"). The first error is kept and later reads do nothing, so a component's reader
// is its list of reads and one look at `status()` at the end.
class MemberReader {
public:
    // Holds references to the file name, the object and the value, so a reader must not outlive
    // them. The prefix is its own string because callers put it together on the spot.
    MemberReader(const std::string& file, const SceneObject& o, const json& v, std::string prefix)
        : file_(file), o_(o), v_(v), prefix_(std::move(prefix)) {}

    const json& value() const { return v_; }
    const std::string& prefix() const { return prefix_; }
    // Null for an absent key, and also when the value is not an object, since find on another JSON
    // type gives end().
    const json* find(std::string_view key) const {
        auto it = v_.find(key);
        return it == v_.end() ? nullptr : &*it;
    }
    bool ok() const { return status_.ok(); }
    const Status& status() const { return status_; }

    // The error at the member `key` (the component itself where key is empty).
    MemberReader& fail(std::string_view key, const std::string& message) {
        if (ok()) status_ = Error{at(file_, o_, member(key)) + ": " + message};
        return *this;
    }
    // The message is built by the caller even when the check passes. Conditions that depend on
    // earlier reads start with `!m.ok() ||`, so that they pass once an error is already held.
    MemberReader& check(bool good, std::string_view key, const std::string& message) {
        return good ? *this : fail(key, message);
    }
    // An object with only the allowed members.
    MemberReader& object(std::span<const std::string_view> allowed) {
        if (!ok()) return *this;
        if (!v_.is_object()) return fail("", "expected an object");
        status_ = onlyMembers(v_, allowed, [&] { return at(file_, o_, prefix_); });
        return *this;
    }
    MemberReader& optBool(std::string_view key, bool& out,
                          const char* message = "expected a boolean") {
        return read(key, out, message, [](const json& v) { return asBool(v); });
    }
    MemberReader& optInt(std::string_view key, int& out, const char* message) {
        return read(key, out, message, [](const json& v) { return asInt(v); });
    }
    MemberReader& optString(std::string_view key, std::string& out, const char* message) {
        return read(key, out, message, [](const json& v) { return asString(v); });
    }
    MemberReader& optNumber(std::string_view key, double& out, Range range, const char* message) {
        return read(key, out, message, [&](const json& v) {
            auto d = asNumber(v);
            return d && range.holds(*d) ? d : std::nullopt;
        });
    }
    template <class T, class E, std::size_t N>
    MemberReader& optEnum(std::string_view key, T& out,
                          const std::pair<std::string_view, E> (&names)[N], const char* message) {
        // The table's value type may differ from the type of `out`; read converts it with a
        // static_cast. A value that is no string and a name outside the table get the same
        // message.
        return read(key, out, message, [&](const json& v) -> std::optional<E> {
            if (!v.is_string()) return std::nullopt;
            for (auto& [name, e] : names)
                if (v.get_ref<const std::string&>() == name) return e;
            return std::nullopt;
        });
    }
    // Does not go through read because readColor explains its own failure, and that text is passed
    // on in place of a fixed message.
    MemberReader& optColor(std::string_view key, Color& out) {
        const json* v = ok() ? find(key) : nullptr;
        if (!v) return *this;
        auto c = readColor(*v);
        if (!c) return fail(key, c.error().message);
        out = *c;
        return *this;
    }
    // The same reads of a member that must be there.
    MemberReader& needString(std::string_view key, std::string& out, const char* message) {
        // An absent member fails in check, after which optString does nothing. A present one of
        // the wrong type fails in optString with the same message. An empty string passes both.
        return check(find(key), key, message).optString(key, out, message);
    }

private:
    std::string member(std::string_view key) const {
        // With prefix "image" and key "taps" this gives "image.taps". The reader for the node
        // itself has an empty prefix, so its "rect" stays "rect".
        if (key.empty()) return prefix_;
        return prefix_.empty() ? std::string(key) : prefix_ + "." + std::string(key);
    }
    // The shared path of the typed reads. `out` is written only after conv has accepted the value,
    // so an absent or refused member leaves the caller's default in place. That is why readers set
    // their defaults before they start reading.
    template <class T, class Read>
    MemberReader& read(std::string_view key, T& out, const char* message, Read conv) {
        const json* v = ok() ? find(key) : nullptr;
        if (!v) return *this;
        auto r = conv(*v);
        if (!r) return fail(key, message);
        out = static_cast<T>(*r);
        return *this;
    }
    const std::string& file_;
    const SceneObject& o_;
    const json& v_;
    std::string prefix_;
    Status status_;
};

namespace {

Expected<RectComp> readRect(MemberReader& node, const json& r) {
    if (!r.is_array() || r.size() != 4)
        return node.fail("rect", "expected [x, y, width, height]").status().error();
    double v[4];
    for (std::size_t i = 0; i < 4; ++i) {
        auto d = asNumber(r[i]);
        if (!d) return node.fail("rect", "expected numbers").status().error();
        v[i] = *d;
    }
    // Position may be negative and a size may be zero: [-10, 0, 0, 40] is accepted, [0, 0, -1, 40]
    // is not.
    if (v[2] < 0 || v[3] < 0)
        return node.fail("rect", "width and height must not be negative").status().error();
    return RectComp{v[0], v[1], v[2], v[3]};
}

// An image on its own takes no taps; one on a button does, unless it says otherwise.
Status readImage(SceneObject& o, MemberReader&& m, bool onButton) {
    ImageComp c;
    // Set before the reads, so that a written "taps" overrides it and an absent one keeps it.
    c.taps = onButton;
    m.object(kImageMembers)
        .optString("picture", c.picture, "expected a picture name")
        .optColor("color", c.color)
        .optBool("taps", c.taps);
    if (m.ok()) o.image = c;
    return m.status();
}

// A text label: its text alone, or an object with its size, colour and alignment.
Status readText(SceneObject& o, MemberReader&& m) {
    // Members that are not written keep the defaults of TextComp, as they also do when the label
    // is given as a bare string.
    TextComp c;
    if (m.value().is_string()) {
        c.text = m.value().get<std::string>();
    } else if (m.value().is_object()) {
        m.object(kTextMembers)
            .optString("text", c.text, "expected a string")
            .optNumber("size", c.size, kPositive, "expected a positive number")
            .optColor("color", c.color)
            .optEnum("align", c.align, kAligns, "expected left, center or right");
    } else {
        m.fail("", "expected a string or an object");
    }
    if (m.ok()) o.text = c;
    return m.status();
}

// An input field; a text or placeholder that is not a string reads as empty.
Status readInput(SceneObject& o, MemberReader&& m) {
    // The return has to come before the value() calls, which throw on a JSON type other than an
    // object.
    if (!m.object(kInputMembers).ok()) return m.status();
    const json& t = m.value();
    o.input = InputComp{asString(t.value("text", json(""))).value_or(""),
                        asString(t.value("placeholder", json(""))).value_or("")};
    return {};
}

// The component is given to the object only when all its reads succeeded; a mode or order that is
// not written keeps the default of CanvasComp.
Status readCanvas(SceneObject& o, MemberReader&& m) {
    CanvasComp c;
    m.object(kCanvasMembers)
        .optEnum("mode", c.mode, kCanvasModes, "expected camera or overlay")
        .optInt("order", c.order, "expected an integer");
    if (m.ok()) o.canvas = c;
    return m.status();
}

// A sound source: its channel always, its own clip one the content has.
Status readSound(SceneObject& o, MemberReader&& m, const Content& content) {
    SoundComp c;
    m.object(kSoundMembers).needString("channel", c.channel, "expected a channel name");
    // needString lets an empty string through, so emptiness is tested separately.
    m.check(!m.ok() || !c.channel.empty(), "channel", "expected a channel name");
    m.optString("clip", c.clip, "expected a clip name");
    // An empty clip counts as none and is not looked up. Any other name must already be known to
    // the content when the node is built.
    m.check(!m.ok() || c.clip.empty() || content.hasClip(c.clip), "clip",
            "no sound clip named '" + c.clip + "'");
    m.optNumber("volume", c.volume, kUnit, "expected a number from 0 to 1")
        .optBool("loop", c.loop)
        .optBool("playOnShow", c.playOnShow);
    if (m.ok()) o.sound = c;
    return m.status();
}

// One key of an animation track: [time, value], the value of the track's property's type.
Expected<AnimKey> readKey(MemberReader& m, const json& key, AnimProp prop) {
    // The property decides where the value goes: picture keys fill `picture`, shown keys become 1
    // or 0 in `number`, the others are plain numbers. On a shown track [0.5, true] gives t = 0.5
    // and number = 1. Errors name "keys" without the index of the key.
    if (!key.is_array() || key.size() != 2)
        return m.fail("keys", "expected [time, value]").status().error();
    AnimKey k;
    auto t = asNumber(key[0]);
    if (!t) return m.fail("keys", "expected a time in seconds").status().error();
    k.t = *t;
    if (prop == AnimProp::Picture) {
        auto p = asString(key[1]);
        if (!p) return m.fail("keys", "expected a picture name").status().error();
        k.picture = *p;
    } else if (prop == AnimProp::Shown) {
        auto b = asBool(key[1]);
        if (!b) return m.fail("keys", "expected a boolean").status().error();
        k.number = *b ? 1 : 0;
    } else {
        auto d = asNumber(key[1]);
        if (!d) return m.fail("keys", "expected a number").status().error();
        k.number = *d;
    }
    return k;
}


} // namespace

// resolveRef with the names of the scope and of the scene looked up in indexes (or null).
Expected<SceneObject*> resolveIndexed(Scene& scene, SceneObject* scope, SceneObject& base,
                                      const std::string& ref, const NameIndex* scopeIndex,
                                      const NameIndex* rootIndex) {
    // Without this test an empty reference would run through the relative walk at the end and come
    // out as base itself.
    if (ref.empty()) return Error{"empty object reference"};
    if (ref[0] == '/') {
        // An absolute path is looked for in the scene first, and in the detached tree only when
        // the scene has nothing there. Where both have an object at that path, the scene's is the
        // result.
        SceneObject* o = scene.findPath(ref);
        if (!o && scope && scope != &scene.root()) {
            // Inside a template copy that is not yet placed: from the copy's root.
            SceneObject* top = scope;
            std::string rest = ref.substr(1);
            auto slash = rest.find('/');
            std::string first = rest.substr(0, slash);
            if (top->name() == first) {
                o = top;
                // For "/card/title" rest is "card/title", first is "card" and pos becomes 5, so
                // the loop asks the copy's root for child "title". For "/card" pos is already at
                // the end and the result is the root of the copy. A missing step makes o null and
                // ends the loop.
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
        Named found;
        // A name is looked for in the scope first, and in the whole scene only when the scope has
        // none. A copy can thus use a name that also occurs elsewhere in the scene. Two matches
        // inside the scope are an error at once, without a look at the scene.
        if (scope) found = findNamed(*scope, scopeIndex, name);
        if (found.count == 0 && scope != &scene.root())
            found = findNamed(scene.root(), rootIndex, name);
        if (found.count == 0) return Error{"no object named '" + name + "'"};
        if (found.count > 1)
            return Error{"'" + ref + "' is ambiguous: " + std::to_string(found.count) +
                         " objects have that name"};
        return found.first;
    }
    // A relative reference is walked from base part by part. "../b" goes to the parent and then to
    // its child "b"; "." stays at base, which is how a track without a target means its own
    // object. Empty parts are skipped, so "a//b" equals "a/b".
    SceneObject* o = &base;
    std::size_t pos = 0;
    // The bound is <= because pos moves one past the separator or the end: after the last part it
    // is size + 1, which stops the loop.
    while (pos <= ref.size()) {
        auto next = ref.find('/', pos);
        if (next == std::string::npos) next = ref.size();
        std::string part = ref.substr(pos, next - pos);
        if (part == "..") o = o->parent();
        else if (!part.empty() && part != ".")
            o = o->child(part);
        if (!o) return Error{"no object at '" + ref + "' from " + base.path()};
        pos = next + 1;
    }
    return o;
}

// For single lookups outside a build: with no indexes, a "#name" reference walks the tree each
// time.
Expected<SceneObject*> resolveRef(Scene& scene, SceneObject* scope, SceneObject& base,
                                  const std::string& ref) {
    return resolveIndexed(scene, scope, base, ref, nullptr, nullptr);
}

// Keeps references to all four arguments, so they must outlive the builder. The scope starts as
// the scene's root and changes only when buildDetached makes a separate tree.
SceneBuilder::SceneBuilder(Engine& engine, Scene& scene, const Content& content,
                           const Registry& registry)
    : engine_(engine), scene_(scene), content_(content), registry_(registry),
      scope_(&scene.root()) {}

// Defined here, where Pending and Names are complete types; destroying what holds them needs that.
SceneBuilder::~SceneBuilder() = default;

// The builder's own copy of a file name: pending values and placed nodes point at it.
const std::string& SceneBuilder::fileName(std::string_view file) {
    // Equal names give the same string, so entries can hold a plain pointer to it. The string must
    // keep its address as more names are added.
    auto it = files_.find(file);
    if (it == files_.end()) it = files_.emplace(file).first;
    return *it;
}

// The caller's string may go away after the call; from here on the builder's own copy is passed
// down.
Status SceneBuilder::buildChildren(const json& nodes, SceneObject& parent, const std::string& file) {
    return buildList(nodes, parent, fileName(file));
}

// Builds just the nodes from index `from` on, `count` at most, so a long list can be spread over
// several calls.
Status SceneBuilder::buildChildren(const json& nodes, SceneObject& parent, const std::string& file,
                                   std::size_t from, std::size_t count) {
    return buildList(nodes, parent, fileName(file), from, count);
}

// `file` is one of the builder's file names; a node that says it comes from another file
// ("$file", written when includes are expanded) has that one.
Status SceneBuilder::buildList(const json& nodes, SceneObject& parent, const std::string& file,
                               std::size_t from, std::size_t count) {
    if (!nodes.is_array()) return Error{at(file, parent, "children") + ": expected a list"};
    // The comparison is written with a subtraction so that a huge count cannot overflow. With 10
    // nodes, from 4 and count 3 give end 7, and count 8 gives end 10. A `from` of 12 is cut to 10
    // for the subtraction, so end is 10 and the loop does not run.
    const std::size_t end = count < nodes.size() - std::min(from, nodes.size()) ? from + count
                                                                                : nodes.size();
    for (std::size_t i = from; i < end; ++i) {
        const json& n = nodes[i];
        const std::string* f = &file;
        const json* pr = nullptr;
        if (n.is_object())
            for (auto it = n.begin(); it != n.end(); ++it) {
                if (sameKey(it.key(), "$file") && it->is_string() &&
                    it->get_ref<const std::string&>() != file)
                    f = &fileName(it->get_ref<const std::string&>());
                else if (sameKey(it.key(), "parent"))
                    pr = &*it;
            }
        if (!n.is_object())
            return Error{at(*f, parent, "children[" + std::to_string(i) + "]") +
                         ": expected an object, got " + jsonTypeName(n)};
        // Such a node is put off because its parent may come later in the content. While a
        // deferred node is being built the test is off: the node must not be queued again, and a
        // "parent" on anything below it is ignored, so its children stay where they are listed.
        if (pr && !buildingDeferred_) {
            auto ref = asString(*pr);
            if (!ref)
                return Error{at(*f, parent, "children[" + std::to_string(i) + "].parent") +
                             ": expected an object reference"};
            Deferred d{&n, json(), f, *ref};
            // Inside a template n belongs to the merged copy local to buildNode, which ends before
            // the deferred nodes are built. The node is therefore copied, and a null `node` tells
            // buildDeferredSlice to use the copy.
            if (inMergedTemplate_) {
                d.copy = n;
                d.node = nullptr;
            }
            deferred_.push_back(std::move(d));
            continue;
        }
        auto o = buildNode(n, parent, *f);
        if (!o) return o.error();
    }
    return {};
}

// The scene's names, indexed once and kept up to date as placed nodes go in; an object built
// otherwise drops the index (see buildNode).
struct SceneBuilder::Names {
    NameIndex index;
};

// Made at first use and kept until buildNode drops it. The keys view the objects' names, so the
// index must not be used after an object in it has been freed.
SceneBuilder::Names& SceneBuilder::rootNames() {
    if (!names_) {
        names_ = std::make_unique<Names>();
        indexNames(scene_.root(), names_->index);
    }
    return *names_;
}

// The largest count takes all that is left in one slice.
Status SceneBuilder::buildDeferred() {
    auto done = buildDeferredSlice(static_cast<std::size_t>(-1));
    if (!done) return done.error();
    return {};
}

Expected<bool> SceneBuilder::buildDeferredSlice(std::size_t count) {
    // Parents are found through one index of the tree's names, kept up to date as nodes go in.
    if (deferred_.empty()) return true;
    // This reference stays good through the loop because buildNode leaves names_ alone while
    // buildingDeferred_ is set.
    const NameIndex& names = rootNames().index;
    // Also free of overflow: with 10 nodes and 6 done, a count of 3 ends at 9 and a count of 5
    // ends at 10.
    const std::size_t end = count < deferred_.size() - deferredNext_ ? deferredNext_ + count
                                                                     : deferred_.size();
    for (std::size_t i = deferredNext_; i < end; ++i) {
        const Deferred& d = deferred_[i];
        const json& node = d.node ? *d.node : d.copy;
        // The scene's root is both scope and base, so a relative parent reference starts at the
        // root. Nodes are placed in list order: a node may name one placed before it as its
        // parent, but one that still waits is not found.
        auto p = resolveIndexed(scene_, &scene_.root(), scene_.root(), d.parent, &names, &names);
        if (!p) {
            std::string name = asString(node.value("name", json("?"))).value_or("?");
            return Error{*d.file + ": " + name + ": parent: " + p.error().message};
        }
        // Set only around this call, and cleared before the error check so that a failure does not
        // leave it on.
        buildingDeferred_ = true;
        auto o = buildNode(node, **p, *d.file);
        buildingDeferred_ = false;
        if (!o) return o.error();
        // Adds the new node and all below it, so later entries can find them and a name that has
        // now become ambiguous is noticed.
        indexNames(**o, names_->index);
    }
    // Stored at the end of a slice; after an error the position is still that of the slice's
    // start.
    deferredNext_ = end;
    if (end < deferred_.size()) return false;
    deferred_.clear();
    deferredNext_ = 0;
    return true;
}

// Makes one object under parent, with everything below it through fillNode and buildList. The
// result points at an object that parent owns.
Expected<SceneObject*> SceneBuilder::buildNode(const json& node, SceneObject& parent,
                                               const std::string& file) {
    if (++depth_ > 64) return Error{at(file, parent, "") + ": objects nest deeper than 64 levels"};
    if (!buildingDeferred_) names_.reset(); // the index no longer holds every name
    // Lowers the depth on every return below, so that it counts nesting and not the number of
    // siblings built.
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
        // The template is the base and the node's own members replace its members whole, not
        // member by member. A template with "rect" and a "text" object, used by a node that writes
        // "text" as a string, keeps the rect and loses the template's size and colour.
        merged = tp->node;
        for (auto& [k, v] : node.items())
            if (k != "template") merged[k] = v;
        src = &merged;
        // A counter, not a flag, because a template's children may use templates themselves. While
        // it is above zero the values being read sit in a merged copy and must be copied to be
        // kept.
        ++inMergedTemplate_;
    }
    struct MergeGuard {
        int& d;
        bool on;
        ~MergeGuard() {
            if (on) --d;
        }
    } mergeGuard{inMergedTemplate_, src == &merged};
    const json& n = *src;
    // Has to come before n["name"]: on a const JSON object that operator requires the key to
    // exist.
    if (!n.contains("name")) return Error{at(file, parent, "") + ": an object without a name"};
    const std::string* name = stringOf(n["name"]);
    // A slash would make the name unreachable, since references are split at each '/'.
    if (!name || name->empty() || name->find('/') != std::string::npos)
        return Error{at(file, parent, "name") + ": expected a non-empty name without '/'"};
    auto owned = std::make_unique<SceneObject>(&scene_, *name);
    SceneObject* o = owned.get();
    // Linked to its parent before it is filled, so that errors from its components and children
    // can show its full path. If filling fails, the object stays in the parent's list.
    o->parent_ = &parent;
    parent.children_.push_back(std::move(owned));
    parent.boundsChanged();
    if (auto st = fillNode(*o, n, file); !st) return st.error();
    return o;
}

// A node's own members and its components, each read by its reader.
Status SceneBuilder::fillNode(SceneObject& o, const json& n, const std::string& file) {
    // One pass over the node's members: each known one found once, an unknown one an error.
    const json* m[kNodeMemberCount] = {};
    // The values are gathered first and read in the fixed order below, so the order of members in
    // the content has no influence on the result.
    for (auto it = n.begin(); it != n.end(); ++it) {
        int k = nodeMember(it.key());
        if (k < 0) return Error{at(file, o, "") + ": unknown member '" + it.key() + "'"};
        m[k] = &it.value();
    }
    MemberReader node(file, o, n, "");
    if (m[k_shown]) {
        auto b = asBool(*m[k_shown]);
        if (!b)
            return node.fail("shown", "expected a boolean, got " + jsonTypeName(*m[k_shown])).status();
        o.shown_ = *b;
        if (o.parent_) o.parent_->boundsChanged();
    }
    if (m[k_rect]) {
        auto r = readRect(node, *m[k_rect]);
        if (!r) return r.error();
        o.rect_ = *r;
        o.boundsChanged();
        if (o.parent_) o.parent_->boundsChanged();
    }
    // May be called only for a member that was found, since it dereferences m[k]; the conditions
    // below test that first.
    auto part = [&](int k, const char* name) { return MemberReader(file, o, *m[k], name); };
    Status st;
    if (m[k_image] && !(st = readImage(o, part(k_image, "image"), m[k_button] != nullptr)))
        return st;
    if (m[k_text] && !(st = readText(o, part(k_text, "text")))) return st;
    if (m[k_input] && !(st = readInput(o, part(k_input, "input")))) return st;
    if (m[k_opacity]) {
        double d = 1;
        if (!node.optNumber("opacity", d, kUnit, "expected a number from 0 to 1").ok())
            return node.status();
        o.opacity = d;
    }
    if (m[k_canvas] && !(st = readCanvas(o, part(k_canvas, "canvas")))) return st;
    if (m[k_sound] && !(st = readSound(o, part(k_sound, "sound"), content_))) return st;
    if (m[k_roles] && !(st = readRoles(o, *m[k_roles], file))) return st;
    // Must follow the image: readButton adds its clear image only where the object has none yet.
    if (m[k_button] && !(st = readButton(o, part(k_button, "button"), file))) return st;
    if (m[k_animator] && !(st = readAnimator(o, part(k_animator, "animator"), file))) return st;
    // Children come last, so an object's own queued values stand before those of its children.
    // They inherit this file name unless a node has its own "$file".
    if (m[k_children]) return buildList(*m[k_children], o, file);
    return {};
}

// A value resolved in the second pass, for the object's member `where`.
SceneBuilder::Pending& SceneBuilder::pend(PendingKind kind, SceneObject& o, const std::string& file) {
    // Sets what all kinds share; the caller fills in the value and the pointers for its kind
    // before it queues another.
    Pending& p = pending_.emplace_back();
    p.kind = kind;
    p.object = &o;
    p.file = &file;
    return p;
}

// Role classes by name, each with the fields it sets; the values are read once the tree exists.
Status SceneBuilder::readRoles(SceneObject& o, const json& roles, const std::string& file) {
    if (!roles.is_object())
        return Error{at(file, o, "roles") + ": expected an object of role classes"};
    for (auto& [cls, fields] : roles.items()) {
        const ClassInfo* info = registry_.find(cls);
        if (!info) return Error{at(file, o, "roles") + ": unknown class '" + cls + "'"};
        if (!fields.is_object())
            return Error{at(file, o, "roles." + cls) + ": expected an object of fields"};
        // The behaviour exists from the first pass on, though its fields are still unset. Bindings
        // resolved later can therefore find it on its object, whatever the order of the two nodes.
        auto b = info->make();
        b->object_ = &o;
        b->engine_ = &engine_;
        b->class_ = info;
        for (auto& [fname, value] : fields.items()) {
            const FieldInfo* f = info->findField(fname);
            if (!f) return Error{at(file, o, "roles." + cls) + ": unknown field '" + fname + "'"};
            Pending& p = pend(Pending::Kind::Field, o, file);
            // Copied inside a template, where the value lies in a merged node that ends with
            // buildNode.
            p.keep(value, inMergedTemplate_);
            // The raw pointer stays valid when b is moved into the list below, since moving the
            // owner does not move the behaviour.
            p.behaviour = b.get();
            p.field = f;
        }
        o.behaviours_.push_back(std::move(b));
    }
    return {};
}

// A button: its list of bound operations, or an object with the list and `interactable`.
// A button without an image gets a clear one that takes taps.
Status SceneBuilder::readButton(SceneObject& o, MemberReader&& m, const std::string& file) {
    ButtonComp c;
    const json* list = &m.value();
    if (list->is_object()) {
        // The chain runs left to right, so the check for "bindings" sees the outcome of the reads
        // before it.
        m.object(kButtonMembers)
            .optBool("interactable", c.interactable)
            .check(!m.ok() || m.find("bindings"), "", "missing 'bindings'");
        if (!m.ok()) return m.status();
        list = m.find("bindings");
    }
    if (!list->is_array()) return m.fail("", "expected a list of operations").status();
    // Brought to full size and moved into the object before any address is taken: the queued
    // entries point at single bindings, and growing the list later would leave them pointing at
    // freed storage.
    c.bindings.resize(list->size());
    o.button = std::move(c);
    // Alpha 0 keeps it invisible and the last value lets it take taps. An image read earlier is
    // kept, with its own choice of taps.
    if (!o.image) o.image = ImageComp{"", Color{1, 1, 1, 0}, true};
    for (std::size_t i = 0; i < list->size(); ++i) {
        Pending& p = pend(Pending::Kind::Binding, o, file);
        p.index = i;
        p.keep((*list)[i], inMergedTemplate_);
        p.binding = &o.button->bindings[i];
    }
    return {};
}

// The list of states is required, though it may be empty. A default that is not a string reads as
// an empty name and is not compared with the states here.
Status SceneBuilder::readAnimator(SceneObject& o, MemberReader&& m, const std::string& file) {
    if (!m.object(kAnimatorMembers).ok()) return m.status();
    auto anim = std::make_unique<Animator>();
    if (const json* d = m.find("default")) anim->defaultState = asString(*d).value_or("");
    const json* states = m.find("states");
    if (!states || !states->is_array()) return m.fail("states", "expected a list").status();
    // Sized once, because readState queues pointers into the states' tracks and events. Handing
    // the animator to the object afterwards moves only the owner, so those pointers still fit.
    anim->states.resize(states->size());
    for (std::size_t i = 0; i < states->size(); ++i) {
        MemberReader s(file, o, (*states)[i], "animator.states[" + std::to_string(i) + "]");
        if (auto st = readState(o, anim->states[i], std::move(s), file); !st) return st;
    }
    o.animator = std::move(anim);
    return {};
}

// One state: its name, length and loop, its tracks and its timed events.
Status SceneBuilder::readState(SceneObject& o, AnimState& st, MemberReader&& m,
                               const std::string& file) {
    m.object(kStateMembers).needString("name", st.name, "expected a state name");
    m.optNumber("length", st.length, kNonNegative, "expected a non-negative number");
    if (!m.ok()) return m.status();
    // A loop that is not a boolean reads as false, without an error. Calling value() is allowed
    // here because the reads above have shown that this is an object.
    st.loop = asBool(m.value().value("loop", json(false))).value_or(false);
    // Each list is checked when its turn comes, so the first error is the one met first.
    auto each = [&](const char* list, auto&& read) -> Status {
        // An absent list is fine and leaves the state without such entries. Elements are named by
        // position, as in "animator.states[0].tracks[1]".
        const json* l = m.find(list);
        if (!l) return {};
        if (!l->is_array()) return m.fail(list, "expected a list").status();
        for (std::size_t k = 0; k < l->size(); ++k)
            if (auto s = read(k,
                              MemberReader(file, o, (*l)[k],
                                           m.prefix() + "." + list + "[" + std::to_string(k) + "]"));
                !s)
                return s;
        return {};
    };
    // Sized before the first track is read, since each one queues its address. Something other
    // than a list is passed over here and reported by `each`; the events below work the same way.
    if (const json* tracks = m.find("tracks"); tracks && tracks->is_array())
        st.tracks.resize(tracks->size());
    if (auto s = each("tracks",
                      [&](std::size_t k, MemberReader&& t) {
                          return readTrack(o, st.tracks[k], std::move(t), file);
                      });
        !s)
        return s;
    if (const json* events = m.find("events"); events && events->is_array())
        st.events.resize(events->size());
    return each("events", [&](std::size_t k, MemberReader&& e) {
        return readEvent(o, st.events[k], std::move(e), file);
    });
}

// A track: the property it moves, its keys, and its target (the object itself by default).
Status SceneBuilder::readTrack(SceneObject& o, AnimTrack& t, MemberReader&& m,
                               const std::string& file) {
    if (!m.value().is_object()) return m.fail("", "expected an object").status();
    m.check(m.find("prop"), "prop", "expected opacity, x, y, picture, shown or alpha")
        .optEnum("prop", t.prop, kAnimProps, "expected opacity, x, y, picture, shown or alpha");
    // Stays null after an error. The return before the loop makes sure it is not dereferenced
    // then.
    const json* keys = m.ok() ? m.find("keys") : nullptr;
    m.check(!m.ok() || (keys && keys->is_array()), "keys", "expected a list of [time, value]");
    if (!m.ok()) return m.status();
    for (const json& key : *keys) {
        // The property must be known by now, as it decides the type each key's value must have.
        auto k = readKey(m, key, t.prop);
        if (!k) return k.error();
        t.keys.push_back(std::move(*k));
    }
    Pending& p = pend(Pending::Kind::Track, o, file);
    p.where = m.prefix() + ".target";
    // Always stored as a copy, because the default "." exists only in this call. It resolves to
    // the object that carries the animator.
    p.value = m.value().value("target", json("."));
    p.track = &t;
    return {};
}

// A timed event: its time, and the operation it runs (read as a binding once the tree exists).
Status SceneBuilder::readEvent(SceneObject& o, AnimEvent& ev, MemberReader&& m,
                               const std::string& file) {
    if (!m.value().is_object()) return m.fail("", "expected an object").status();
    auto t = asNumber(m.value().value("t", json()));
    if (!t) return m.fail("t", "expected a time in seconds").status();
    ev.t = *t;
    Pending& p = pend(Pending::Kind::Event, o, file);
    p.where = m.prefix();
    // Copied so that "t" can be taken out without touching the content: the second pass checks the
    // value against the binding members, and "t" is not one of them.
    p.value = m.value();
    p.value.erase("t");
    p.binding = &ev.binding;
    return {};
}

// Builds a tree that belongs to no parent and hands it to the caller. The queued values and scope_
// still point into it, so it has to stay alive until resolve is done.
Expected<std::unique_ptr<SceneObject>> SceneBuilder::buildDetached(const json& node,
                                                                   const std::string& file) {
    // A nameless parent for the time of the build, because buildNode needs one to attach to. If
    // the build fails, the holder's end frees what was made.
    SceneObject holder(&scene_, "");
    auto o = buildNode(node, holder, fileName(file));
    if (!o) return o.error();
    std::unique_ptr<SceneObject> tree = std::move(holder.children_.back());
    // Removes the empty pointer left by the move; then the tree's link to the holder is cut, since
    // the holder ends with this call.
    holder.children_.pop_back();
    tree->parent_ = nullptr;
    // From here on "#name" references are looked for in this tree before the scene.
    scope_ = tree.get();
    return tree;
}

// Needs the tree complete, deferred nodes included, because a reference to an object not yet
// placed is an error.
Status SceneBuilder::resolve() {
    auto done = resolveSlice(static_cast<std::size_t>(-1));
    if (!done) return done.error();
    return {};
}

Expected<bool> SceneBuilder::resolveSlice(std::size_t count) {
    // What a field's setter may ask for while it reads its value. It lives for one slice and its
    // base changes with each entry, so a setter must not keep it.
    struct Ctx : LoadContext {
        SceneBuilder* b;
        SceneObject* base;
        Expected<SceneObject*> resolve(const std::string& ref) override {
            return resolveIndexed(b->scene_, b->scope_, *base, ref, scopeIndex, rootIndex);
        }
        Expected<const json*> asset(const std::string& name) override {
            return b->content_.asset(name);
        }
        std::string assetFile(const std::string& name) const override {
            return b->content_.assetFile(name);
        }
        bool hasTemplate(const std::string& name) const override {
            return b->content_.findTemplate(name) != nullptr;
        }
        bool hasClip(const std::string& name) const override { return b->content_.hasClip(name); }
        std::shared_ptr<void>* decodedSlot(const std::string& key) override {
            return &b->content_.decodedSlot(key);
        }
        NameIndex scopeNames;
        const NameIndex* scopeIndex = nullptr;
        const NameIndex* rootIndex = nullptr;
    } ctx;
    ctx.b = this;
    const NameIndex* rootIndex = &rootNames().index;
    // For the scene itself both indexes are the same one. A detached tree gets its own, built anew
    // in each slice.
    const NameIndex* scopeIndex = scope_ == &scene_.root() ? rootIndex : &ctx.scopeNames;
    if (scope_ && scope_ != &scene_.root()) indexNames(*scope_, ctx.scopeNames);
    ctx.scopeIndex = scopeIndex;
    ctx.rootIndex = rootIndex;
    // Of 10 entries with a count of 4, the three slices end at 4, 8 and 10; the first two return
    // false and the last returns true.
    const std::size_t end = count < pending_.size() - pendingNext_ ? pendingNext_ + count
                                                                   : pending_.size();
    for (std::size_t i = pendingNext_; i < end; ++i) {
        Pending& p = pending_[i];
        // Relative references in a field start at the object that has the behaviour.
        ctx.base = p.object;
        auto where = [&] { return at(*p.file, *p.object, p.member()); };
        switch (p.kind) {
        case Pending::Kind::Field: {
            auto st = p.field->set(*p.behaviour, p.v(), ctx);
            if (!st) return Error{where() + ": " + st.error().message};
            break;
        }
        case Pending::Kind::Track: {
            auto ref = asString(p.v());
            if (!ref) return Error{where() + ": expected an object reference"};
            auto o = resolveIndexed(scene_, scope_, *p.object, *ref, ctx.scopeIndex, ctx.rootIndex);
            if (!o) return Error{where() + ": " + o.error().message};
            p.track->target = *o;
            break;
        }
        case Pending::Kind::Binding:
        case Pending::Kind::Event: {
            const json& v = p.v();
            if (!v.is_object()) return Error{where() + ": expected an object {\"op\": ...}"};
            if (auto st = onlyMembers(v, kBindingMembers, where); !st) return st.error();
            // Without a "target" the operation runs on the object that has the button or animator.
            SceneObject* target = p.object;
            if (v.contains("target")) {
                auto ref = asString(v["target"]);
                if (!ref) return Error{where() + ".target: expected an object reference"};
                auto o = resolveIndexed(scene_, scope_, *p.object, *ref, ctx.scopeIndex,
                                        ctx.rootIndex);
                if (!o) return Error{where() + ".target: " + o.error().message};
                target = *o;
            }
            auto opName = asString(v.value("op", json()));
            if (!opName) return Error{where() + ".op: expected an operation name"};
            Binding& bd = *p.binding;
            bd.target = target;
            bd.opName = *opName;
            if (v.contains("class")) {
                auto cls = asString(v["class"]);
                if (!cls) return Error{where() + ".class: expected a class name"};
                // With a class named, the operation must be one of that class; a behaviour of
                // another class is not tried, and "SetActive" gets no exception.
                Behaviour* b = target->behaviour(*cls);
                if (!b) return Error{where() + ".class: " + target->path() + " has no " + *cls};
                bd.behaviour = b;
                bd.op = b->classInfo().findOp(*opName);
                if (!bd.op)
                    return Error{where() + ".op: " + *cls + " has no operation '" + *opName + "'"};
            } else {
                // Without a class the first behaviour in the object's own order that has the
                // operation is bound. If two have it, the content must name the class to reach the
                // second.
                for (auto& b : target->behaviours()) {
                    if (const OpInfo* op = b->classInfo().findOp(*opName)) {
                        bd.behaviour = b.get();
                        bd.op = op;
                        break;
                    }
                }
                // "SetActive" may go without a behaviour: the binding then has its target and
                // opName but a null op. A role class with an operation of that name has already
                // been chosen above.
                if (!bd.op && *opName != "SetActive")
                    return Error{where() + ".op: no role class of " +
                                 (target->path().empty() ? "/" + target->name() : target->path()) +
                                 " has an operation '" + *opName + "'"};
            }
            // An absent argument is passed as a null pointer, one written as JSON null as a
            // pointer to that value, so readOpArg can tell them apart.
            const json* arg = v.contains("arg") ? &v["arg"] : nullptr;
            auto a = readOpArg(bd.op, *opName, ArgInput::ofJson(arg));
            if (!a) return Error{where() + ": " + a.error().message};
            bd.arg = *a;
            break;
        }
        }
    }
    // Stored only when the whole slice went through; after an error the next call would start at
    // the same entry as this one did.
    pendingNext_ = end;
    if (end < pending_.size()) return false;
    // Emptied only once all entries are done, so that positions stay valid between slices and the
    // builder can take a new round of nodes.
    pending_.clear();
    pendingNext_ = 0;
    return true;
}

} // namespace bm
