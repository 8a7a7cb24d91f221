#pragma once
// Every role class declares, once, its public operations and scene-set fields by name.
// Buttons, animation events, delayed steps, the scene loader and the driver all use this.
//
// A class's table holds plain data: each entry a name, the member pointer converted to a member of
// Behaviour, and one shared function per kind of member that converts it back and calls or reads
// it. No code is made per member; see ClassBuilder and docs/engine.md.
#include "engine/core/expected.h"
#include "engine/core/json.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/components.h"

#include <array>
#include <cstddef>
#include <cstring>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace bm {

class SceneObject;
class LoadContext;

// An enumeration known by its member names (Item.Type, savemanage.Flag, ...).
struct EnumDef {
    // The member names come as one constant array, copied by one loop (not a string each).
    EnumDef(std::string enumName, std::initializer_list<const char*> names);
    std::string name;
    std::vector<std::string> members;
    std::optional<int> find(const std::string& member) const;
    std::string nameOf(int value) const; // "" when out of range
};

enum class ArgKind { None, Int, Enum, String, Bool };

// A member function or data member of some role class, held as a member of Behaviour (a role
// class has Behaviour, through its chain of bases, as its first base). Only the function made
// for the member's exact type converts it back: a data member by reinterpret_cast (a round trip
// the language keeps), a method by copying its bytes (see methodAs).
using AnyMethod = void (Behaviour::*)();
using AnyMember = char Behaviour::*;

// A method kept as AnyMethod, back as its own type F (a function type such as `void(int)`).
// The bytes are copied: every pointer to a member function of Behaviour has the same size.
template <class To, class From> To sameBytes(const From& from) {
    static_assert(sizeof(To) == sizeof(From));
    To to;
    std::memcpy(&to, &from, sizeof to);
    return to;
}
template <class F> F Behaviour::*methodAs(AnyMethod m) { return sameBytes<F Behaviour::*>(m); }
template <class F> AnyMethod anyMethod(F Behaviour::*m) { return sameBytes<AnyMethod>(m); }

struct OpInfo {
    std::string name;
    ArgKind arg = ArgKind::None;
    const EnumDef* enumDef = nullptr;
    bool hasResult = false;
    json (*invoke)(const OpInfo&, Behaviour&, const OpArg&) = nullptr;
    AnyMethod method = nullptr;
    void (*function)() = nullptr; // an operation run by a plain function over a record
    int bound = 0;                // the value passed each time by an operation that takes none
    const void* data = nullptr;   // the record
    json call(Behaviour& b, const OpArg& a) const { return invoke(*this, b, a); }
};

// What kind of scene object a reference field must name.
enum class Need { Any, Image, Text, Input, Sound, Canvas, Animator };

enum class FieldKind { Object, ObjectList, Plain, Custom };

struct FieldInfo;

// How one kind of field is set and read. `get` is null where the field has no plain value,
// `objects` null where it names no objects.
struct FieldIo {
    Status (*set)(const FieldInfo&, Behaviour&, const json&, LoadContext&);
    json (*get)(const FieldInfo&, const Behaviour&);
    std::vector<SceneObject*> (*objects)(const FieldInfo&, const Behaviour&);
};

struct FieldInfo {
    std::string name;
    FieldKind kind = FieldKind::Plain;
    Need need = Need::Any;
    const EnumDef* enumDef = nullptr;
    const FieldIo* io = nullptr;
    AnyMember member = nullptr; // the field itself
    AnyMethod setter = nullptr; // a custom field: the class's reading and reporting functions
    AnyMethod getter = nullptr;
    std::size_t index = 0; // which of a custom field's numbered members
    // Sets the field from its scene value; errors say what was wrong with the value.
    Status set(Behaviour& b, const json& v, LoadContext& ctx) const {
        return io->set(*this, b, v, ctx);
    }
    // Plain fields: the value as the driver reports it. Reference fields: the objects named.
    bool readable() const { return io->get != nullptr; }
    json get(const Behaviour& b) const { return io->get(*this, b); }
    bool namesObjects() const { return io->objects != nullptr; }
    std::vector<SceneObject*> objects(const Behaviour& b) const { return io->objects(*this, b); }
};

