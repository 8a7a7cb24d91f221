/*
 * Holds delayed steps and routine steps in one list sorted by due time, then by scheduling order.
 * Due entries move into a separate batch before the first of them runs, so a running step can
 * schedule or cancel without disturbing the loop. Cancelling therefore has to cover both lists.
 */
#include "engine/runtime/scheduler.h"

#include "engine/scene/scene_object.h"

#include <algorithm>

namespace bm {

namespace {
// Ten frames of 0.1 sum to 0.9999999999999999, so without this margin a step due at 1.0 would wait
// one more frame.
constexpr double kEpsilon = 1e-9; // frame times summed in floating point
bool before(const Scheduler::Entry& a, const Scheduler::Entry& b) {
    if (a.due != b.due) return a.due < b.due;
    return a.seq < b.seq;
}
} // namespace

void Scheduler::insert(Entry e) {
    e.seq = nextSeq_++;
    // The new seq is the highest so far, so the entry lands behind those with the same due time.
    auto it = std::upper_bound(entries_.begin(), entries_.end(), e, before);
    entries_.insert(it, std::move(e));
}

void Scheduler::schedule(double due, Behaviour* owner, std::string op) {
    Entry e;
    e.due = due;
    e.owner = owner;
    e.op = std::move(op);
    insert(std::move(e));
}

void Scheduler::scheduleRoutine(double due, Behaviour* owner, RoutineStep step) {
    Entry e;
    e.due = due;
    e.owner = owner;
    e.routine = std::move(step);
    insert(std::move(e));
}

void Scheduler::runDue(double now, const std::function<void(Entry&)>& run) {
    std::size_t n = 0;
    while (n < entries_.size() && entries_[n].due <= now + kEpsilon) ++n;
    if (n == 0) return;
    batch_.assign(std::make_move_iterator(entries_.begin()),
                  std::make_move_iterator(entries_.begin() + static_cast<std::ptrdiff_t>(n)));
    entries_.erase(entries_.begin(), entries_.begin() + static_cast<std::ptrdiff_t>(n));
    for (std::size_t i = 0; i < batch_.size(); ++i) {
        if (batch_[i].cancelled) continue;
        Entry e = std::move(batch_[i]);
        // From here a cancel reaches only this emptied slot; the entry being run is the local one.
        batch_[i].cancelled = true;
        run(e);
    }
    batch_.clear();
}

void Scheduler::cancelRoutinesUnder(const SceneObject* root) {
    auto under = [root](const Entry& e) {
        return e.routine && e.owner && e.owner->object().isDescendantOf(root);
    };
    // Delayed steps hold no routine, so they stay scheduled.
    std::erase_if(entries_, under);
    for (auto& e : batch_)
        if (under(e)) e.cancelled = true;
}

void Scheduler::cancelOwner(const Behaviour* owner) {
    std::erase_if(entries_, [owner](const Entry& e) { return e.owner == owner; });
    for (auto& e : batch_)
        if (e.owner == owner) e.cancelled = true;
}

double Scheduler::nextDue() const { return entries_.empty() ? -1 : entries_.front().due; }

} // namespace bm
