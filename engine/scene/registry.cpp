/*
 * Keeps the classes that content can name, with their operations and fields, and the functions
 * that reach those through type-erased member pointers. Registration stores a method or member
 * cast to a common type, together with a function or FieldIo table that knows the real type and
 * casts it back. Setting a field checks the JSON, resolves object references through the
 * LoadContext and assigns only when everything is in order. The stored pointer and its function
 * must agree on the type, and nothing checks this at run time.
 */
#include "engine/scene/registry.h"

#include "engine/anim/animator.h"
#include "engine/scene/scene_object.h"

namespace bm {

EnumDef::EnumDef(std::string enumName, std::initializer_list<const char*> names)
    : name(std::move(enumName)), members(names.begin(), names.end()) {}

// The value of a member is its position, so with members "low" and "high", find("high") gives 1
// and nameOf(1) gives "high". Reordering the names changes the values.
std::optional<int> EnumDef::find(const std::string& member) const {
    for (std::size_t i = 0; i < members.size(); ++i)
        if (members[i] == member) return static_cast<int>(i);
    return std::nullopt;
}

std::string EnumDef::nameOf(int value) const {
    if (value < 0 || value >= static_cast<int>(members.size())) return "";
    return members[static_cast<std::size_t>(value)];
}

const OpInfo* ClassInfo::findOp(const std::string& op) const {
    for (auto& o : ops)
        if (o.name == op) return &o;
    return nullptr;
}

const FieldInfo* ClassInfo::findField(const std::string& field) const {
    for (auto& f : fields)
        if (f.name == field) return &f;
    return nullptr;
}

ClassInfo& Registry::add(std::string_view name, MakeFn make) {
    auto info = std::make_unique<ClassInfo>();
    info->name = std::string(name);
    info->makeFn = make;
    ClassInfo* raw = info.get();
    classes_.push_back(std::move(info));
    // Each ClassInfo has its own allocation, so this pointer and the reference returned stay good
    // while classes_ grows.
    byName_[raw->name] = raw;
    return *raw;
}

const ClassInfo* Registry::find(const std::string& name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}

// `fn` has lost its real signature, and `invoke` must be the function that casts it back to that
// one. `bound` is not set here, so an operation that uses opcall::withBound needs it filled in
// separately.
void addOp(ClassInfo& info, std::string_view name, ArgKind kind, const EnumDef* def, bool result,
           json (*invoke)(const OpInfo&, Behaviour&, const OpArg&), AnyMethod fn) {
    OpInfo& op = info.ops.emplace_back();
    op.name = std::string(name);
    op.arg = kind;
    op.enumDef = def;
    op.hasResult = result;
    op.invoke = invoke;
    op.method = fn;
}

void addField(ClassInfo& info, std::string_view name, FieldKind kind, Need need, const EnumDef* def,
              const FieldIo& io, AnyMember m) {
    FieldInfo& f = info.fields.emplace_back();
    f.name = std::string(name);
    f.kind = kind;
    f.need = need;
    f.enumDef = def;
    // Only the address is kept, so the table must live as long as the registry; the ones in
    // fieldio are constants of the whole program. A custom or numbered field also needs its
    // setter, getter or index, which are not set here.
    f.io = &io;
    f.member = m;
}

// Tells whether the object has the component that a field or caller relies on. Except for
// Need::Any, `o` is dereferenced and must not be null. The error gives the reference as written
// and then the object's path, as the two can differ.
Status checkNeed(SceneObject* o, Need need, const std::string& ref) {
    auto fail = [&](const char* what) {
        return Status(Error{"'" + ref + "' (" + o->path() + ") has no " + what});
    };
    switch (need) {
    case Need::Any: return {};
    case Need::Image: return o->image ? Status() : fail("image");
    case Need::Text: return o->text ? Status() : fail("text label");
    case Need::Input: return o->input ? Status() : fail("text input");
    case Need::Sound: return o->sound ? Status() : fail("sound source");
    case Need::Canvas: return o->canvas ? Status() : fail("canvas");
    case Need::Animator: return o->animator ? Status() : fail("animator");
    }
    return {};
}

namespace opcall {
json none(const OpInfo& op, Behaviour& b, const OpArg&) {
    (b.*op.method)();
    return json();
}
// The cast must restore the exact signature the method was registered with, since a call through
// any other type is undefined behaviour. The null JSON stands for a method that returns nothing.
json withInt(const OpInfo& op, Behaviour& b, const OpArg& a) {
    (b.*methodAs<void(int)>(op.method))(a.i);
    return json();
}
json withString(const OpInfo& op, Behaviour& b, const OpArg& a) {
    (b.*methodAs<void(const std::string&)>(op.method))(a.s);
    return json();
}
// The argument passed in is ignored: the method gets the number stored with the operation, so one
// method can serve several operations that differ only in that number.
json withBound(const OpInfo& op, Behaviour& b, const OpArg&) {
    (b.*methodAs<void(int)>(op.method))(op.bound);
    return json();
}
} // namespace opcall

namespace fieldio {

Error wrongType(const char* expected, const json& v) {
    return Error{std::string("expected ") + expected + ", got " + jsonTypeName(v)};
}

Expected<int> enumValue(const EnumDef& def, const json& v) {
    auto s = asString(v);
    if (!s) return wrongType(("a member name of " + def.name).c_str(), v);
    auto i = def.find(*s);
    if (!i) return Error{"'" + *s + "' is not a member of " + def.name};
    return *i;
}

namespace {

// V must be the declared type of the member, as the cast back from the erased pointer is valid for
// that type alone. Each setter and getter below therefore fits one type of field.
template <class V> V& at(const FieldInfo& f, Behaviour& b) {
    return b.*reinterpret_cast<V Behaviour::*>(f.member);
}
template <class V> const V& at(const FieldInfo& f, const Behaviour& b) {
    return b.*reinterpret_cast<V Behaviour::*>(f.member);
}

Status setObject(const FieldInfo& f, Behaviour& b, const json& v, LoadContext& ctx) {
    // An explicit null clears the reference, and checkNeed is then skipped, so a field with a need
    // can still be null.
    if (v.is_null()) {
        at<SceneObject*>(f, b) = nullptr;
        return {};
    }
    auto s = asString(v);
    if (!s) return wrongType("an object reference", v);
    auto o = ctx.resolve(*s);
    if (!o) return o.error();
    // Checked before the assignment, so an object without the needed component leaves the field as
    // it was.
    if (auto st = checkNeed(*o, f.need, *s); !st) return st;
    at<SceneObject*>(f, b) = *o;
    return {};
}
std::vector<SceneObject*> objectOf(const FieldInfo& f, const Behaviour& b) {
    std::vector<SceneObject*> out;
    if (auto* o = at<SceneObject*>(f, b)) out.push_back(o);
    return out;
}

Status setObjects(const FieldInfo& f, Behaviour& b, const json& v, LoadContext& ctx) {
    if (!v.is_array()) return wrongType("a list of object references", v);
    // Built aside and moved in at the end: if element 2 of 3 fails, the field keeps its old list.
    // Unlike a single reference, an element has to be a string.
    std::vector<SceneObject*> out;
    for (std::size_t i = 0; i < v.size(); ++i) {
        auto s = asString(v[i]);
        if (!s)
            return Error{"element " + std::to_string(i) + ": expected an object reference, got " +
                         jsonTypeName(v[i])};
        auto o = ctx.resolve(*s);
        if (!o) return Error{"element " + std::to_string(i) + ": " + o.error().message};
        if (auto st = checkNeed(*o, f.need, *s); !st) return st;
        out.push_back(*o);
    }
    at<std::vector<SceneObject*>>(f, b) = std::move(out);
    return {};
}
std::vector<SceneObject*> objectsOf(const FieldInfo& f, const Behaviour& b) {
    return at<std::vector<SceneObject*>>(f, b);
}

// One plain value read by READ; WHAT names what was expected.
template <class V, auto READ>
Status setPlain(const FieldInfo& f, Behaviour& b, const json& v, const char* what) {
    auto x = READ(v);
    if (!x) return wrongType(what, v);
    // Reached only with a value of the right type, so a failed read leaves the member untouched.
    at<V>(f, b) = *x;
    return {};
}
template <class V> json getPlain(const FieldInfo& f, const Behaviour& b) {
    return json(at<V>(f, b));
}

Status setInt(const FieldInfo& f, Behaviour& b, const json& v, LoadContext&) {
    return setPlain<int, asInt>(f, b, v, "an integer");
}
Status setNumber(const FieldInfo& f, Behaviour& b, const json& v, LoadContext&) {
    return setPlain<double, asNumber>(f, b, v, "a number");
}
Status setBool(const FieldInfo& f, Behaviour& b, const json& v, LoadContext&) {
    return setPlain<bool, asBool>(f, b, v, "a boolean");
}
Status setText(const FieldInfo& f, Behaviour& b, const json& v, LoadContext&) {
    return setPlain<std::string, asString>(f, b, v, "a string");
}

// A list of plain values; WHAT names one element.
template <class V, auto READ>
Status setList(const FieldInfo& f, Behaviour& b, const json& v, const char* list, const char* what) {
    if (!v.is_array()) return wrongType(list, v);
    std::vector<V> out;
    for (std::size_t i = 0; i < v.size(); ++i) {
        auto x = READ(v[i]);
        if (!x)
            return Error{"element " + std::to_string(i) + ": expected " + what + ", got " +
                         jsonTypeName(v[i])};
        // As with object lists, the member is replaced only after the last element was read, and
        // an empty array gives an empty list.
        out.push_back(*x);
    }
    at<std::vector<V>>(f, b) = std::move(out);
    return {};
}
Status setInts(const FieldInfo& f, Behaviour& b, const json& v, LoadContext&) {
    return setList<int, asInt>(f, b, v, "a list of integers", "an integer");
}
Status setTexts(const FieldInfo& f, Behaviour& b, const json& v, LoadContext&) {
    return setList<std::string, asString>(f, b, v, "a list of strings", "a string");
}

Status setCustom(const FieldInfo& f, Behaviour& b, const json& v, LoadContext& ctx) {
    return (b.*methodAs<Status(const json&, LoadContext&)>(f.setter))(v, ctx);
}
json getCustom(const FieldInfo& f, const Behaviour& b) {
    return (b.*methodAs<json() const>(f.getter))();
}
// Passes the field's index along, so one setter can serve a row of fields, such as those with
// index 0, 1 and 2.
Status setNumbered(const FieldInfo& f, Behaviour& b, const json& v, LoadContext& ctx) {
    return (b.*methodAs<Status(std::size_t, const json&, LoadContext&)>(f.setter))(f.index, v, ctx);
}
json getNumbered(const FieldInfo& f, const Behaviour& b) {
    return (b.*methodAs<json(std::size_t) const>(f.getter))(f.index);
}

} // namespace

// The entries are the setter, the getter and the function that lists referenced objects. A null
// one means that the field does not offer it: the two reference kinds have no getter, and only
// they list objects. Code that uses a table must test for null before it calls.
const FieldIo object{&setObject, nullptr, &objectOf};
const FieldIo objectList{&setObjects, nullptr, &objectsOf};
const FieldIo integer{&setInt, &getPlain<int>, nullptr};
const FieldIo number{&setNumber, &getPlain<double>, nullptr};
const FieldIo boolean{&setBool, &getPlain<bool>, nullptr};
const FieldIo text{&setText, &getPlain<std::string>, nullptr};
const FieldIo integers{&setInts, &getPlain<std::vector<int>>, nullptr};
const FieldIo texts{&setTexts, &getPlain<std::vector<std::string>>, nullptr};
const FieldIo custom{&setCustom, &getCustom, nullptr};
const FieldIo customSetOnly{&setCustom, nullptr, nullptr};
const FieldIo numbered{&setNumbered, &getNumbered, nullptr};
const FieldIo numberedSetOnly{&setNumbered, nullptr, nullptr};

} // namespace fieldio

} // namespace bm