using MakeFn = std::unique_ptr<Behaviour> (*)();

struct ClassInfo {
    std::string name;
    MakeFn makeFn = nullptr;
    bool singleton = false; // each object becomes its scene's instance of the class when created
    std::vector<OpInfo> ops;
    std::vector<FieldInfo> fields;
    std::unique_ptr<Behaviour> make() const { return makeFn(); }
    const OpInfo* findOp(const std::string& op) const;
    const FieldInfo* findField(const std::string& field) const;
};

template <class T> class ClassBuilder;

class Registry {
public:
    ClassInfo& add(std::string_view name, MakeFn make);
    // Adds T under T::kClass with what its static T::bind(ClassBuilder<T>&) declares.
    template <class T> ClassInfo& add();
    const ClassInfo* find(const std::string& name) const;
    const std::vector<std::unique_ptr<ClassInfo>>& classes() const { return classes_; }

private:
    std::vector<std::unique_ptr<ClassInfo>> classes_;
    std::map<std::string, ClassInfo*, std::less<>> byName_;
};

// Resolves object references while a scene or template is being built.
class LoadContext {
public:
    virtual ~LoadContext() = default;
    virtual Expected<SceneObject*> resolve(const std::string& ref) = 0;
    virtual Expected<const json*> asset(const std::string& name) = 0;
    // The content file a data asset is read from, for error messages.
    virtual std::string assetFile(const std::string& name) const { return name; }
    virtual bool hasTemplate(const std::string& name) const = 0;
    virtual bool hasClip(const std::string& name) const = 0;
    // A data asset made into a game type once (`read(const json&)` gives an Expected<T>) and
    // shared by every later load of the same content; `kind` names the type. Only a good read
    // is kept, so an error comes again on every load.
    template <class T, class Read> Expected<std::shared_ptr<const T>>
    decodedAsset(const char* kind, const std::string& name, Read read) {
        std::shared_ptr<void>* slot = decodedSlot(std::string(kind) + ":" + name);
        if (slot && *slot) return std::static_pointer_cast<const T>(*slot);
        auto asset = this->asset(name);
        if (!asset) return asset.error();
        Expected<T> made = read(**asset);
        if (!made) return made.error();
        auto shared = std::make_shared<T>(std::move(*made));
        if (slot) *slot = shared;
        return std::shared_ptr<const T>(std::move(shared));
    }

protected:
    // Where the content keeps decoded assets by kind and name (null: kept nowhere).
    virtual std::shared_ptr<void>* decodedSlot(const std::string&) { return nullptr; }
};

Status checkNeed(SceneObject* o, Need need, const std::string& ref);

