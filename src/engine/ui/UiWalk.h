#pragma once
// One pass over every active canvas tree: the graphics in draw order with
// what the canvases, groups and masks above them make of them. The drawer,
// the pointer raycaster and the tests all read the UI through this.
#include <vector>

#include "engine/Math.h"

namespace engine {

class Graphic;
class Image;
class Label;
class InputField;

struct UiNode {
    enum class Kind { Image, Label, Other, Caret };
    Kind kind = Kind::Other;
    Graphic* graphic = nullptr;         // null for a caret
    const Image* image = nullptr;       // Kind::Image
    const Label* label = nullptr;       // Kind::Label
    const InputField* input = nullptr;  // Kind::Caret
    int sortingOrder = 0;               // of the canvas batch
    int batch = 0;                      // batches in the order they were met
    int index = 0;                      // hierarchy order over the whole walk
    float alpha = 1;                    // canvas-group alpha above and on the object
    bool drawn = true;                  // blockers and hidden mask graphics are not
    bool raycastable = true;            // canvas groups let pointers reach it
    bool interactable = true;           // canvas groups allow interaction
    bool clipped = false;               // a mask above clips it to `clip`
    Rect clip;                          // screen pixels
    Matrix4x4 world;                    // the graphic's local-to-world matrix
    Rect rect;                          // the graphic's rect in its own space
};

class UiWalk {
public:
    // Every enabled graphic (and focused caret) under active root canvases,
    // sorted bottom to top: canvas order, then batch, then hierarchy order.
    static std::vector<UiNode> Collect();
    // The same into `out`, reusing its storage (a drawer calls this every frame).
    static void Collect(std::vector<UiNode>& out);
};

// A draw item: a node plus its corners on screen and its final colour.
struct UiDrawItem {
    UiNode node;
    Vector3 corners[4];  // bottom-left, top-left, top-right, bottom-right; screen pixels
    Color color;         // the graphic's colour with the group alpha applied
};

class UiDrawList {
public:
    // What to draw this frame, bottom to top. Pointers in it are valid until
    // the end of the frame.
    static std::vector<UiDrawItem> Collect();
    static void Collect(std::vector<UiDrawItem>& out);
};

}  // namespace engine
