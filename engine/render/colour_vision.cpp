/*
 * Turns an sRGB colour into what a colour-blind viewer sees: each channel is made linear, the
 * three are mixed by the matrix of the chosen deficiency, and the result is clamped and encoded
 * again.
 */
#include "engine/render/colour_vision.h"

#include <algorithm>
#include <cmath>

namespace bm {

namespace {
// Machado, Oliveira and Fernandes (2009), severity 1, on linear RGB.
constexpr double kProtan[3][3] = {{0.152286, 1.052583, -0.204868},
                                  {0.114503, 0.786281, 0.099216},
                                  {-0.003882, -0.048116, 1.051998}};
constexpr double kDeutan[3][3] = {{0.367322, 0.860646, -0.227968},
                                  {0.280085, 0.672501, 0.047413},
                                  {-0.011820, 0.042940, 0.968881}};
constexpr double kTritan[3][3] = {{1.255528, -0.076749, -0.178779},
                                  {-0.078411, 0.930809, 0.147602},
                                  {0.004733, 0.691367, 0.303900}};

double toLinear(double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); }
double toSrgb(double v) {
    // The matrices have negative entries, so a mix can leave 0 to 1: pure red under kProtan gives
    // a blue of -0.003882, which becomes 0 here.
    v = std::clamp(v, 0.0, 1.0);
    return v <= 0.0031308 ? v * 12.92 : 1.055 * std::pow(v, 1 / 2.4) - 0.055;
}
} // namespace

// The match is exact and case-sensitive; other names, the empty one too, give nullopt.
std::optional<ColourVision> colourVisionNamed(std::string_view name) {
    if (name == "protan") return ColourVision::Protan;
    if (name == "deutan") return ColourVision::Deutan;
    if (name == "tritan") return ColourVision::Tritan;
    return std::nullopt;
}

Color seenWith(ColourVision cvd, const Color& c) {
    const auto& m = cvd == ColourVision::Protan   ? kProtan
                    : cvd == ColourVision::Deutan ? kDeutan
                                                  : kTritan;
    double in[3] = {toLinear(c.r), toLinear(c.g), toLinear(c.b)};
    double out[3];
    // Each matrix row sums to 1 within rounding, so greys and white come out unchanged.
    for (int i = 0; i < 3; ++i) out[i] = m[i][0] * in[0] + m[i][1] * in[1] + m[i][2] * in[2];
    return Color{toSrgb(out[0]), toSrgb(out[1]), toSrgb(out[2]), c.a};
}

} // namespace bm