// The identifier a member pointer names, read at compile time from the compiler's spelling of
// the template argument ("... M = &bm::game::AUDIO::bgmplay1]" or "...; ...]").
namespace membername {
template <auto M> constexpr std::string_view spelling() { return __PRETTY_FUNCTION__; }
constexpr std::string_view lastIdentifier(std::string_view s) {
    auto start = s.find("M = &");
    if (start == std::string_view::npos) return {};
    start += 5;
    auto end = s.find_first_of(";]", start);
    if (end == std::string_view::npos) return {};
    auto full = s.substr(start, end - start);
    auto colons = full.rfind("::");
    auto name = colons == std::string_view::npos ? full : full.substr(colons + 2);
    for (char c : name)
        if (!(c == '_' || (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')))
            return {};
    return name;
}
template <auto M> struct Of {
    static constexpr std::string_view found = lastIdentifier(spelling<M>());
    static_assert(!found.empty(), "the member's name could not be read; give it explicitly");
    static constexpr auto chars = [] {
        std::array<char, found.size() + 1> a{};
        for (std::size_t i = 0; i < found.size(); ++i) a[i] = found[i];
        return a;
    }();
};
} // namespace membername

template <auto M> constexpr std::string_view memberName() {
    return {membername::Of<M>::chars.data(), membername::Of<M>::found.size()};
}

// The shared functions that call an operation of each kind (defined in registry.cpp and below).
namespace opcall {
json none(const OpInfo& op, Behaviour& b, const OpArg& a);
json withInt(const OpInfo& op, Behaviour& b, const OpArg& a);
json withString(const OpInfo& op, Behaviour& b, const OpArg& a);
json withBound(const OpInfo& op, Behaviour& b, const OpArg& a);
template <class E> json withEnum(const OpInfo& op, Behaviour& b, const OpArg& a) {
    (b.*methodAs<void(E)>(op.method))(static_cast<E>(a.i));
    return json();
}
template <class T, class D> json withRecord(const OpInfo& op, Behaviour& b, const OpArg&) {
    reinterpret_cast<void (*)(T&, const D&)>(op.function)(static_cast<T&>(b),
                                                          *static_cast<const D*>(op.data));
    return json();
}
template <class F> json result(const OpInfo& op, Behaviour& b, const OpArg&) {
    return json((b.*methodAs<F>(op.method))());
}
template <class F, class E> json resultOfEnum(const OpInfo& op, Behaviour& b, const OpArg& a) {
    return json((b.*methodAs<F>(op.method))(static_cast<E>(a.i)));
}
} // namespace opcall

// How each kind of field is set and read (the fixed kinds in registry.cpp).
namespace fieldio {
extern const FieldIo object, objectList, integer, number, boolean, text, integers, texts;
extern const FieldIo custom, customSetOnly, numbered, numberedSetOnly;

Error wrongType(const char* expected, const json& v);
Expected<int> enumValue(const EnumDef& def, const json& v);
template <class E> E& enumAt(const FieldInfo& f, Behaviour& b) {
    return b.*reinterpret_cast<E Behaviour::*>(f.member);
}
template <class E> const E& enumAt(const FieldInfo& f, const Behaviour& b) {
    return b.*reinterpret_cast<E Behaviour::*>(f.member);
}
template <class E> Status setEnum(const FieldInfo& f, Behaviour& b, const json& v, LoadContext&) {
    auto x = enumValue(*f.enumDef, v);
    if (!x) return x.error();
    enumAt<E>(f, b) = static_cast<E>(*x);
    return {};
}
template <class E> json getEnum(const FieldInfo& f, const Behaviour& b) {
    return json(f.enumDef->nameOf(static_cast<int>(enumAt<E>(f, b))));
}
template <class E> Status setEnums(const FieldInfo& f, Behaviour& b, const json& v, LoadContext&) {
    if (!v.is_array()) return wrongType(("a list of " + f.enumDef->name).c_str(), v);
    std::vector<E> out;
    for (std::size_t i = 0; i < v.size(); ++i) {
        auto x = enumValue(*f.enumDef, v[i]);
        if (!x) return Error{"element " + std::to_string(i) + ": " + x.error().message};
        out.push_back(static_cast<E>(*x));
    }
    enumAt<std::vector<E>>(f, b) = std::move(out);
    return {};
}
template <class E> json getEnums(const FieldInfo& f, const Behaviour& b) {
    json out = json::array();
    for (E e : enumAt<std::vector<E>>(f, b)) out.push_back(f.enumDef->nameOf(static_cast<int>(e)));
    return out;
}
template <class E> inline constexpr FieldIo enumeration{&setEnum<E>, &getEnum<E>, nullptr};
template <class E> inline constexpr FieldIo enumerations{&setEnums<E>, &getEnums<E>, nullptr};
} // namespace fieldio

// Table entries are appended by these two, so that a call site holds only its constants.
void addOp(ClassInfo& info, std::string_view name, ArgKind kind, const EnumDef* def, bool result,
           json (*invoke)(const OpInfo&, Behaviour&, const OpArg&), AnyMethod fn);
void addField(ClassInfo& info, std::string_view name, FieldKind kind, Need need, const EnumDef* def,
              const FieldIo& io, AnyMember m);

// Typed registration of one class's operations and fields. Each call adds one entry to the
// class's table; `op<&T::Name>()` takes the name from the member, `op("name", &T::fn)` is
// for names made at run time.
template <class T> class ClassBuilder {
public:
    explicit ClassBuilder(ClassInfo& info) : info_(info) {}

    // The class's object is the scene's one instance (engine().instance<T>()), from its creation.
    ClassBuilder& singleton() {
        info_.singleton = true;
        return *this;
    }

    template <auto M, class... A> ClassBuilder& op(const A&... a) {
        return op(memberName<M>(), M, a...);
    }
    template <auto M, class... A> ClassBuilder& query(const A&... a) {
        return query(memberName<M>(), M, a...);
    }
    template <auto M, class... A> ClassBuilder& field(const A&... a) {
        return field(memberName<M>(), M, a...);
    }

    ClassBuilder& op(std::string_view name, void (T::*fn)()) {
        return add(name, ArgKind::None, nullptr, false, &opcall::none, method(fn));
    }
    ClassBuilder& op(std::string_view name, void (T::*fn)(int)) {
        return add(name, ArgKind::Int, nullptr, false, &opcall::withInt, method(fn));
    }
    ClassBuilder& op(std::string_view name, void (T::*fn)(const std::string&)) {
        return add(name, ArgKind::String, nullptr, false, &opcall::withString, method(fn));
    }
    template <class E>
    requires std::is_enum_v<E> ClassBuilder& op(std::string_view name, void (T::*fn)(E),
                                                const EnumDef& def) {
        return add(name, ArgKind::Enum, &def, false, &opcall::withEnum<E>, method(fn));
    }
    // An operation with no argument that passes the same value to fn each time.
    ClassBuilder& op(std::string_view name, void (T::*fn)(int), int value) {
        add(name, ArgKind::None, nullptr, false, &opcall::withBound, method(fn));
        info_.ops.back().bound = value;
        return *this;
    }
    // An operation with no argument run by fn(object, record); the record must outlive the
    // registry (a table of commands, say).
    template <class D>
    ClassBuilder& op(std::string_view name, void (*fn)(T&, const D&), const D& record) {
        add(name, ArgKind::None, nullptr, false, &opcall::withRecord<T, D>, nullptr);
        info_.ops.back().function = reinterpret_cast<void (*)()>(fn);
        info_.ops.back().data = &record;
        return *this;
    }
    // Operations whose result the driver reports.
    template <class R> ClassBuilder& query(std::string_view name, R (T::*fn)()) {
        return add(name, ArgKind::None, nullptr, true, &opcall::result<R()>, method(fn));
    }
    template <class R> ClassBuilder& query(std::string_view name, R (T::*fn)() const) {
        return add(name, ArgKind::None, nullptr, true, &opcall::result<R() const>, method(fn));
    }
    template <class R, class E>
    requires std::is_enum_v<E> ClassBuilder& query(std::string_view name, R (T::*fn)(E),
                                                   const EnumDef& def) {
        return add(name, ArgKind::Enum, &def, true, &opcall::resultOfEnum<R(E), E>, method(fn));
    }

    ClassBuilder& field(std::string_view name, SceneObject* T::*m, Need need = Need::Any) {
        return addField(name, FieldKind::Object, need, nullptr, fieldio::object, member(m));
    }
    ClassBuilder& field(std::string_view name, std::vector<SceneObject*> T::*m,
                        Need need = Need::Any) {
        return addField(name, FieldKind::ObjectList, need, nullptr, fieldio::objectList, member(m));
    }
    ClassBuilder& field(std::string_view name, int T::*m) {
        return plain(name, fieldio::integer, member(m));
    }
    ClassBuilder& field(std::string_view name, double T::*m) {
        return plain(name, fieldio::number, member(m));
    }
    ClassBuilder& field(std::string_view name, bool T::*m) {
        return plain(name, fieldio::boolean, member(m));
    }
    ClassBuilder& field(std::string_view name, std::string T::*m) {
        return plain(name, fieldio::text, member(m));
    }
    ClassBuilder& field(std::string_view name, std::vector<int> T::*m) {
        return plain(name, fieldio::integers, member(m));
    }
    ClassBuilder& field(std::string_view name, std::vector<std::string> T::*m) {
        return plain(name, fieldio::texts, member(m));
    }
    template <class E>
    requires std::is_enum_v<E> ClassBuilder& field(std::string_view name, E T::*m,
                                                   const EnumDef& def) {
        return addField(name, FieldKind::Plain, Need::Any, &def, fieldio::enumeration<E>, member(m));
    }
    template <class E>
    requires std::is_enum_v<E> ClassBuilder& field(std::string_view name, std::vector<E> T::*m,
                                                   const EnumDef& def) {
        return addField(name, FieldKind::Plain, Need::Any, &def, fieldio::enumerations<E>, member(m));
    }
    // A field read by the class itself from its scene value, and reported by `get` if given.
    ClassBuilder& custom(std::string_view name, Status (T::*set)(const json&, LoadContext&),
                         json (T::*get)() const = nullptr) {
        addField(name, FieldKind::Custom, Need::Any, nullptr,
                 get ? fieldio::custom : fieldio::customSetOnly, nullptr);
        info_.fields.back().setter = method(set);
        if (get) info_.fields.back().getter = method(get);
        return *this;
    }
    // One of a run of numbered custom fields ("sound1", "sound2", ...): the class's functions
    // are given which one, counting from 0.
    ClassBuilder& custom(std::string_view name,
                         Status (T::*set)(std::size_t, const json&, LoadContext&),
                         json (T::*get)(std::size_t) const, std::size_t index) {
        addField(name, FieldKind::Custom, Need::Any, nullptr,
                 get ? fieldio::numbered : fieldio::numberedSetOnly, nullptr);
        info_.fields.back().setter = method(set);
        if (get) info_.fields.back().getter = method(get);
        info_.fields.back().index = index;
        return *this;
    }

private:
    template <class F> static AnyMethod method(F T::*fn) {
        return anyMethod(static_cast<F Behaviour::*>(fn));
    }
    template <class V> static AnyMember member(V T::*m) {
        return reinterpret_cast<AnyMember>(static_cast<V Behaviour::*>(m));
    }
    ClassBuilder& add(std::string_view name, ArgKind kind, const EnumDef* def, bool result,
                      json (*invoke)(const OpInfo&, Behaviour&, const OpArg&), AnyMethod fn) {
        addOp(info_, name, kind, def, result, invoke, fn);
        return *this;
    }
    ClassBuilder& addField(std::string_view name, FieldKind kind, Need need, const EnumDef* def,
                           const FieldIo& io, AnyMember m) {
        bm::addField(info_, name, kind, need, def, io, m);
        return *this;
    }
    ClassBuilder& plain(std::string_view name, const FieldIo& io, AnyMember m) {
        return addField(name, FieldKind::Plain, Need::Any, nullptr, io, m);
    }
    ClassInfo& info_;
};

template <class T> std::unique_ptr<Behaviour> makeBehaviour() { return std::make_unique<T>(); }

template <class T> ClassBuilder<T> registerClass(Registry& r, std::string_view name) {
    return ClassBuilder<T>(r.add(name, &makeBehaviour<T>));
}

template <class T> ClassInfo& Registry::add() {
    ClassInfo& info = add(T::kClass, &makeBehaviour<T>);
    ClassBuilder<T> b(info);
    T::bind(b);
    return info;
}

} // namespace bm
