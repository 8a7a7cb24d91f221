// Colours as a colour-blind viewer sees them: the confused pairs come together, the others
// stay apart, greys stay grey.
#include "engine/render/colour_vision.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace bm;

namespace {
// Alpha is left out: only how far apart the two colours look counts.
double distance(const Color& a, const Color& b) {
    return std::sqrt((a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) +
                     (a.b - b.b) * (a.b - b.b));
}
} // namespace

TEST(ColourVision, ConfusedPairsComeTogetherAndGreysStay) {
    const Color red{0.85, 0.2, 0.2, 1}, green{0.3, 0.6, 0.2, 1}, blue{0.2, 0.3, 0.9, 1},
        purple{0.5, 0.25, 0.9, 1};
    struct Case {
        const char* name;
        Color a, b;
        bool confused; // the pair's distance shrinks to under half
    };
    // Red and green start sqrt(0.55 * 0.55 + 0.4 * 0.4), about 0.68, apart. A deutan or protan
    // viewer must see them less than 0.34 apart, a tritan viewer at least that far.
    const Case cases[] = {
        {"deutan", red, green, true},   {"protan", red, green, true},
        {"tritan", red, green, false},  {"deutan", blue, purple, true},
        {"protan", blue, purple, true}, {"deutan", red, blue, false},
    };
    for (const Case& c : cases) {
        auto cvd = colourVisionNamed(c.name);
        ASSERT_TRUE(cvd) << c.name;
        double before = distance(c.a, c.b),
               after = distance(seenWith(*cvd, c.a), seenWith(*cvd, c.b));
        // Both sides are truth values, so a pair that should stay apart fails if it shrinks below
        // half, just as a confused pair fails if it does not.
        EXPECT_EQ(after < before / 2, c.confused) << c.name << ": " << before << " -> " << after;
    }
    for (const char* name : {"protan", "deutan", "tritan"}) {
        // The alpha differs from the grey's 0.5, so that an alpha mixed in with the channels would
        // show.
        Color grey = seenWith(*colourVisionNamed(name), Color{0.5, 0.5, 0.5, 0.7});
        EXPECT_NEAR(grey.r, 0.5, 0.01) << name;
        EXPECT_NEAR(grey.g, 0.5, 0.01) << name;
        EXPECT_NEAR(grey.b, 0.5, 0.01) << name;
        EXPECT_DOUBLE_EQ(grey.a, 0.7);
    }
    EXPECT_FALSE(colourVisionNamed("mono"));
}
