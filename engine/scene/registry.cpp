#include "engine/scene/registry.h"

#include "engine/anim/animator.h"
#include "engine/scene/scene_object.h"

namespace bm {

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

ClassInfo& Registry::add(const std::string& name,
                         std::function<std::unique_ptr<Behaviour>()> make) {
    auto info = std::make_unique<ClassInfo>();
    info->name = name;
    info->make = std::move(make);
    ClassInfo* raw = info.get();
    classes_.push_back(std::move(info));
    byName_[name] = raw;
    return *raw;
}

const ClassInfo* Registry::find(const std::string& name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}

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

} // namespace bm
