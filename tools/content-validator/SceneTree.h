#pragma once
// A scene's objects as the loader would place them (includes expanded, templates merged,
// objects with a "parent" moved under it), kept as JSON so that every problem can be
// listed instead of stopping at the first one as a load does.
#include "engine/core/json.h"
#include "tools/content-validator/Problems.h"

#include <memory>
#include <string>
#include <vector>

namespace bm {
class Content;
}

namespace bm::validate {

struct Node {
    std::string name;
    std::string file; // the content file the object comes from
    json data;        // its members, with its template's members under its own
    Node* parent = nullptr;
    std::vector<std::unique_ptr<Node>> children;

    std::string path() const; // "/a/b"; a template copy's root is "/<name>"
    Node* child(const std::string& n) const;
    bool has(const char* member) const { return data.contains(member); }
};

class SceneTree {
public:
    // A scene by name, or a template standing alone (its copy is the first scope of "#name";
    // "fallback" is the scene it is put into, searched next).
    static std::unique_ptr<SceneTree> ofScene(const Content& content, const std::string& scene,
                                              Problems& out);
    static std::unique_ptr<SceneTree> ofTemplate(const Content& content, const std::string& name,
                                                 const SceneTree* fallback, Problems& out);

    Node& root() { return root_; }
    const Node& root() const { return root_; }
    const std::string& name() const { return name_; }
    // Every object, parents before children.
    std::vector<const Node*> nodes() const;

    // Resolves a reference as the loader does: "/a/b", "#name" (unique), or a path relative
    // to base. On failure returns null and sets why.
    const Node* resolve(const Node& base, const std::string& ref, std::string& why) const;

private:
    struct Deferred {
        json node;
        std::string file;
        std::string parent;
    };
    void buildChildren(const json& nodes, Node& parent, const std::string& file, bool deferredPass);
    void buildNode(const json& node, Node& parent, const std::string& file, bool deferredPass);
    const Content* content_ = nullptr;
    Problems* out_ = nullptr;
    std::string name_;
    json source_;
    Node root_;
    bool isTemplate_ = false;
    const SceneTree* fallback_ = nullptr;
    std::vector<Deferred> deferred_;
};

} // namespace bm::validate
