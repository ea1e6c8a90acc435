#pragma once
// The pointer event model: what a press, a move and a release mean to the
// widgets. Components take part by implementing the handler interfaces.
#include <string>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace engine {

struct PointerEventData {
    int pointerId = 0;
    Vector2 position;                // screen pixels, origin bottom-left
    Vector2 pressPosition;           // where the press began
    Vector2 delta;                   // since the previous event of this pointer
    Ref<GameObject> pointerCurrent;  // top-most object under the pointer at the last event
    Ref<GameObject> pointerPress;    // the object that took the press (gets up and click)
    Ref<GameObject> pointerDrag;     // the object that gets drags
    bool dragging = false;
    bool eligibleForClick = false;
};

enum class Key { Backspace, Delete, Left, Right, Home, End, Enter, Escape };

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& e) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& e) = 0;
};
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& e) = 0;
};
// Told on press when it may become the drag target (a scroll view stops gliding).
class IInitializePotentialDragHandler {
public:
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& e) = 0;
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& e) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& e) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& e) = 0;
};
class ISelectHandler {
public:
    virtual ~ISelectHandler() = default;
    virtual void OnSelect() = 0;
    virtual void OnDeselect() = 0;
};
// The selected object gets typed text and editing keys.
class ITextInputHandler {
public:
    virtual ~ITextInputHandler() = default;
    virtual void OnTextInput(const std::string& utf8) = 0;
    virtual void OnKey(Key key) = 0;
};

}  // namespace engine
