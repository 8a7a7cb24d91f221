#pragma once
// Makes scene objects from their JSON description: components, role classes with their
// fields, buttons and animators. References are resolved once the whole tree exists.
// Every error names the file, the object's path and the member.
#include "engine/core/expected.h"
#include "engine/core/json.h"

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace bm {

class Engine;
class Scene;
class SceneObject;
class Content;
class Registry;
class MemberReader;
struct AnimState;
struct AnimTrack;
struct AnimEvent;

class SceneBuilder {
public:
    SceneBuilder(Engine& engine, Scene& scene, const Content& content, const Registry& registry);
    ~SceneBuilder();

    // Builds the nodes as children of parent (already in the scene's tree).
    Status buildChildren(const json& nodes, SceneObject& parent, const std::string& file);
    // The same for `count` of the nodes from `from` on (a build in slices).
    Status buildChildren(const json& nodes, SceneObject& parent, const std::string& file,
                         std::size_t from, std::size_t count);
    // Builds one detached tree (a template copy); scope for "#name" is the copy first.
    Expected<std::unique_ptr<SceneObject>> buildDetached(const json& node, const std::string& file);
    // Objects that name their own parent ("parent": "#Panel22") are built once the rest of
    // the tree exists, under that parent, in the order they were met.
    Status buildDeferred();
    // Second pass: fields, button targets and animation targets.
    Status resolve();
    // The same two a slice at a time (a build ahead in idle moments): up to `count` placed
    // nodes or values a call, true once all are done.
    Expected<bool> buildDeferredSlice(std::size_t count);
    Expected<bool> resolveSlice(std::size_t count);

private:
    enum class PendingKind { Field, Binding, Track, Event };
    struct Pending;
    Expected<SceneObject*> buildNode(const json& node, SceneObject& parent, const std::string& file);
    Status fillNode(SceneObject& o, const json& node, const std::string& file);
    // The readers of the components that leave values for the second pass.
    Status readRoles(SceneObject& o, const json& roles, const std::string& file);
    Status readButton(SceneObject& o, MemberReader&& m, const std::string& file);
    Status readAnimator(SceneObject& o, MemberReader&& m, const std::string& file);
    Status readState(SceneObject& o, AnimState& st, MemberReader&& m, const std::string& file);
    Status readTrack(SceneObject& o, AnimTrack& t, MemberReader&& m, const std::string& file);
    Status readEvent(SceneObject& o, AnimEvent& ev, MemberReader&& m, const std::string& file);
    Pending& pend(PendingKind kind, SceneObject& o, const std::string& file);
    Engine& engine_;
    Scene& scene_;
    const Content& content_;
    const Registry& registry_;
    std::vector<Pending> pending_;
    // The file names that pending values and placed nodes point at.
    std::set<std::string, std::less<>> files_;
    const std::string& fileName(std::string_view file);
    Status buildList(const json& nodes, SceneObject& parent, const std::string& file,
                     std::size_t from = 0, std::size_t count = static_cast<std::size_t>(-1));
    // A node placed under another object once the tree is built. It points into the content's
    // nodes, which outlive the build; a node inside a template's merged copy is kept as a copy.
    struct Deferred {
        const json* node = nullptr;
        json copy;
        const std::string* file = nullptr;
        std::string parent;
    };
    std::vector<Deferred> deferred_;
    bool buildingDeferred_ = false;
    std::size_t deferredNext_ = 0, pendingNext_ = 0; // where the slices go on
    int inMergedTemplate_ = 0;
    SceneObject* scope_ = nullptr;
    int depth_ = 0;
    struct Names;
    std::unique_ptr<Names> names_;
    Names& rootNames();
};

// Resolves a reference from an object: "/a/b" from the scene root, "#name" a unique name
// (first within scope, then the scene), else a path relative to base ("..", "child/x").
Expected<SceneObject*> resolveRef(Scene& scene, SceneObject* scope, SceneObject& base,
                                  const std::string& ref);

} // namespace bm
