/*
 * Plays child tweens and callbacks from a timeline of entries sorted by start time. The editing
 * methods nest a child in the manager, turn its delay into an offset and stretch the duration;
 * they work only until the sequence starts or is killed. While playing, ApplyAt compares the
 * previous timeline position with the new one and moves each child whose span was touched. The
 * Sequence handle looks up its core on each call and passes the edit on.
 */
#include "engine/TweenSequence.h"

#include <algorithm>
#include <limits>

#include "engine/Log.h"
#include "engine/TweenManager.h"

namespace engine {

namespace {
// Lies before any start time, so an entry at time 0 counts as crossed on the first step. AFTER_END
// does the same for a backward pass.
constexpr double BEFORE_START = -std::numeric_limits<double>::infinity();
constexpr double AFTER_END = std::numeric_limits<double>::infinity();
}  // namespace

double SequenceCore::Entry::Length() const {
    return child ? child->FullDuration() : 0.0;
}

void SequenceCore::CollectChildren(std::vector<TweenCore*>& out) const {
    for (const Entry& e : entries)
        if (e.child) out.push_back(e.child);
}

// A null child checks the sequence alone, which is what intervals and callbacks need.
bool SequenceCore::CanEdit(const TweenCore* child) const {
    if (IsKilled() || IsStarted()) {
        Log::Warning("Tween sequence: cannot add to a sequence that has started or was killed");
        return false;
    }
    if (!child) return true;
    if (child == this || child->IsKilled() || child->IsStarted() || child->IsNested()) {
        Log::Warning("Tween sequence: only a fresh, unstarted tween can be added");
        return false;
    }
    return true;
}

// Entries with the same start keep the order in which they were added, because upper_bound inserts
// after its equals. ApplyAt depends on this sorting.
void SequenceCore::Place(Entry e) {
    auto at =
        std::upper_bound(entries.begin(), entries.end(), e.start, [](double s, const Entry& x) { return s < x.start; });
    entries.insert(at, std::move(e));
}

bool SequenceCore::Insert(double at, TweenCore* child) {
    if (!CanEdit(child) || !child) return false;
    if (child->IsInfinite()) {
        // An endless tween would never let the sequence end.
        Log::Warning("Tween sequence: an endlessly looping tween plays once inside a sequence");
        child->loops = 1;
    }
    if (!TweenManager::Get().Nest(child, this)) return false;
    // The tween's own delay becomes its offset on the timeline.
    double start = std::max(0.0, at) + child->delay;
    child->delay = 0;
    Entry e;
    e.start = start;
    e.child = child;
    duration = static_cast<float>(std::max<double>(duration, start + e.Length()));
    Place(std::move(e));
    return true;
}

bool SequenceCore::InsertAndMark(double at, TweenCore* child) {
    if (!Insert(at, child)) return false;
    // Keeps the requested time, without the child's delay, and only when the insert succeeded.
    lastStart = at;
    return true;
}

void SequenceCore::Shift(double by) {
    for (Entry& e : entries)
        e.start += by;
    duration = static_cast<float>(duration + by);
    lastStart += by;
}

bool SequenceCore::Prepend(TweenCore* child) {
    if (!CanEdit(child) || !child) return false;
    // Measured before Insert, which clears the delay and cuts an endless child to one loop. For
    // that child a single loop's duration is used here too.
    double len = child->delay + (child->IsInfinite() ? child->duration : child->FullDuration());
    // Room is made first and taken back if Insert refuses. With a length of 2, an entry at 0 moves
    // to 2 and a 3 s sequence becomes 5 s.
    Shift(len);
    if (!Insert(0, child)) {
        Shift(-len);
        return false;
    }
    lastStart = 0;
    return true;
}

void SequenceCore::AppendInterval(float seconds) {
    if (!CanEdit(nullptr) || seconds <= 0) return;
    // The gap counts as the latest item, starting at the old end. It needs no entry, only a longer
    // duration.
    lastStart = duration;
    duration += seconds;
}

void SequenceCore::PrependInterval(float seconds) {
    if (!CanEdit(nullptr) || seconds <= 0) return;
    Shift(seconds);
}

void SequenceCore::InsertCallback(double at, std::function<void()> fn) {
    if (!CanEdit(nullptr)) return;
    Entry e;
    e.start = std::max(0.0, at);
    e.callback = std::move(fn);
    // A callback placed past the end extends the sequence, so playback reaches it.
    duration = static_cast<float>(std::max<double>(duration, e.start));
    Place(std::move(e));
}

void SequenceCore::RewindChildren() {
    // Last to first, so a target shared by several children ends on the first one's start.
    for (size_t i = entries.size(); i-- > 0;)
        if (entries[i].child && entries[i].child->IsStarted()) entries[i].child->Rewind();
}

void SequenceCore::Rewind() {
    // Tells an ApplyAt that is still running, for instance when a callback asked for the rewind,
    // to stop.
    ++gotoSerial;
    RewindChildren();
    // No loop has been applied yet, so the next ApplyAt starts its position afresh without
    // rewinding the children again.
    lastLoop = -1;
    lastTime = BEFORE_START;
    // The children hold the values; the sequence itself only resets its clock.
    elapsed = 0;
    delayElapsed = 0;
    completedLoops = 0;
    complete = false;
}

void SequenceCore::ApplyAt(int loop, double pos) {
    const uint32_t serial = gotoSerial;
    const bool backwards = Backwards(loop);
    // On a backward loop the timeline is read from its end: with a duration of 4, position 1
    // becomes 3.
    const double p = backwards ? duration - pos : pos;
    if (loop != lastLoop) {
        if (!backwards) {
            // A restarting loop sets every child back before playing them again.
            if (lastLoop >= 0 && loopType != LoopType::Yoyo) RewindChildren();
            lastTime = BEFORE_START;
        } else {
            lastTime = AFTER_END;
        }
        lastLoop = loop;
    }
    const double q = lastTime;
    // Stored before any child or callback runs, so a call back into this sequence sees the new
    // position.
    lastTime = p;
    // Children and callbacks may kill or rewind this sequence, and the remaining entries must then
    // be left alone.
    auto stale = [&] { return IsKilled() || serial != gotoSerial; };
    if (!backwards) {
        for (size_t i = 0; i < entries.size(); ++i) {
            Entry& e = entries[i];
            const double len = e.Length();
            if (e.child) {
                // Moves a child if the step touched its span, with the clamp landing it on its end
                // if the step went past. For start 1 and length 2, a step from 0.9 to 3.5 sends it
                // to 2; later steps leave it there.
                if (q < e.start + len && p >= e.start) e.child->Goto(std::clamp(p - e.start, 0.0, len), silentGoto);
            } else if (q < e.start && p >= e.start && !silentGoto) {
                Fire(e.callback, "sequence callback");
            }
            if (stale()) return;
        }
    } else {
        // Runs last to first so that, when children share a target, the earliest one writes last.
        // Callbacks do not fire on the way back.
        for (size_t i = entries.size(); i-- > 0;) {
            Entry& e = entries[i];
            const double len = e.Length();
            if (e.child && q > e.start && p <= e.start + len)
                e.child->Goto(std::clamp(p - e.start, 0.0, len), silentGoto);
            if (stale()) return;
        }
    }
}

// ---- handle ----

SequenceCore* Sequence::Seq() const {
    TweenCore* c = Core();
    return c && c->IsSequence() ? static_cast<SequenceCore*>(c) : nullptr;
}

// Like the other edits below, this does nothing on a handle without a live sequence and still
// returns the handle, so a chain of calls can go on.
Sequence& Sequence::Append(Tween t) {
    if (auto* s = Seq()) s->Append(t.Core());
    return *this;
}

Sequence& Sequence::Join(Tween t) {
    if (auto* s = Seq()) s->Join(t.Core());
    return *this;
}

// A stale tween handle can pass a null core here, which the core's Insert refuses.
Sequence& Sequence::Insert(float at, Tween t) {
    if (auto* s = Seq()) s->Insert(at, t.Core());
    return *this;
}

Sequence& Sequence::Prepend(Tween t) {
    if (auto* s = Seq()) s->Prepend(t.Core());
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (auto* s = Seq()) s->AppendInterval(seconds);
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    if (auto* s = Seq()) s->PrependInterval(seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
    if (auto* s = Seq()) s->AppendCallback(std::move(fn));
    return *this;
}

Sequence& Sequence::InsertCallback(float at, std::function<void()> fn) {
    if (auto* s = Seq()) s->InsertCallback(at, std::move(fn));
    return *this;
}

}  // namespace engine
