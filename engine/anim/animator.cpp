/*
 * Plays one named state at a time: play() picks it and poses the targets at time 0, then each
 * advance() runs the events that came due, moves the clock and writes the tracks through apply().
 * current_ is an index into states, with -1 for nothing playing, so reordering or shrinking states
 * during play breaks it.
 */
#include "engine/anim/animator.h"

#include "engine/runtime/engine.h"
#include "engine/scene/scene_object.h"

namespace bm {

namespace {
constexpr double kEpsilon = 1e-9; // frame times summed in floating point
} // namespace

bool Animator::play(const std::string& state) {
    for (std::size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == state) {
            current_ = static_cast<int>(i);
            time_ = 0;
            firstFrame_ = true;
            apply(0);
            return true;
        }
    }
    return false;
}

std::string Animator::currentState() const {
    return current_ >= 0 ? states[static_cast<std::size_t>(current_)].name : "";
}

void Animator::apply(double t) {
    if (current_ < 0) return;
    for (auto& tr : states[static_cast<std::size_t>(current_)].tracks) {
        if (!tr.target || tr.keys.empty()) continue;
        // The last key at or before t, and the next one.
        std::size_t k = 0;
        while (k + 1 < tr.keys.size() && tr.keys[k + 1].t <= t + kEpsilon) ++k;
        // Key times must ascend. With keys 0 at t=0 and 10 at t=2, t=0.5 gives f=0.25 and v=2.5;
        // before the first key or past the last one, that key's number holds.
        const AnimKey& a = tr.keys[k];
        double v = a.number;
        if (k + 1 < tr.keys.size() && t > a.t) {
            const AnimKey& b = tr.keys[k + 1];
            double f = (t - a.t) / (b.t - a.t);
            v = a.number + (b.number - a.number) * f;
        }
        SceneObject& o = *tr.target;
        switch (tr.prop) {
        case AnimProp::Opacity: o.setOpacity(v); break;
        case AnimProp::X: o.setLocalPosition(v, o.rect().y); break;
        case AnimProp::Y: o.setLocalPosition(o.rect().x, v); break;
        // Pictures and the shown flag can't be blended, so they step from key to key.
        case AnimProp::Picture: o.setPicture(a.picture); break;
        case AnimProp::Shown: o.setShown(a.number != 0); break;
        case AnimProp::Alpha:
            if (o.image) {
                Color c = o.image->color;
                c.a = v;
                o.setColor(c);
            }
            break;
        }
    }
}

void Animator::advance(Engine& engine, double dt) {
    if (current_ < 0) return;
    int state = current_;
    const AnimState& s = states[static_cast<std::size_t>(state)];
    double from = time_;
    double to = time_ + dt;
    bool first = firstFrame_;
    firstFrame_ = false;
    // Events in (from, to]; an event at 0 fires on the first frame.
    for (auto& e : s.events) {
        bool due = (e.t > from + kEpsilon && e.t <= to + kEpsilon) ||
                   (first && e.t <= kEpsilon && from == 0);
        if (due) {
            engine.runBinding(e.binding);
            // Going on would overwrite the new state's time and pose with values worked out for
            // the old one.
            if (current_ != state) return; // an event started another state
        }
    }
    if (s.loop && s.length > 0) {
        while (to >= s.length) to -= s.length;
    } else if (to >= s.length - kEpsilon) {
        // Landing exactly on the length shows the final pose even when dt overshoots it;
        // afterwards currentState() is empty.
        time_ = s.length;
        apply(s.length);
        current_ = -1;
        return;
    }
    time_ = to;
    apply(time_);
}

} // namespace bm
