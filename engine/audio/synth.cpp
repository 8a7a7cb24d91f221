/*
 * Turns JSON sound recipes into mono samples in two steps: readClipRecipes() checks the recipes
 * and fills in defaults, then renderClip() computes the samples of one recipe without checking it
 * again. synthesizeClips() chains the two for a whole set. Reading stops at the first fault, so a
 * caller gets the full set or one error that names the place.
 */
#include "engine/audio/synth.h"

#include <cmath>
#include <cstdint>

namespace bm {

namespace {
constexpr double kPi = 3.14159265358979323846;

// Stored as an int in ClipRecipe::wave, whose own default of 0 means Sine, while the reader falls
// back to Square. Reordering the values changes what stored numbers mean.
enum class Wave { Sine, Square, Triangle, Saw, Noise };

std::optional<Wave> waveOf(const std::string& s) {
    if (s == "sine") return Wave::Sine;
    if (s == "square") return Wave::Square;
    if (s == "triangle") return Wave::Triangle;
    if (s == "saw") return Wave::Saw;
    if (s == "noise") return Wave::Noise;
    return std::nullopt;
}

double sample(Wave w, double phase, std::uint32_t& noise) {
    // For the pitched waves one unit of phase is one cycle and just the fraction counts: at 2.75,
    // p is 0.75, where Triangle gives 0, Square -1 and Saw 0.5.
    double p = phase - std::floor(phase);
    switch (w) {
    case Wave::Sine: return std::sin(2 * kPi * p);
    case Wave::Square: return p < 0.5 ? 1.0 : -1.0;
    case Wave::Triangle: return p < 0.5 ? 4 * p - 1 : 3 - 4 * p;
    case Wave::Saw: return 2 * p - 1;
    case Wave::Noise:
        // Unsigned arithmetic wraps at 32 bits by definition. The top 24 bits divided by 2^23 run
        // from 0 to just under 2, so the result lies in [-1, 1).
        noise = noise * 1664525u + 1013904223u;
        return static_cast<double>(noise >> 8) / static_cast<double>(1u << 23) - 1.0;
    }
    return 0;
}
} // namespace

Expected<std::map<std::string, ClipRecipe>> readClipRecipes(const json& recipes,
                                                            const std::string& where) {
    std::map<std::string, ClipRecipe> out;
    if (!recipes.is_object()) return Error{where + ": expected an object"};
    int rate = 22050;
    if (recipes.contains("sampleRate")) {
        auto r = asInt(recipes["sampleRate"]);
        if (!r || *r < 4000 || *r > 96000)
            return Error{where + ": sampleRate: expected an integer from 4000 to 96000"};
        rate = *r;
    }
    if (!recipes.contains("clips") || !recipes["clips"].is_object())
        return Error{where + ": clips: expected an object"};
    for (auto& [name, r] : recipes["clips"].items()) {
        std::string at = where + ": clip '" + name + "'";
        if (!r.is_object()) return Error{at + ": expected an object"};
        ClipRecipe recipe;
        recipe.name = name;
        recipe.sampleRate = rate;
        Wave wave = Wave::Square;
        if (r.contains("wave")) {
            auto s = asString(r["wave"]);
            auto w = s ? waveOf(*s) : std::nullopt;
            if (!w) return Error{at + ": wave: expected sine, square, triangle, saw or noise"};
            wave = *w;
        }
        recipe.wave = static_cast<int>(wave);
        if (r.contains("volume")) {
            auto v = asNumber(r["volume"]);
            if (!v || *v < 0 || *v > 1)
                return Error{at + ": volume: expected a number from 0 to 1"};
            recipe.volume = *v;
        }
        if (!r.contains("notes") || !r["notes"].is_array() || r["notes"].empty())
            return Error{at + ": notes: expected a non-empty list"};
        for (std::size_t i = 0; i < r["notes"].size(); ++i) {
            const json& n = r["notes"][i];
            std::string nat = at + ": notes[" + std::to_string(i) + "]";
            if (!n.is_array() || (n.size() != 2 && n.size() != 3))
                return Error{nat + ": expected [freq, seconds] or [from, to, seconds]"};
            std::vector<double> v;
            for (auto& x : n) {
                auto d = asNumber(x);
                if (!d || *d < 0) return Error{nat + ": expected non-negative numbers"};
                v.push_back(*d);
            }
            // The length comes last in both forms: [440, 0.5] holds 440 for half a second, [400,
            // 800, 0.2] slides from 400 to 800.
            double f0 = v[0], f1 = n.size() == 3 ? v[1] : v[0], secs = v.back();
            if (secs <= 0 || secs > 10)
                return Error{nat + ": length must be above 0 and at most 10 s"};
            recipe.notes.push_back({f0, f1, secs});
        }
        out.emplace(name, std::move(recipe));
    }
    return out;
}

AudioClip renderClip(const ClipRecipe& recipe) {
    AudioClip clip;
    clip.name = recipe.name;
    const int rate = recipe.sampleRate;
    clip.sampleRate = rate;
    const auto wave = static_cast<Wave>(recipe.wave);
    double phase = 0;
    // The seed depends on nothing but the name's length, so rendering a recipe again gives the
    // same noise.
    std::uint32_t noise = 22222u + static_cast<std::uint32_t>(recipe.name.size());
    for (const ClipRecipe::Note& note : recipe.notes) {
        auto count = static_cast<std::size_t>(note.seconds * rate);
        // The fade lasts a 200th of a second but at most a quarter of the note, so the two ramps
        // can't overlap: 0.1 s at 22050 gives 2205 samples and a fade of 110. Without it, notes
        // could start and stop with a click.
        std::size_t fade = std::min<std::size_t>(count / 4, static_cast<std::size_t>(rate / 200));
        for (std::size_t k = 0; k < count; ++k) {
            double t = static_cast<double>(k) / static_cast<double>(count);
            double f = note.from + (note.to - note.from) * t;
            double env = 1.0;
            if (fade > 0 && k < fade) env = static_cast<double>(k) / static_cast<double>(fade);
            if (fade > 0 && count - k <= fade)
                env = static_cast<double>(count - k) / static_cast<double>(fade);
            // A frequency of 0 is a rest: it still adds its samples, all silent, and leaves phase
            // where it was.
            double s = f > 0 ? sample(wave, phase, noise) : 0.0;
            clip.samples.push_back(static_cast<float>(s * env * recipe.volume));
            // Summing f / rate sample by sample keeps the wave continuous through slides and from
            // one note to the next.
            phase += f / rate;
        }
    }
    return clip;
}

Expected<std::map<std::string, AudioClip>> synthesizeClips(const json& recipes,
                                                           const std::string& where) {
    auto read = readClipRecipes(recipes, where);
    if (!read) return read.error();
    std::map<std::string, AudioClip> out;
    for (auto& [name, recipe] : *read) out.emplace(name, renderClip(recipe));
    return out;
}

} // namespace bm
