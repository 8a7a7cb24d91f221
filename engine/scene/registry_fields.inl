// Field registration helpers of ClassBuilder (included by registry.h).
#pragma once

namespace bm {

namespace fieldio {
inline Error wrongType(const char* expected, const json& v) {
    return Error{std::string("expected ") + expected + ", got " + jsonTypeName(v)};
}
inline Expected<int> enumValue(const EnumDef& def, const json& v) {
    auto s = asString(v);
    if (!s) return wrongType(("a member name of " + def.name).c_str(), v);
    auto i = def.find(*s);
    if (!i) return Error{"'" + *s + "' is not a member of " + def.name};
    return *i;
}
} // namespace fieldio

template <class T>
ClassBuilder<T>& ClassBuilder<T>::field(const std::string& name, SceneObject* T::*m, Need need) {
    FieldInfo f;
    f.name = name;
    f.kind = FieldKind::Object;
    f.need = need;
    f.set = [m, need](Behaviour& b, const json& v, LoadContext& ctx) -> Status {
        if (v.is_null()) {
            static_cast<T&>(b).*m = nullptr;
            return {};
        }
        auto s = asString(v);
        if (!s) return fieldio::wrongType("an object reference", v);
        auto o = ctx.resolve(*s);
        if (!o) return o.error();
        if (auto st = checkNeed(*o, need, *s); !st) return st;
        static_cast<T&>(b).*m = *o;
        return {};
    };
    f.objects = [m](const Behaviour& b) {
        std::vector<SceneObject*> out;
        if (auto* o = static_cast<const T&>(b).*m) out.push_back(o);
        return out;
    };
    return addField(std::move(f));
}

template <class T>
ClassBuilder<T>& ClassBuilder<T>::field(const std::string& name, std::vector<SceneObject*> T::*m,
                                        Need need) {
    FieldInfo f;
    f.name = name;
    f.kind = FieldKind::ObjectList;
    f.need = need;
    f.set = [m, need](Behaviour& b, const json& v, LoadContext& ctx) -> Status {
        if (!v.is_array()) return fieldio::wrongType("a list of object references", v);
        std::vector<SceneObject*> out;
        for (std::size_t i = 0; i < v.size(); ++i) {
            auto s = asString(v[i]);
            if (!s) return Error{"element " + std::to_string(i) + ": expected an object reference, got " + jsonTypeName(v[i])};
            auto o = ctx.resolve(*s);
            if (!o) return Error{"element " + std::to_string(i) + ": " + o.error().message};
            if (auto st = checkNeed(*o, need, *s); !st) return st;
            out.push_back(*o);
        }
        static_cast<T&>(b).*m = std::move(out);
        return {};
    };
    f.objects = [m](const Behaviour& b) { return static_cast<const T&>(b).*m; };
    return addField(std::move(f));
}

#define BM_PLAIN_FIELD(TYPE, READ, WHAT)                                                        \
    template <class T>                                                                         \
    ClassBuilder<T>& ClassBuilder<T>::field(const std::string& name, TYPE T::*m) {            \
        FieldInfo f;                                                                           \
        f.name = name;                                                                         \
        f.set = [m](Behaviour& b, const json& v, LoadContext&) -> Status {                     \
            auto x = READ(v);                                                                  \
            if (!x) return fieldio::wrongType(WHAT, v);                                        \
            static_cast<T&>(b).*m = *x;                                                        \
            return {};                                                                         \
        };                                                                                     \
        f.get = [m](const Behaviour& b) { return json(static_cast<const T&>(b).*m); };        \
        return addField(std::move(f));                                                         \
    }
BM_PLAIN_FIELD(int, asInt, "an integer")
BM_PLAIN_FIELD(double, asNumber, "a number")
BM_PLAIN_FIELD(bool, asBool, "a boolean")
BM_PLAIN_FIELD(std::string, asString, "a string")
#undef BM_PLAIN_FIELD

template <class T>
ClassBuilder<T>& ClassBuilder<T>::field(const std::string& name, std::vector<int> T::*m) {
    FieldInfo f;
    f.name = name;
    f.set = [m](Behaviour& b, const json& v, LoadContext&) -> Status {
        if (!v.is_array()) return fieldio::wrongType("a list of integers", v);
        std::vector<int> out;
        for (std::size_t i = 0; i < v.size(); ++i) {
            auto x = asInt(v[i]);
            if (!x) return Error{"element " + std::to_string(i) + ": expected an integer, got " + jsonTypeName(v[i])};
            out.push_back(*x);
        }
        static_cast<T&>(b).*m = std::move(out);
        return {};
    };
    f.get = [m](const Behaviour& b) { return json(static_cast<const T&>(b).*m); };
    return addField(std::move(f));
}

template <class T>
ClassBuilder<T>& ClassBuilder<T>::field(const std::string& name, std::vector<std::string> T::*m) {
    FieldInfo f;
    f.name = name;
    f.set = [m](Behaviour& b, const json& v, LoadContext&) -> Status {
        if (!v.is_array()) return fieldio::wrongType("a list of strings", v);
        std::vector<std::string> out;
        for (std::size_t i = 0; i < v.size(); ++i) {
            auto x = asString(v[i]);
            if (!x) return Error{"element " + std::to_string(i) + ": expected a string, got " + jsonTypeName(v[i])};
            out.push_back(*x);
        }
        static_cast<T&>(b).*m = std::move(out);
        return {};
    };
    f.get = [m](const Behaviour& b) { return json(static_cast<const T&>(b).*m); };
    return addField(std::move(f));
}

template <class T>
template <class E>
    requires std::is_enum_v<E>
ClassBuilder<T>& ClassBuilder<T>::field(const std::string& name, E T::*m, const EnumDef& def) {
    FieldInfo f;
    f.name = name;
    const EnumDef* d = &def;
    f.set = [m, d](Behaviour& b, const json& v, LoadContext&) -> Status {
        auto x = fieldio::enumValue(*d, v);
        if (!x) return x.error();
        static_cast<T&>(b).*m = static_cast<E>(*x);
        return {};
    };
    f.get = [m, d](const Behaviour& b) {
        return json(d->nameOf(static_cast<int>(static_cast<const T&>(b).*m)));
    };
    return addField(std::move(f));
}

template <class T>
template <class E>
    requires std::is_enum_v<E>
ClassBuilder<T>& ClassBuilder<T>::field(const std::string& name, std::vector<E> T::*m,
                                        const EnumDef& def) {
    FieldInfo f;
    f.name = name;
    const EnumDef* d = &def;
    f.set = [m, d](Behaviour& b, const json& v, LoadContext&) -> Status {
        if (!v.is_array()) return fieldio::wrongType(("a list of " + d->name).c_str(), v);
        std::vector<E> out;
        for (std::size_t i = 0; i < v.size(); ++i) {
            auto x = fieldio::enumValue(*d, v[i]);
            if (!x) return Error{"element " + std::to_string(i) + ": " + x.error().message};
            out.push_back(static_cast<E>(*x));
        }
        static_cast<T&>(b).*m = std::move(out);
        return {};
    };
    f.get = [m, d](const Behaviour& b) {
        json out = json::array();
        for (E e : static_cast<const T&>(b).*m) out.push_back(d->nameOf(static_cast<int>(e)));
        return out;
    };
    return addField(std::move(f));
}

template <class T>
ClassBuilder<T>& ClassBuilder<T>::custom(const std::string& name,
                                         std::function<Status(T&, const json&, LoadContext&)> set,
                                         std::function<json(const T&)> get) {
    FieldInfo f;
    f.name = name;
    f.kind = FieldKind::Custom;
    f.set = [set](Behaviour& b, const json& v, LoadContext& ctx) {
        return set(static_cast<T&>(b), v, ctx);
    };
    if (get) f.get = [get](const Behaviour& b) { return get(static_cast<const T&>(b)); };
    return addField(std::move(f));
}

} // namespace bm
