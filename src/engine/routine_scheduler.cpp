/*
 * Keeps the started routines in a list and resumes those whose wait is over. Start runs a routine
 * at once up to its first suspension, and later steps come from ResumeReady. Stopping, finishing
 * or losing the owner only marks an entry dead; DestroyStopped frees it once the resume depth is
 * back to 0.
 */
#include "engine/routine_scheduler.h"

#include <algorithm>
#include <limits>

#include "engine/component.h"
#include "engine/game_object.h"

namespace engine {

namespace {
// Clock rounding allowance in seconds: a wait until 2.0 is over at 1.9999995.
constexpr double kEpsilon = 1e-6;

bool Ready(const RoutineWait& w, const Time& time) {
    switch (w.kind) {
        case RoutineWait::Kind::None:
        case RoutineWait::Kind::NextFrame:
            // Strictly later, so a wait set in frame 10 ends in frame 11 at the earliest, even a
            // wait of 0 seconds.
            return time.frameCount > w.frame;
        case RoutineWait::Kind::GameTime:
            return time.frameCount > w.frame && time.time + kEpsilon >= w.until;
        case RoutineWait::Kind::RealTime:
            return time.frameCount > w.frame && time.realtime + kEpsilon >= w.until;
        case RoutineWait::Kind::Until:
            // There is no frame check here, and an empty condition counts as met.
            return !w.ready || w.ready();
    }
    return false;
}
}  // namespace

void RoutineScheduler::Start(Component& owner, Routine routine, std::string name, bool is_invoke) {
    if (!routine.valid()) return;
    // Set before the first resume, because the first wait reads its clock through it.
    routine.handle().promise().engine = &engine_;
    auto entry = std::make_unique<Entry>(
        Entry{&owner, owner.LifeToken(), std::move(name), std::move(routine), is_invoke});
    // Entries live on the heap, so this reference survives the list growing when the routine
    // starts others.
    Entry& ref = *entry;
    entries_.push_back(std::move(entry));
    Resume(ref);
}

void RoutineScheduler::Resume(Entry& entry) {
    entry.routine.handle().promise().wait = {};
    // A count, not a flag: a routine that starts another takes it to 2, and the inner return must
    // not allow frames to be destroyed.
    ++depth_;
    entry.routine.handle().resume();
    --depth_;
    if (entry.routine.done()) entry.dead = true;
}

void RoutineScheduler::Stop(const Component& owner, const std::string* name, bool invokes) {
    for (auto& e : entries_) {
        if (e->owner != &owner || e->is_invoke != invokes) continue;
        if (name && e->name != *name) continue;
        e->dead = true;
    }
}

bool RoutineScheduler::Has(const Component& owner, const std::string& name, bool invokes) const {
    for (auto& e : entries_)
        if (!e->dead && e->owner == &owner && e->is_invoke == invokes && e->name == name)
            return true;
    return false;
}

double RoutineScheduler::SecondsUntilDue(const Time& time) const {
    double due = std::numeric_limits<double>::infinity();
    for (const auto& e : entries_) {
        // The life token is tested before the raw owner pointer is followed.
        if (e->dead || e->owner_life.expired() || !e->owner->gameObject().activeInHierarchy())
            continue;
        const RoutineWait& w = e->routine.handle().promise().wait;
        switch (w.kind) {
            case RoutineWait::Kind::GameTime:
                // Overdue waits count as 0, not as a negative time.
                due = std::min(due, std::max(0.0, w.until - time.time));
                break;
            case RoutineWait::Kind::RealTime:
                due = std::min(due, std::max(0.0, w.until - time.realtime));
                break;
            default:
                return 0;
        }
    }
    return due;
}

void RoutineScheduler::ResumeReady(const Time& time) {
    // Routines started during the pass wait for the next frame.
    const size_t count = entries_.size();
    for (size_t i = 0; i < count && i < entries_.size(); ++i) {
        Entry& e = *entries_[i];
        if (e.dead) continue;
        if (e.owner_life.expired()) {
            e.dead = true;
            continue;
        }
        // The routine pauses but its deadline stands: a wait until 12 on an object reactivated at
        // 15 ends on the next pass.
        if (!e.owner->gameObject().activeInHierarchy()) continue;
        if (Ready(e.routine.handle().promise().wait, time)) Resume(e);
    }
}

bool RoutineScheduler::DestroyStopped() {
    if (depth_ > 0) return false;
    // Move dead entries out first: destroying a frame may run destructors that touch the list.
    std::vector<std::unique_ptr<Entry>> dead;
    // Stable, because list order is the resume order.
    auto keep =
        std::stable_partition(entries_.begin(), entries_.end(), [](auto& e) { return !e->dead; });
    for (auto it = keep; it != entries_.end(); ++it) dead.push_back(std::move(*it));
    entries_.erase(keep, entries_.end());
    dead.clear();
    return true;
}

void RoutineScheduler::DestroyAll() {
    // A frame's destructors may start another routine; that one goes too.
    while (!entries_.empty()) {
        std::vector<std::unique_ptr<Entry>> all;
        all.swap(entries_);
        all.clear();
    }
}

}  // namespace engine
