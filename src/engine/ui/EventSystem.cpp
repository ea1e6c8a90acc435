/*
 * Queues raw pointer, text and key input and turns it into calls on component interfaces. A press
 * is raycast against the UI, and the result decides whether the rest of that pointer's gesture
 * goes to widgets or to the board handler. Per-pointer state lives from press to release and
 * carries the pressed and dragged objects between events. Text and keys go to the selected object.
 * All of it sits in one static state, and objects are held there through Ref because handlers may
 * destroy them.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <deque>
#include <map>
#include <variant>

#include "engine/Runtime.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiSystems.h"
#include "engine/ui/UiWalk.h"

namespace engine {

namespace {

enum class PointerPhase { Down, Move, Up };
struct PointerInput {
    PointerPhase phase;
    int id;
    Vector2 position;
};
struct TextInputEvent {
    std::string text;
};
struct KeyEvent {
    Key key;
};
using QueuedEvent = std::variant<PointerInput, TextInputEvent, KeyEvent>;

// Exists only while the pointer is down. onBoard is decided at the press and stays fixed, so a
// gesture that began on the board never turns into a UI one. boardDragged stays set once the
// threshold is reached, so dragging out and back to the start is not a click.
struct PointerState {
    PointerEventData data;
    bool onBoard = false;
    bool boardDragged = false;
};

struct State {
    std::deque<QueuedEvent> queue;
    std::map<int, PointerState> pointers;
    Ref<GameObject> selected;
    bool enabled = true;
    float dragThreshold = 10.0f;
    EventSystem::BoardHandler board;
};

State& S() {
    static State s;
    return s;
}

// The first object from `start` up that has an active, enabled component implementing I.
template <typename I>
GameObject* FindHandler(GameObject* start) {
    for (GameObject* g = start; g; g = g->Parent())
        for (auto& c : g->Components())
            if (dynamic_cast<I*>(c.get()) && c->IsActiveAndEnabled()) return g;
    return nullptr;
}

// Calls every handler I on exactly this object; a throwing handler is reported and the rest still run.
template <typename I, typename F>
bool Execute(GameObject* target, F&& call) {
    // Returns whether a handler was called, and one that threw counts too. Callers use this to
    // decide whether the event was taken.
    if (!target) return false;
    Ref<GameObject> ref(target);
    // The handlers are gathered before any runs, because a handler may add, remove or destroy
    // components and upset a loop over the live list.
    std::vector<Ref<Component>> handlers;
    for (auto& c : target->Components())
        if (dynamic_cast<I*>(c.get())) handlers.emplace_back(c.get());
    bool any = false;
    for (auto& h : handlers) {
        Component* c = h.Get();
        // Checked again before each call: an earlier handler may have destroyed the target or this
        // component, or disabled it.
        if (!c || !ref || !c->IsActiveAndEnabled()) continue;
        any = true;
        try {
            call(*dynamic_cast<I*>(c));
        } catch (...) {
            Runtime::Get().ReportFault("pointer handler", c, std::current_exception());
        }
    }
    return any;
}

template <typename I, typename F>
GameObject* ExecuteHierarchy(GameObject* start, F&& call) {
    // Moving on to the parent is sound because a false result means no handler ran, so nothing
    // here could have destroyed g. The walk ends at the nearest object that takes the event, and
    // its ancestors do not get it.
    for (GameObject* g = start; g; g = g->Parent())
        if (Execute<I>(g, call)) return g;
    return nullptr;
}

void SendBoard(BoardPointerEvent::Phase phase, int id, Vector2 pos, Vector2 press) {
    if (!S().board) return;
    BoardPointerEvent e{phase, id, pos, press};
    // Called through a copy, so a handler that replaces the board handler does not destroy the
    // function it is running in.
    auto handler = S().board;
    try {
        handler(e);
    } catch (...) {
        Runtime::Get().ReportFault("board pointer handler", nullptr, std::current_exception());
    }
}

GameObject* TopHit(Vector2 pos) {
    auto hits = EventSystem::RaycastAll(pos);
    return hits.empty() ? nullptr : hits.front().gameObject.Get();
}

void HandleDown(int id, Vector2 pos) {
    PointerState& p = S().pointers[id];
    // A second press with the same id and no release between them starts afresh, with nothing left
    // of the old gesture.
    p = PointerState{};
    p.data.pointerId = id;
    p.data.position = p.data.pressPosition = pos;
    // While the system is disabled no raycast is made, so every press counts as a board press.
    GameObject* top = S().enabled ? TopHit(pos) : nullptr;
    if (!top) {
        if (S().enabled) EventSystem::SetSelected(nullptr);
        p.onBoard = true;
        SendBoard(BoardPointerEvent::Phase::Down, id, pos, pos);
        return;
    }
    PointerEventData& d = p.data;
    d.pointerCurrent = top;
    d.eligibleForClick = true;
    // Pressing anything that would not take the selection clears it (a typed field loses focus).
    if (FindHandler<ISelectHandler>(top) != EventSystem::Selected()) EventSystem::SetSelected(nullptr);
    GameObject* pressed = ExecuteHierarchy<IPointerDownHandler>(top, [&](auto& h) { h.OnPointerDown(d); });
    // An object that handles clicks but not presses must still be remembered, or the release could
    // not match it for a click.
    if (!pressed) pressed = FindHandler<IPointerClickHandler>(top);
    d.pointerPress = pressed;
    // Looked up separately from the pressed object: a button inside a scrolling area can be
    // pressed while the area above it is the drag candidate.
    GameObject* drag = FindHandler<IDragHandler>(top);
    d.pointerDrag = drag;
    if (drag) Execute<IInitializePotentialDragHandler>(drag, [&](auto& h) { h.OnInitializePotentialDrag(d); });
}

void HandleMove(int id, Vector2 pos) {
    auto it = S().pointers.find(id);
    if (it == S().pointers.end()) return;  // hovering: nothing listens to it
    PointerState& p = it->second;
    PointerEventData& d = p.data;
    // Must come before position is overwritten, since the delta is measured from the previous
    // event.
    d.delta = pos - d.position;
    d.position = pos;
    if (p.onBoard) {
        if ((pos - d.pressPosition).Magnitude() >= S().dragThreshold) p.boardDragged = true;
        SendBoard(BoardPointerEvent::Phase::Drag, id, pos, d.pressPosition);
        return;
    }
    d.pointerCurrent = TopHit(pos);
    GameObject* drag = d.pointerDrag.Get();
    // Distance is measured from the press point, so slow movement adds up. With a threshold of 10,
    // a move of (6, 8) is exactly 10 long and begins the drag.
    if (drag && !d.dragging && (pos - d.pressPosition).Magnitude() >= S().dragThreshold) {
        Execute<IBeginDragHandler>(drag, [&](auto& h) { h.OnBeginDrag(d); });
        d.dragging = true;
    }
    // Also runs for the move that began the drag, so OnBeginDrag and the first OnDrag come from
    // the same event. The reference is read again because OnBeginDrag may have destroyed the
    // object.
    if (d.dragging && d.pointerDrag) {
        // Once something else drags, the pressed widget is released without a click.
        if (d.pointerPress && d.pointerPress != d.pointerDrag) {
            Execute<IPointerUpHandler>(d.pointerPress.Get(), [&](auto& h) { h.OnPointerUp(d); });
            d.eligibleForClick = false;
            // Clearing it keeps HandleUp from sending a second OnPointerUp.
            d.pointerPress.Reset();
        }
        Execute<IDragHandler>(d.pointerDrag.Get(), [&](auto& h) { h.OnDrag(d); });
    }
}

void HandleUp(int id, Vector2 pos) {
    auto it = S().pointers.find(id);
    if (it == S().pointers.end()) return;
    // The state is copied out and erased before any handler runs, so during the release handlers
    // this pointer no longer counts as pressed.
    PointerState p = it->second;
    S().pointers.erase(it);
    PointerEventData& d = p.data;
    d.delta = pos - d.position;
    d.position = pos;
    if (p.onBoard) {
        SendBoard(BoardPointerEvent::Phase::Up, id, pos, d.pressPosition);
        // Click follows Up and needs a distance strictly below the threshold: at 10, a release 9
        // pixels away clicks and one 10 pixels away does not.
        if (!p.boardDragged && (pos - d.pressPosition).Magnitude() < S().dragThreshold)
            SendBoard(BoardPointerEvent::Phase::Click, id, pos, d.pressPosition);
        return;
    }
    GameObject* top = TopHit(pos);
    d.pointerCurrent = top;
    if (GameObject* pressed = d.pointerPress.Get()) {
        Execute<IPointerUpHandler>(pressed, [&](auto& h) { h.OnPointerUp(d); });
        GameObject* clickTarget = top ? FindHandler<IPointerClickHandler>(top) : nullptr;
        // The release must resolve to the same object as the press, so sliding off a button sends
        // it OnPointerUp but no click. pointerPress is tested again because OnPointerUp may have
        // destroyed the object.
        if (d.eligibleForClick && d.pointerPress && clickTarget == d.pointerPress.Get())
            Execute<IPointerClickHandler>(clickTarget, [&](auto& h) { h.OnPointerClick(d); });
    }
    if (d.dragging && d.pointerDrag) Execute<IEndDragHandler>(d.pointerDrag.Get(), [&](auto& h) { h.OnEndDrag(d); });
}

template <typename F>
void SendToSelected(F&& call) {
    GameObject* sel = S().selected.Get();
    // An inactive object keeps the selection, but input sent meanwhile is dropped.
    if (!sel || !sel->ActiveInHierarchy()) return;
    Execute<ITextInputHandler>(sel, call);
}

}  // namespace

// The feeding functions only append to one shared queue, so pointer, text and key events are
// handled in the order they were fed.
void EventSystem::PointerDown(int pointerId, Vector2 screenPosition) {
    detail::EnsureUiSystems();
    S().queue.push_back(PointerInput{PointerPhase::Down, pointerId, screenPosition});
}
void EventSystem::PointerMove(int pointerId, Vector2 screenPosition) {
    detail::EnsureUiSystems();
    S().queue.push_back(PointerInput{PointerPhase::Move, pointerId, screenPosition});
}
void EventSystem::PointerUp(int pointerId, Vector2 screenPosition) {
    detail::EnsureUiSystems();
    S().queue.push_back(PointerInput{PointerPhase::Up, pointerId, screenPosition});
}
void EventSystem::TextInput(std::string utf8) {
    detail::EnsureUiSystems();
    S().queue.push_back(TextInputEvent{std::move(utf8)});
}
void EventSystem::KeyDown(Key key) {
    detail::EnsureUiSystems();
    S().queue.push_back(KeyEvent{key});
}

void EventSystem::ProcessPending() {
    // Handlers may feed more input; it is handled in this same pass.
    while (!S().queue.empty()) {
        QueuedEvent e = std::move(S().queue.front());
        // Removed before it is handled, so a handler that calls ProcessPending itself does not get
        // the same event again.
        S().queue.pop_front();
        if (auto* p = std::get_if<PointerInput>(&e)) {
            switch (p->phase) {
                case PointerPhase::Down:
                    HandleDown(p->id, p->position);
                    break;
                case PointerPhase::Move:
                    HandleMove(p->id, p->position);
                    break;
                case PointerPhase::Up:
                    HandleUp(p->id, p->position);
                    break;
            }
        } else if (!S().enabled) {
            // Text and keys are discarded while disabled, not kept for later. Pointer events are
            // let through above because the board still needs them.
            continue;
        } else if (auto* t = std::get_if<TextInputEvent>(&e)) {
            SendToSelected([&](ITextInputHandler& h) { h.OnTextInput(t->text); });
        } else if (auto* k = std::get_if<KeyEvent>(&e)) {
            SendToSelected([&](ITextInputHandler& h) { h.OnKey(k->key); });
        }
    }
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screenPosition) {
    static std::vector<UiNode> nodes;  // main thread only; kept to reuse its storage
    // Collected anew on each call, so a hit test sees changes that an earlier handler made in the
    // same pass.
    UiWalk::Collect(nodes);
    std::vector<RaycastResult> hits;
    // Collected bottom to top; walk backwards for top-most first.
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
        const UiNode& n = *it;
        if (!n.graphic || !n.raycastable || !n.graphic->raycastTarget) continue;
        // A clipped graphic can be hit only inside its clip, so parts scrolled out of view do not
        // catch pointers.
        if (n.clipped && !n.clip.Contains(screenPosition)) continue;
        if (!n.graphic->Raycast(screenPosition, n.world, n.rect)) continue;
        hits.push_back({Ref<GameObject>(n.graphic->GetGameObject()), n.graphic, n.sortingOrder});
    }
    return hits;
}

bool EventSystem::IsPointerOverUI(Vector2 screenPosition) {
    return S().enabled && !RaycastAll(screenPosition).empty();
}

// False for a pointer that is not down as well as for one whose press went to the board.
bool EventSystem::IsPointerPressedOnUI(int pointerId) {
    auto it = S().pointers.find(pointerId);
    return it != S().pointers.end() && !it->second.onBoard;
}

GameObject* EventSystem::Selected() {
    return S().selected.Get();
}

void EventSystem::SetSelected(GameObject* object) {
    detail::EnsureUiSystems();  // so a runtime reset forgets the selection
    if (S().selected.Get() == object) return;
    GameObject* old = S().selected.Get();
    // Stored before the handlers run, so OnDeselect already sees the new selection, and selecting
    // the same object again from there returns early.
    S().selected = object;
    if (old) Execute<ISelectHandler>(old, [](ISelectHandler& h) { h.OnDeselect(); });
    // A deselect handler may already have chosen another object.
    if (object && S().selected.Get() == object)
        Execute<ISelectHandler>(object, [](ISelectHandler& h) { h.OnSelect(); });
}

void EventSystem::SetEnabled(bool enabled) {
    S().enabled = enabled;
    // Deselecting still calls OnDeselect, since Execute does not look at the enabled flag.
    if (!enabled) SetSelected(nullptr);
}
bool EventSystem::Enabled() {
    return S().enabled;
}
void EventSystem::SetDragThreshold(float pixels) {
    // Negative values become 0, at which the first move event after a press already begins a drag.
    S().dragThreshold = std::max(0.0f, pixels);
}
float EventSystem::DragThreshold() {
    return S().dragThreshold;
}
void EventSystem::SetBoardHandler(BoardHandler handler) {
    detail::EnsureUiSystems();
    S().board = std::move(handler);
}

void EventSystem::ResetState() {
    // Drops queued input, held pointers, the selection and the board handler, and restores the
    // default threshold and enabled flag. No widget is told, so OnDeselect is not called.
    S() = State{};
}

}  // namespace engine
