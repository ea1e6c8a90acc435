/*
 * Turns a co_await operand into a wait record on the promise and suspends; the runtime reads that
 * record in its later passes to decide when to resume.
 */
#include "engine/Routine.h"

#include "engine/Time.h"

namespace engine {

using P = Routine::promise_type;

namespace {
WaitState Begin(WaitKind kind) {
    WaitState w;
    w.kind = kind;
    // WaitSatisfied compares this with the current frame, so a wait of zero seconds still lasts
    // until the next frame.
    w.frame = Time::FrameCount();
    return w;
}
}  // namespace

P::Suspend P::await_transform(NextFrame) {
    wait = Begin(WaitKind::NextFrame);
    return {};
}

P::Suspend P::await_transform(WaitForEndOfFrame) {
    wait = Begin(WaitKind::EndOfFrame);
    return {};
}

P::Suspend P::await_transform(WaitForSeconds w) {
    wait = Begin(WaitKind::Seconds);
    wait.target = Time::ScaledTime() + w.seconds;
    return {};
}

P::Suspend P::await_transform(WaitForSecondsRealtime w) {
    wait = Begin(WaitKind::Realtime);
    wait.target = Time::UnscaledTime() + w.seconds;
    return {};
}

P::Suspend P::await_transform(WaitUntil&& w) {
    wait = Begin(WaitKind::Until);
    wait.predicate = std::move(w.predicate);
    return {};
}

P::Suspend P::await_transform(WaitWhile&& w) {
    wait = Begin(WaitKind::While);
    wait.predicate = std::move(w.predicate);
    return {};
}

P::Suspend P::await_transform(RoutineHandle other) {
    wait = Begin(WaitKind::Other);
    wait.other = other;
    return {};
}

P::Suspend P::await_transform(Routine&& nested) {
    wait = Begin(WaitKind::Child);
    // The promise takes the handle over, so the end of `nested` does not destroy the coroutine;
    // AdvanceEntry then moves it onto the routine's stack.
    child = nested.Release();
    return {};
}

}  // namespace engine
