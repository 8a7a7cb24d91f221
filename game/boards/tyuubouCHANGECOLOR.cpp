/*
 * Steps a cell through a fixed palette, keeping no counter: a press finds the current step by
 * comparing the image colour with the palette.
 */
#include "game/boards/tyuubouCHANGECOLOR.h"

#include "engine/runtime/engine.h"
#include "engine/scene/scene_object.h"
#include "game/sound/SoundCalls.h"

namespace bm::game {

Color tyuubouCHANGECOLOR::palette(int step) {
    static constexpr std::array<std::array<int, 3>, kSteps> rgb{
        {{255, 255, 255}, {61, 127, 149}, {127, 38, 37}, {34, 86, 25}, {244, 170, 69}, {2, 1, 1}}};
    // step must be 0 to 5, as it indexes the table directly.
    const auto& c = rgb[static_cast<std::size_t>(step)];
    auto ch = [](int v) { return static_cast<double>(static_cast<float>(v) / 255.0f); };
    return Color{ch(c[0]), ch(c[1]), ch(c[2]), 1.0};
}

bool tyuubouCHANGECOLOR::sameColor(const Color& a, const Color& b) {
    double dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b, da = a.a - b.a;
    // One 8-bit step in a single channel is 1/255, about 1.5e-5 squared, far above this bound, so
    // neighbouring shades still differ.
    return dr * dr + dg * dg + db * db + da * da < 9.99999944e-11;
}

void tyuubouCHANGECOLOR::start() { object().setColor(palette(0)); }

void tyuubouCHANGECOLOR::OnClick() {
    sound::effect(engine(), 3);
    Color now = object().image ? object().image->color : palette(0);
    // Stays 0 if no step from 0 to 4 matches, so step 5 wraps to white and a colour outside the
    // palette restarts there; step 2 gives 3.
    int next = 0;
    for (int s = 0; s + 1 < kSteps; ++s)
        if (sameColor(now, palette(s))) {
            next = s + 1;
            break;
        }
    object().setColor(palette(next));
}

void tyuubouCHANGECOLOR::bind(ClassBuilder<tyuubouCHANGECOLOR>& b) {
    b.op<&tyuubouCHANGECOLOR::OnClick>();
}

} // namespace bm::game
