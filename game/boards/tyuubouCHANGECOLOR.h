#pragma once
// tyuubouCHANGECOLOR: one colour cell of the kitchen colour board. Its image colour is its
// state; each press steps it through the six palette colours.
#include "engine/scene/behaviour.h"
#include "engine/scene/components.h"
#include "engine/scene/registry.h"

#include <array>

namespace bm::game {

class tyuubouCHANGECOLOR : public Behaviour {
public:
    static constexpr const char* kClass = "tyuubouCHANGECOLOR";
    static void bind(ClassBuilder<tyuubouCHANGECOLOR>& b);
    static constexpr int kSteps = 6;

    void start() override;
    void OnClick();

    // Palette step n (0 white to 5 near black), each channel the 8-bit value over 255 in
    // single precision.
    static Color palette(int step);
    // The bound under which two colours count as the same (sum of squared differences).
    static bool sameColor(const Color& a, const Color& b);
};

} // namespace bm::game
