/*
 * Builds a tree of nodes from the JSON of a scene or template and looks up object references in
 * it. buildChildren and buildNode call each other down the lists, merging templates and reporting
 * bad entries while the rest goes on. In a scene, objects that name a parent are set aside in
 * deferred_ and attached in a second pass, once the objects they may refer to are in place. That
 * pass already uses resolve, on a tree that is still growing.
 */
#include "tools/content-validator/SceneTree.h"

#include "engine/scene/content.h"

namespace bm::validate {

std::string Node::path() const {
    if (!parent) return "";
    return parent->path() + "/" + name;
}

// Looks at direct children only. Of several with the same name the first wins, so a path cannot
// reach the later ones.
Node* Node::child(const std::string& n) const {
    for (auto& c : children)
        if (c->name == n) return c.get();
    return nullptr;
}

namespace {
// Gathers every match instead of stopping at the first, so that resolve can tell a unique name
// from an ambiguous one. The null parent test leaves out the root.
void collect(const Node& n, const std::string& name, std::vector<const Node*>& out) {
    if (n.name == name && n.parent) out.push_back(&n);
    for (auto& c : n.children) collect(*c, name, out);
}
void flatten(const Node& n, std::vector<const Node*>& out) {
    out.push_back(&n);
    for (auto& c : n.children) flatten(*c, out);
}
// Gives null at the first missing step. Empty parts are skipped, so "a//b/" walks like "a/b" and
// an empty path gives the start object. Here ".." has no special meaning, unlike in the relative
// paths of resolve.
const Node* walkPath(const Node* o, const std::string& rest) {
    std::size_t pos = 0;
    while (o && pos < rest.size()) {
        auto next = rest.find('/', pos);
        if (next == std::string::npos) next = rest.size();
        std::string part = rest.substr(pos, next - pos);
        if (!part.empty()) o = o->child(part);
        pos = next + 1;
    }
    return o;
}
} // namespace

std::unique_ptr<SceneTree> SceneTree::ofScene(const Content& content, const std::string& scene,
                                              Problems& out) {
    // Top-level nodes keep a pointer to root_, so the tree must stay at one address; holding it by
    // unique_ptr ensures that when it is handed on.
    auto t = std::unique_ptr<SceneTree>(new SceneTree());
    t->content_ = &content;
    t->out_ = &out;
    t->name_ = scene;
    std::string file = content.sceneFile(scene);
    auto nodes = content.sceneNodes(scene);
    if (!nodes) {
        out.add("", "", "", nodes.error().message); // the loader's message names the file
        return nullptr;
    }
    t->source_ = **nodes;
    t->buildChildren(t->source_, t->root_, file, false);
    // Runs in list order, so an object can hang under one deferred before it, but not under one
    // that comes later. The subtrees are built with deferredPass set, so a "parent" inside them
    // moves nothing.
    for (std::size_t i = 0; i < t->deferred_.size(); ++i) {
        Deferred d = t->deferred_[i];
        std::string why;
        const Node* p = t->resolve(t->root_, d.parent, why);
        std::string name = asString(d.node.value("name", json("?"))).value_or("?");
        if (!p) {
            out.add(d.file, name, "parent", why);
            continue;
        }
        t->buildNode(d.node, const_cast<Node&>(*p), d.file, true);
    }
    return t;
}

// An unknown template gives null without a report. The fallback is kept as a plain pointer for
// later calls of resolve, so it must outlive the result.
std::unique_ptr<SceneTree> SceneTree::ofTemplate(const Content& content, const std::string& name,
                                                 const SceneTree* fallback, Problems& out) {
    const Content::Template* tp = content.findTemplate(name);
    if (!tp) return nullptr;
    auto t = std::unique_ptr<SceneTree>(new SceneTree());
    t->content_ = &content;
    t->out_ = &out;
    t->name_ = name;
    t->isTemplate_ = true;
    t->fallback_ = fallback;
    t->source_ = json::array({tp->node});
    // Passing true keeps objects with a "parent" where they stand, as no second pass follows here.
    t->buildChildren(t->source_, t->root_, tp->file, true);
    return t;
}

void SceneTree::buildChildren(const json& nodes, Node& parent, const std::string& file,
                              bool deferredPass) {
    if (!nodes.is_array()) {
        out_->add(file, parent.path(), "children", "expected a list");
        return;
    }
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const json& n = nodes[i];
        std::string f = file;
        // "$file" changes the file for this object and those below it; its siblings keep the
        // list's file.
        if (n.is_object() && n.contains("$file") && n["$file"].is_string())
            f = n["$file"].get<std::string>();
        if (!n.is_object()) {
            out_->add(f, parent.path(), "children[" + std::to_string(i) + "]",
                      "expected an object, got " + jsonTypeName(n));
            continue;
        }
        // Reads the object before its template is merged in, so a "parent" that comes from the
        // template does not defer it.
        if (n.contains("parent") && !deferredPass) {
            auto ref = asString(n["parent"]);
            if (!ref) {
                out_->add(f, parent.path(), "children[" + std::to_string(i) + "].parent",
                          "expected an object reference");
                continue;
            }
            deferred_.push_back(Deferred{n, f, *ref});
            continue;
        }
        buildNode(n, parent, f, deferredPass);
    }
}

