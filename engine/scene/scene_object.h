#pragma once
// A named node of the scene tree with its components and role-class behaviours.
#include "engine/scene/components.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace bm {

class Scene;
class Behaviour;
class Animator;

// The box around an object's rect and the rects of its shown descendants, about the object's
// centre (y up). Kept between draws so that the draw list passes over a subtree lying wholly off
// the screen; a change to a rect, a shown flag or the children clears it up the tree.
struct SubtreeBounds {
    double minX = 0, minY = 0, maxX = 0, maxY = 0;
    bool valid = false;
};

class SceneObject {
    // What the draw list's walk reads of every object, together at the front.
    RectComp rect_;
    bool shown_ = true;
    bool destroyed_ = false;
    mutable SubtreeBounds bounds_;
    std::vector<std::unique_ptr<SceneObject>> children_;

public:
    SceneObject(Scene* scene, std::string name);
    ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    const std::string& name() const { return name_; }
    Scene& scene() const { return *scene_; }
    SceneObject* parent() const { return parent_; }
    const std::vector<std::unique_ptr<SceneObject>>& children() const { return children_; }
    SceneObject* child(const std::string& name) const;
    std::string path() const;                            // "/a/b/c"
    bool isDescendantOf(const SceneObject* other) const; // true for itself too

    // Shown: own flag. Visible: shown along with every parent.
    bool shown() const { return shown_; }
    bool visible() const;
    void setShown(bool shown);

    const RectComp& rect() const { return rect_; }
    void setLocalPosition(double x, double y);
    void setSize(double w, double h);
    void worldPosition(double& x, double& y) const;
    void setWorldPosition(double x, double y);

    std::optional<ImageComp> image;
    std::optional<TextComp> text;
    std::optional<InputComp> input;
    std::optional<double> opacity; // group opacity
    std::optional<CanvasComp> canvas;
    std::optional<ButtonComp> button;
    std::optional<SoundComp> sound;
    std::unique_ptr<Animator> animator;

    // Changes through these keep the draw list current.
    void setPicture(const std::string& picture);
    void setColor(const Color& color);
    void setText(const std::string& text);
    void setOpacity(double opacity);
    void setCanvasMode(CanvasMode mode);

    const std::vector<std::unique_ptr<Behaviour>>& behaviours() const { return behaviours_; }
    Behaviour* behaviour(const std::string& className) const;

    bool destroyed() const { return destroyed_; }

    // The draw list's box of this subtree, which the draw list alone fills in.
    SubtreeBounds& drawBounds() const { return bounds_; }

private:
    friend class Scene;
    friend class SceneBuilder;
    friend void releaseBehaviours(SceneObject& o);
    // Clears the kept box of this object and of every ancestor up to one already cleared.
    void boundsChanged();

    Scene* scene_;
    std::string name_;
    SceneObject* parent_ = nullptr;
    std::vector<std::unique_ptr<Behaviour>> behaviours_;
};

} // namespace bm
