/*
 * Finds live behaviours and scene objects from the text addresses used in commands. resolveTarget
 * understands Class, Class#k and Class[field=value]. resolveObject hands scene references starting
 * with "/" or "#" to resolveRef; for the rest it has resolveTarget find the behaviour, then takes
 * that behaviour's own object or follows one of its object fields. Both look at the scene as it is
 * at the call, so an index such as #2 may name something else after objects come or go.
 */
#include "platform/protocol/Addressing.h"

#include "engine/runtime/engine.h"
#include "engine/scene/scene_builder.h"

#include <charconv>
#include <limits>

namespace bm::protocol {

namespace {
// A run of digits as an index; one too large for any list reads as past every list.
std::size_t indexOf(const std::string& digits) {
    std::size_t v = 0;
    // A number too large for size_t sets ec and becomes the maximum, which the callers' range
    // checks then refuse like any other index past the end.
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), v);
    return ec == std::errc() && end == digits.data() + digits.size()
               ? v
               : std::numeric_limits<std::size_t>::max();
}

std::string plain(const json& v) {
    // Strings are compared without JSON quotes, so Class[name=Bob] works as typed. Values other
    // than strings, booleans and integers use their JSON text, such as 0.5 or null.
    if (v.is_string()) return v.get<std::string>();
    if (v.is_boolean()) return v.get<bool>() ? "true" : "false";
    if (v.is_number_integer()) return std::to_string(v.get<long long>());
    return v.dump();
}

// Splits "TARGET.field[i]" at the dot that ends the target (outside brackets).
std::size_t targetEnd(const std::string& s) {
    // Brackets are counted because a value may hold a dot: in "Card[name=a.b].icon" the dot at 11
    // is inside them and skipped, and the one at 14 ends the target. The result is npos when no
    // field follows.
    int depth = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '[') ++depth;
        else if (s[i] == ']')
            --depth;
        else if (s[i] == '.' && depth == 0)
            return i;
    }
    return std::string::npos;
}
} // namespace

Expected<Behaviour*> resolveTarget(Engine& engine, const std::string& target) {
    Scene* scene = engine.scene();
    if (!scene) return Error{"no scene is loaded"};
    std::string cls = target;
    auto hash = target.find('#');
    auto bracket = target.find('[');
    // A '#' after the bracket belongs to the value, as in Card[name=#1], and must not be read as
    // an index.
    if (hash != std::string::npos && (bracket == std::string::npos || hash < bracket)) {
        cls = target.substr(0, hash);
        std::string k = target.substr(hash + 1);
        if (k.empty() || k.find_first_not_of("0123456789") != std::string::npos)
            return Error{"bad target '" + target + "': expected Class#k"};
        // Looked up before the live list, so that a misspelt class is told apart from one with
        // nothing live.
        if (!engine.registry().find(cls)) return Error{"unknown class '" + cls + "'"};
        auto live = scene->liveOf(cls);
        std::size_t i = indexOf(k);
        // k counts from 0: with two live, #0 and #1 are found and #2 is an error that tells the
        // count.
        if (i >= live.size())
            return Error{"no " + cls + "#" + k + ": " + std::to_string(live.size()) + " live"};
        return live[i];
    }
    if (bracket != std::string::npos) {
        if (target.back() != ']')
            return Error{"bad target '" + target + "': expected Class[field=value]"};
        cls = target.substr(0, bracket);
        // Drops both brackets: "Card[id=7]" has 10 characters and its bracket at 4, so 10 - 4 - 2
        // = 4 characters remain, "id=7".
        std::string inner = target.substr(bracket + 1, target.size() - bracket - 2);
        // Split at the first '=', so the value may itself contain one.
        auto eq = inner.find('=');
        if (eq == std::string::npos)
            return Error{"bad target '" + target + "': expected Class[field=value]"};
        std::string field = inner.substr(0, eq), value = inner.substr(eq + 1);
        const ClassInfo* info = engine.registry().find(cls);
        if (!info) return Error{"unknown class '" + cls + "'"};
        const FieldInfo* f = info->findField(field);
        if (!f || !f->readable()) return Error{cls + " has no plain field '" + field + "'"};
        // The first match in liveOf order wins; further matches are not reported.
        for (Behaviour* b : scene->liveOf(cls))
            if (plain(f->get(*b)) == value) return b;
        return Error{"no live " + cls + " with " + field + "=" + value};
    }
    if (!engine.registry().find(cls)) return Error{"unknown class '" + cls + "'"};
    // The scene's registered instance is preferred; without one the first live behaviour is taken,
    // even if there are several.
    if (Behaviour* b = scene->instance(cls)) return b;
    auto live = scene->liveOf(cls);
    if (live.empty()) return Error{"no live " + cls + " in scene " + scene->name()};
    return live[0];
}

Expected<SceneObject*> resolveObject(Engine& engine, const std::string& object) {
    Scene* scene = engine.scene();
    if (!scene) return Error{"no scene is loaded"};
    if (object.empty()) return Error{"no object named"};
    if (object[0] == '/' || object[0] == '#') {
        // The root serves as the starting point too, since a command has no object of its own to
        // start from.
        auto o = resolveRef(*scene, &scene->root(), scene->root(), object);
        if (!o) return o.error();
        return *o;
    }
    auto dot = targetEnd(object);
    // With no dot substr takes the whole text as the target, and the object returned is the one
    // the behaviour sits on.
    auto t = resolveTarget(engine, object.substr(0, dot));
    if (!t) return t.error();
    if (dot == std::string::npos) return &(*t)->object();
    std::string field = object.substr(dot + 1);
    std::size_t index = 0;
    bool indexed = false;
    // Separates the index from the field: "icons[2]" becomes field "icons" and index 2. Without
    // brackets the index stays 0, so a list named alone gives its first object.
    if (auto b = field.find('['); b != std::string::npos) {
        if (field.back() != ']') return Error{"bad object '" + object + "'"};
        std::string k = field.substr(b + 1, field.size() - b - 2);
        if (k.empty() || k.find_first_not_of("0123456789") != std::string::npos)
            return Error{"bad index in '" + object + "'"};
        index = indexOf(k);
        indexed = true;
        field = field.substr(0, b);
    }
    const FieldInfo* f = (*t)->classInfo().findField(field);
    if (!f || !f->namesObjects())
        return Error{(*t)->classInfo().name + " has no object field '" + field + "'"};
    auto objs = f->objects(**t);
    if (objs.empty()) return Error{(*t)->classInfo().name + "." + field + " names no object"};
    // A field that holds a single object refuses any index, even [0].
    if (indexed && f->kind != FieldKind::ObjectList)
        return Error{(*t)->classInfo().name + "." + field + " is not a list"};
    if (index >= objs.size())
        return Error{(*t)->classInfo().name + "." + field + " has " + std::to_string(objs.size()) +
                     " objects"};
    // An entry can be null although the field exists and the index is in range; callers therefore
    // get an error and never a null pointer from here.
    if (!objs[index]) return Error{(*t)->classInfo().name + "." + field + " is not set"};
    return objs[index];
}

} // namespace bm::protocol
