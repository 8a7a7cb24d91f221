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

// Reads {"sampleRate": n, "clips": {"name": {"wave": "square", "volume": 0.5,
// "notes": [[freq, seconds], [freqFrom, freqTo, seconds], [0, seconds] (a rest)]}}}.
Expected<std::map<std::string, AudioClip>> synthesizeClips(const json& recipes,
                                                           const std::string& where);

} // namespace bm
