#include "engine/scene/scene_object.h"

#include "engine/anim/animator.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/registry.h"
#include "engine/scene/scene.h"

namespace bm {

SceneObject::SceneObject(Scene* scene, std::string name) : scene_(scene), name_(std::move(name)) {}
SceneObject::~SceneObject() = default;

SceneObject* SceneObject::child(const std::string& name) const {
    for (auto& c : children_)
        if (c->name_ == name) return c.get();
    return nullptr;
}

std::string SceneObject::path() const {
    if (!parent_) return "";
    return parent_->path() + "/" + name_;
}

bool SceneObject::isDescendantOf(const SceneObject* other) const {
    for (const SceneObject* o = this; o; o = o->parent_)
        if (o == other) return true;
    return false;
}

bool SceneObject::visible() const {
    for (const SceneObject* o = this; o; o = o->parent_)
        if (!o->shown_) return false;
    return !destroyed_;
}

void SceneObject::boundsChanged() {
    for (SceneObject* o = this; o && o->bounds_.valid; o = o->parent_) o->bounds_.valid = false;
}

void SceneObject::setShown(bool shown) {
    if (shown_ == shown) return;
    bool parentVisible = !parent_ || parent_->visible();
    shown_ = shown;
    if (parent_) parent_->boundsChanged(); // its own box leaves its shown flag out
    scene_->markDirty();
    if (parentVisible && !destroyed_) scene_->visibilityChanged(*this, shown);
}

void SceneObject::setLocalPosition(double x, double y) {
    if (rect_.x == x && rect_.y == y) return;
    rect_.x = x;
    rect_.y = y;
    if (parent_) parent_->boundsChanged(); // its own box is about its centre: unchanged
    scene_->markDirty();
}

void SceneObject::setSize(double w, double h) {
    rect_.w = w;
    rect_.h = h;
    boundsChanged();
    scene_->markDirty();
}

void SceneObject::worldPosition(double& x, double& y) const {
    x = 0;
    y = 0;
    for (const SceneObject* o = this; o; o = o->parent_) {
        x += o->rect_.x;
        y += o->rect_.y;
    }
}

void SceneObject::setWorldPosition(double x, double y) {
    double px = 0, py = 0;
    if (parent_) parent_->worldPosition(px, py);
    setLocalPosition(x - px, y - py);
}

void SceneObject::setPicture(const std::string& picture) {
    if (!image) image.emplace();
    if (image->picture == picture) return;
    image->picture = picture;
    image->pictureFrom = 0;
    scene_->markDirty();
}

void SceneObject::setColor(const Color& color) {
    if (!image) image.emplace();
    if (image->color == color) return;
    image->color = color;
    scene_->markDirty();
}

void SceneObject::setText(const std::string& t) {
    if (input) {
        input->text = t;
    } else {
        if (!text) text.emplace();
        text->text = t;
    }
    scene_->markDirty();
}

void SceneObject::setOpacity(double value) {
    if (opacity && *opacity == value) return;
    opacity = value;
    scene_->markDirty();
}

void SceneObject::setCanvasMode(CanvasMode mode) {
    if (!canvas) canvas.emplace();
    canvas->mode = mode;
    scene_->markDirty();
}

Behaviour* SceneObject::behaviour(const std::string& className) const {
    for (auto& b : behaviours_)
        if (b->classInfo().name == className) return b.get();
    return nullptr;
}

} // namespace bm
