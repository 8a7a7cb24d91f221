#pragma once
// Every role class declares, once, its public operations and scene-set fields by name.
// Buttons, animation events, delayed steps, the scene loader and the driver all use this.
#include "engine/core/expected.h"
#include "engine/core/json.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/components.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace bm {

class SceneObject;
class LoadContext;

// An enumeration known by its member names (Item.Type, savemanage.Flag, ...).
struct EnumDef {
    std::string name;
    std::vector<std::string> members;
    std::optional<int> find(const std::string& member) const;
    std::string nameOf(int value) const; // "" when out of range
};

enum class ArgKind { None, Int, Enum, String, Bool };

struct OpInfo {
    std::string name;
    ArgKind arg = ArgKind::None;
    const EnumDef* enumDef = nullptr;
    bool hasResult = false;
    std::function<json(Behaviour&, const OpArg&)> call;
};

// What kind of scene object a reference field must name.
enum class Need { Any, Image, Text, Input, Sound, Canvas, Animator };

enum class FieldKind { Object, ObjectList, Plain, Custom };

struct FieldInfo {
    std::string name;
    FieldKind kind = FieldKind::Plain;
    Need need = Need::Any;
    // Sets the field from its scene value; errors say what was wrong with the value.
    std::function<Status(Behaviour&, const json&, LoadContext&)> set;
    // Plain fields: the value as the driver reports it. Reference fields: the objects named.
    std::function<json(const Behaviour&)> get;
    std::function<std::vector<SceneObject*>(const Behaviour&)> objects;
};

struct ClassInfo {
    std::string name;
    std::function<std::unique_ptr<Behaviour>()> make;
    std::vector<OpInfo> ops;
    std::vector<FieldInfo> fields;
    const OpInfo* findOp(const std::string& op) const;
    const FieldInfo* findField(const std::string& field) const;
};

class Registry {
public:
    ClassInfo& add(const std::string& name, std::function<std::unique_ptr<Behaviour>()> make);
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
    virtual Expected<json> asset(const std::string& name) = 0;
    // The content file a data asset is read from, for error messages.
    virtual std::string assetFile(const std::string& name) const { return name; }
    virtual bool hasTemplate(const std::string& name) const = 0;
    virtual bool hasClip(const std::string& name) const = 0;
};

Status checkNeed(SceneObject* o, Need need, const std::string& ref);

// Typed registration of one class's operations and fields.
template <class T> class ClassBuilder {
public:
    explicit ClassBuilder(ClassInfo& info) : info_(info) {}

    ClassBuilder& op(const std::string& name, void (T::*fn)()) {
        return add(name, ArgKind::None, nullptr, false,
                   [fn](Behaviour& b, const OpArg&) { (static_cast<T&>(b).*fn)(); return json(); });
    }
    ClassBuilder& op(const std::string& name, void (T::*fn)(int)) {
        return add(name, ArgKind::Int, nullptr, false, [fn](Behaviour& b, const OpArg& a) {
            (static_cast<T&>(b).*fn)(a.i);
            return json();
        });
    }
    ClassBuilder& op(const std::string& name, void (T::*fn)(const std::string&)) {
        return add(name, ArgKind::String, nullptr, false, [fn](Behaviour& b, const OpArg& a) {
            (static_cast<T&>(b).*fn)(a.s);
            return json();
        });
    }
    template <class E>
        requires std::is_enum_v<E>
    ClassBuilder& op(const std::string& name, void (T::*fn)(E), const EnumDef& def) {
        return add(name, ArgKind::Enum, &def, false, [fn](Behaviour& b, const OpArg& a) {
            (static_cast<T&>(b).*fn)(static_cast<E>(a.i));
            return json();
        });
    }
    // An operation with no argument given as a function of the object.
    ClassBuilder& action(const std::string& name, std::function<void(T&)> fn) {
        return add(name, ArgKind::None, nullptr, false, [fn](Behaviour& b, const OpArg&) {
            fn(static_cast<T&>(b));
            return json();
        });
    }
    // An operation with no argument whose result is given as JSON by a function.
    ClassBuilder& result(const std::string& name, std::function<json(T&)> fn) {
        return add(name, ArgKind::None, nullptr, true,
                   [fn](Behaviour& b, const OpArg&) { return fn(static_cast<T&>(b)); });
    }
    template <class R>
    ClassBuilder& query(const std::string& name, R (T::*fn)()) {
        return add(name, ArgKind::None, nullptr, true,
                   [fn](Behaviour& b, const OpArg&) { return json((static_cast<T&>(b).*fn)()); });
    }
    template <class R, class E>
        requires std::is_enum_v<E>
    ClassBuilder& query(const std::string& name, R (T::*fn)(E), const EnumDef& def) {
        return add(name, ArgKind::Enum, &def, true, [fn](Behaviour& b, const OpArg& a) {
            return json((static_cast<T&>(b).*fn)(static_cast<E>(a.i)));
        });
    }

    ClassBuilder& field(const std::string& name, SceneObject* T::*m, Need need = Need::Any);
    ClassBuilder& field(const std::string& name, std::vector<SceneObject*> T::*m,
                        Need need = Need::Any);
    ClassBuilder& field(const std::string& name, int T::*m);
    ClassBuilder& field(const std::string& name, double T::*m);
    ClassBuilder& field(const std::string& name, bool T::*m);
    ClassBuilder& field(const std::string& name, std::string T::*m);
    ClassBuilder& field(const std::string& name, std::vector<int> T::*m);
    ClassBuilder& field(const std::string& name, std::vector<std::string> T::*m);
    template <class E>
        requires std::is_enum_v<E>
    ClassBuilder& field(const std::string& name, E T::*m, const EnumDef& def);
    template <class E>
        requires std::is_enum_v<E>
    ClassBuilder& field(const std::string& name, std::vector<E> T::*m, const EnumDef& def);
    // A field read by the class itself from its scene value.
    ClassBuilder& custom(const std::string& name,
                         std::function<Status(T&, const json&, LoadContext&)> set,
                         std::function<json(const T&)> get = nullptr);

private:
    ClassBuilder& add(const std::string& name, ArgKind kind, const EnumDef* def, bool result,
                      std::function<json(Behaviour&, const OpArg&)> fn) {
        info_.ops.push_back(OpInfo{name, kind, def, result, std::move(fn)});
        return *this;
    }
    ClassBuilder& addField(FieldInfo f) {
        info_.fields.push_back(std::move(f));
        return *this;
    }
    ClassInfo& info_;
};

template <class T> ClassBuilder<T> registerClass(Registry& r, const std::string& name) {
    return ClassBuilder<T>(r.add(name, [] { return std::make_unique<T>(); }));
}

} // namespace bm

#include "engine/scene/registry_fields.inl"
