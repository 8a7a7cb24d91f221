#pragma once
// A small animator: named states of keyframes on opacity, position, picture and shown
// state of objects under the animator, and events that call operations at given times.
#include "engine/core/json.h"
#include "engine/scene/components.h"

#include <string>
#include <vector>

namespace bm {

class SceneObject;
class Engine;

enum class AnimProp { Opacity, X, Y, Picture, Shown, Alpha };

struct AnimKey {
    double t = 0;
    double number = 0;
    std::string picture;
};

struct AnimTrack {
    SceneObject* target = nullptr;
    AnimProp prop = AnimProp::Opacity;
    std::vector<AnimKey> keys;
};

struct AnimEvent {
    double t = 0;
    Binding binding;
};

struct AnimState {
    std::string name;
    double length = 0;
    bool loop = false;
    std::vector<AnimTrack> tracks;
    std::vector<AnimEvent> events;
};

class Animator {
public:
    std::vector<AnimState> states;
    std::string defaultState; // played when the object first becomes visible

    // Starts a state from its beginning; an unknown name changes nothing.
    bool play(const std::string& state);
    void stop() { current_ = -1; }
    bool playing() const { return current_ >= 0; }
    std::string currentState() const;
    double time() const { return time_; }
    // Advances the playing state; runs events whose time was passed.
    void advance(Engine& engine, double dt);

private:
    void apply(double t);
    int current_ = -1;
    double time_ = 0;
    bool firstFrame_ = false;
};

} // namespace bm
