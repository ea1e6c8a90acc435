#pragma once
// Turns raw pointer and text input into widget events. Whoever owns the
// window (the SDL back end, a test, a bot) feeds it; events queue and are
// handled at the start of the next frame (or at once with ProcessPending).
//
// The raycaster looks at the UI first, top-most first: canvas sorting order,
// then hierarchy order. A press that hits no UI goes to the board handler
// with the rest of that pointer's gesture.
#include <functional>
#include <string>
#include <vector>

#include "engine/ui/PointerEvents.h"

namespace engine {

class Graphic;

struct RaycastResult {
    Ref<GameObject> gameObject;
    Graphic* graphic = nullptr;
    int sortingOrder = 0;
};

// A gesture the UI did not take. Click is a release within the drag threshold.
struct BoardPointerEvent {
    enum class Phase { Down, Drag, Up, Click };
    Phase phase = Phase::Down;
    int pointerId = 0;
    Vector2 position;       // screen pixels
    Vector2 pressPosition;  // screen pixels
};

class EventSystem {
public:
    static void PointerDown(int pointerId, Vector2 screenPosition);
    static void PointerMove(int pointerId, Vector2 screenPosition);
    static void PointerUp(int pointerId, Vector2 screenPosition);
    static void TextInput(std::string utf8);
    static void KeyDown(Key key);
    // Handles everything queued so far, in order.
    static void ProcessPending();

    // Hits under a screen point, top-most first.
    static std::vector<RaycastResult> RaycastAll(Vector2 screenPosition);
    static bool IsPointerOverUI(Vector2 screenPosition);
    // Whether this pointer's current press is held by the UI.
    static bool IsPointerPressedOnUI(int pointerId);

    static GameObject* Selected();
    static void SetSelected(GameObject* object);

    // Off: the UI gets no pointer or text events; pointers go to the board.
    static void SetEnabled(bool enabled);
    static bool Enabled();
    // Screen pixels a pointer must travel before a drag begins.
    static void SetDragThreshold(float pixels);
    static float DragThreshold();

    using BoardHandler = std::function<void(const BoardPointerEvent&)>;
    static void SetBoardHandler(BoardHandler handler);

    static void ResetState();
};

}  // namespace engine
