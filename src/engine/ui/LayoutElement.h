#pragma once
// What a rect asks of the layout group above it. Values below 0 are unset and
// leave the size to what the object itself reports (a label's text, a nested
// group's content).
#include "engine/Component.h"

namespace engine {

class RectTransform;

class LayoutElement : public Component {
public:
    bool ignoreLayout = false;
    float minWidth = -1, minHeight = -1;
    float preferredWidth = -1, preferredHeight = -1;
    float flexibleWidth = -1, flexibleHeight = -1;
};

struct LayoutSizes {
    float min = 0, preferred = 0, flexible = 0;
};

// The sizes layout reads, per axis (0 horizontal, 1 vertical).
class LayoutUtility {
public:
    // All three at once; preferred is never below min.
    static LayoutSizes GetSizes(const RectTransform* rect, int axis);
    static float GetMinSize(const RectTransform* rect, int axis);
    // Never below the minimum.
    static float GetPreferredSize(const RectTransform* rect, int axis);
    static float GetFlexibleSize(const RectTransform* rect, int axis);
    // Active and not ignoring layout.
    static bool TakesPartInLayout(const RectTransform* rect);
};

}  // namespace engine
