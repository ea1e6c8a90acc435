#pragma once
// A screen-space overlay canvas: the root of a UI tree drawn over the world.
// A root canvas fills the screen; its CanvasScaler picks the scale that maps
// the reference resolution onto the screen. Canvas units are reference pixels;
// world units under a root canvas are screen pixels (origin bottom-left).
//
// Sorting: canvases draw in ascending sorting order (later on top for equal
// orders); a nested canvas draws with its parent unless it overrides sorting.
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class RectTransform;

class Canvas : public Component {
public:
    int sortingOrder = 0;
    // Only for nested canvases: draw as a batch of its own at sortingOrder.
    bool overrideSorting = false;

    bool IsRootCanvas() const;
    Canvas* RootCanvas();
    // The order this canvas's batch is drawn and hit-tested at.
    int EffectiveSortingOrder() const;
    // Starts a draw batch of its own (a root, or a nested canvas that overrides sorting).
    bool StartsBatch() const { return IsRootCanvas() || overrideSorting; }
    float ScaleFactor() const { return scaleFactor; }
    RectTransform* Rect() const;

    // Fits every root canvas to the screen, applies safe areas and rebuilds
    // layout. Runs once per frame after LateUpdate; a drawer calls it again
    // before collecting, and tests call it after building a screen.
    static void ForceUpdateCanvases();
    // Enabled root canvases whose objects are active, in the order they were enabled.
    static std::vector<Canvas*> RootCanvases();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void FitToScreen();
    float scaleFactor = 1.0f;
};

// Chooses a root canvas's scale. With ScaleWithScreenSize the scale blends,
// on a log scale, between matching the reference width (0) and height (1).
class CanvasScaler : public Component {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    Vector2 referenceResolution{1080, 1920};
    float matchWidthOrHeight = 0.0f;
    float scaleFactor = 1.0f;  // ConstantPixelSize only

    float ComputeScale(float screenWidth, float screenHeight) const;
};

}  // namespace engine
