#pragma once
// TracckingStart: the scene object of the tracking consent. It does nothing.
#include "engine/scene/behaviour.h"

namespace bm::game {

class TracckingStart : public Behaviour {
public:
    static constexpr const char* kClass = "TracckingStart";
    static void bind(ClassBuilder<TracckingStart>& b);
};

} // namespace bm::game
