#pragma once
// Delayed steps and timed routines on the game clock. Entries due at the same time run in
// the order they were scheduled; an entry runs in the first frame at or after its time.
#include "engine/scene/behaviour.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace bm {

class SceneObject;

class Scheduler {
public:
    struct Entry {
        double due = 0;
        std::uint64_t seq = 0;
        Behaviour* owner = nullptr;
        std::string op;      // a delayed step, or
        RoutineStep routine; // the next step of a routine
        bool cancelled = false;
    };

    void schedule(double due, Behaviour* owner, std::string op);
    void scheduleRoutine(double due, Behaviour* owner, RoutineStep step);
    // Runs the entries due at `now` that were scheduled before this call, in order.
    // Entries cancelled while the batch runs are skipped.
    void runDue(double now, const std::function<void(Entry&)>& run);
    // Routines end when their object is hidden; destroyed owners lose everything.
    void cancelRoutinesUnder(const SceneObject* root);
    void cancelOwner(const Behaviour* owner);
    bool empty() const { return entries_.empty(); }
    std::size_t size() const { return entries_.size(); }
    double nextDue() const;
    void clear() { entries_.clear(); }

private:
    std::vector<Entry> entries_; // kept sorted by (due, seq)
    std::vector<Entry> batch_;   // the entries now running
    std::uint64_t nextSeq_ = 0;
    void insert(Entry e);
};

} // namespace bm
