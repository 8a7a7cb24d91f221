#pragma once
// Sound clips made at load from small recipes: a sequence of notes, each a waveform with a
// pitch (optionally sliding), a length and a short fade in and out.
#include "engine/core/expected.h"
#include "engine/core/json.h"

#include <map>
#include <string>
#include <vector>

namespace bm {

struct AudioClip {
    std::string name;
    int sampleRate = 22050;
    std::vector<float> samples; // mono, -1 to 1
    double seconds() const { return static_cast<double>(samples.size()) / sampleRate; }
};

// A clip's recipe as read and checked; its samples are made when it is first played.
struct ClipRecipe {
    std::string name;
    int sampleRate = 22050;
    int wave = 0;
    double volume = 0.4;
    struct Note {
        double from, to, seconds;
    };
    std::vector<Note> notes;
};

// Reads {"sampleRate": n, "clips": {"name": {"wave": "square", "volume": 0.5,
// "notes": [[freq, seconds], [freqFrom, freqTo, seconds], [0, seconds] (a rest)]}}}.
Expected<std::map<std::string, ClipRecipe>> readClipRecipes(const json& recipes,
                                                            const std::string& where);
AudioClip renderClip(const ClipRecipe& recipe);
// Both at once, for every clip.
Expected<std::map<std::string, AudioClip>> synthesizeClips(const json& recipes,
                                                           const std::string& where);

} // namespace bm
