#pragma once
// Every reference of a scene or template resolves: role fields, button and animation
// bindings (with an operation of the right argument type on the target), animation tracks,
// sound clips. Collects the pictures shown by name on the way.
#include "tools/content-validator/Pictures.h"
#include "tools/content-validator/SceneTree.h"

namespace bm {
class Content;
class Registry;
} // namespace bm

namespace bm::validate {

void checkReferences(const SceneTree& tree, const Content& content, const Registry& registry,
                     std::vector<PictureUse>& pictures, Problems& out);

} // namespace bm::validate
