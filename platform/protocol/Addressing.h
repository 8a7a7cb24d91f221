#pragma once
// How driver commands name things: TARGET is a class name, Class#k or Class[field=value];
// OBJECT is TARGET.field, TARGET.field[i], a TARGET alone, a path "/a/b" or "#name".
#include "engine/core/expected.h"

#include <string>

namespace bm {
class Engine;
class Behaviour;
class SceneObject;
} // namespace bm

namespace bm::protocol {

Expected<Behaviour*> resolveTarget(Engine& engine, const std::string& target);
Expected<SceneObject*> resolveObject(Engine& engine, const std::string& object);

} // namespace bm::protocol
