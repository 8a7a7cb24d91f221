#pragma once
// The components a scene object can carry. Positions are centre offsets from the parent's
// centre in reference units (the screen is 1000 x 1500), y pointing up.
#include "engine/core/json.h"

#include <cstdint>
#include <string>
#include <vector>

namespace bm {

class SceneObject;
class Behaviour;
struct OpInfo;

struct Color {
    double r = 1, g = 1, b = 1, a = 1;
    bool operator==(const Color&) const = default;
};

struct RectComp {
    double x = 0, y = 0, w = 0, h = 0;
};

struct Picture;

struct ImageComp {
    std::string picture;
    Color color;
    bool taps = false; // takes taps (a button face or an input guard)
    // The picture found under that name, kept for as long as the library that found it is
    // unchanged (`pictureFrom` is the library's generation; 0: not looked up yet).
    const Picture* resolved = nullptr;
    std::uint64_t pictureFrom = 0;
};

struct TextComp {
    std::string text;
    double size = 40;
    Color color{0, 0, 0, 1};
    std::string align = "center"; // left, center, right
};

struct InputComp {
    std::string text;
    std::string placeholder;
};

enum class CanvasMode { Camera, Overlay };

struct CanvasComp {
    CanvasMode mode = CanvasMode::Camera;
    int order = 0;
};

// The argument a bound operation is called with.
struct OpArg {
    enum class Kind { None, Int, String } kind = Kind::None;
    int i = 0;
    std::string s;
    static OpArg none() { return {}; }
    static OpArg ofInt(int v) { return {Kind::Int, v, {}}; }
    static OpArg ofString(std::string v) { return {Kind::String, 0, std::move(v)}; }
    bool operator==(const OpArg&) const = default;
};

// One operation a button, animation event or delayed step runs: a behaviour's registered
// operation, or (behaviour null) a built-in operation of the target object.
struct Binding {
    SceneObject* target = nullptr;
    Behaviour* behaviour = nullptr;
    const OpInfo* op = nullptr;
    std::string opName;
    OpArg arg;
};

struct ButtonComp {
    std::vector<Binding> bindings;
    bool interactable = true;
};

struct SoundComp {
    std::string channel; // the name the audio back end knows this source by
    std::string clip;    // the source's own clip
    double volume = 1;
    bool loop = false;
    bool playOnShow = false; // plays while visible, stops when hidden
};

} // namespace bm