void SceneTree::buildNode(const json& node, Node& parent, const std::string& file, bool deferredPass) {
    json merged = node;
    if (node.contains("template")) {
        auto t = asString(node["template"]);
        const Content::Template* tp = t ? content_->findTemplate(*t) : nullptr;
        if (!tp) {
            out_->add(file,
                      parent.path() + "/" + asString(node.value("name", json("?"))).value_or("?"),
                      "template", t ? "no template named '" + *t + "'" : "expected a template name");
        } else {
            // Own members replace the template's whole. If the template has rect [0,0,10,10] and
            // the object [5,5,10,10], the object's stays; likewise an own children list replaces
            // the template's instead of adding to it.
            merged = tp->node;
            for (auto& [k, v] : node.items())
                if (k != "template") merged[k] = v;
        }
    }
    // Read after the merge, since the name may come from the template. Without a usable name the
    // object is dropped with everything under it; a '/' would clash with paths, which split on it.
    auto name = asString(merged.value("name", json()));
    if (!name || name->empty() || name->find('/') != std::string::npos) {
        out_->add(file, parent.path(), "name", "expected a non-empty name without '/'");
        return;
    }
    auto n = std::make_unique<Node>();
    n->name = *name;
    n->file = file;
    n->parent = &parent;
    Node* self = n.get();
    parent.children.push_back(std::move(n));
    if (merged.contains("children")) buildChildren(merged["children"], *self, file, deferredPass);
    // The children were read from merged by reference, so the list can only go once they are
    // built. It is removed because they now live as nodes.
    merged.erase("children");
    self->data = std::move(merged);
}

std::vector<const Node*> SceneTree::nodes() const {
    std::vector<const Node*> out;
    for (auto& c : root_.children) flatten(*c, out);
    return out;
}

const Node* SceneTree::resolve(const Node& base, const std::string& ref, std::string& why) const {
    if (ref.empty()) {
        why = "empty object reference";
        return nullptr;
    }
    if (ref[0] == '/') {
        const Node* o = walkPath(&root_, ref.substr(1));
        // A template copy: paths start at its own root, else at the scene it is put into.
        if (!o && fallback_) o = walkPath(&fallback_->root(), ref.substr(1));
        if (!o) why = "no object at '" + ref + "'";
        return o;
    }
    if (ref[0] == '#') {
        std::string name = ref.substr(1);
        std::vector<const Node*> found;
        collect(root_, name, found);
        // Asked only when this tree has no match, so a name found in both is not ambiguous: the
        // template copy's own object wins.
        if (found.empty() && fallback_) collect(fallback_->root(), name, found);
        if (found.empty()) {
            why = "no object named '" + name + "'";
            return nullptr;
        }
        if (found.size() > 1) {
            why = "'" + ref + "' is ambiguous: " + std::to_string(found.size()) +
                  " objects have that name";
            return nullptr;
        }
        return found[0];
    }
    const Node* o = &base;
    std::size_t pos = 0;
    // For "../b" the first part ends at 2 and pos becomes 3; "b" ends at 4 and pos becomes 5, past
    // the size, which ends the loop. A trailing '/' gives one empty part, which is ignored.
    while (pos <= ref.size()) {
        auto next = ref.find('/', pos);
        if (next == std::string::npos) next = ref.size();
        std::string part = ref.substr(pos, next - pos);
        // Going above the root gives null, which the test below reports like a missing child.
        if (part == "..") o = o->parent;
        else if (!part.empty() && part != ".")
            o = o->child(part);
        if (!o) {
            why = "no object at '" + ref + "' from " + base.path();
            return nullptr;
        }
        pos = next + 1;
    }
    return o;
}

} // namespace bm::validate
