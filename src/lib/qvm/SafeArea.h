#pragma once
// Keeps a panel inside the screen's safe area (notches, rounded corners,
// system bars): its anchors become the safe area's corners as fractions of the
// screen, re-applied whenever the safe area, the screen size or the orientation
// changes. Without ConformX (ConformY) the panel keeps the full width (height).
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/RectTransform.h"

namespace lib::qvm {

class SafeArea : public engine::Component {
public:
    engine::RectTransform* Panel = nullptr;
    bool ConformX = true;
    bool ConformY = true;
    bool Logging = false;

    // Re-reads the screen and applies when anything changed.
    void Refresh();

protected:
    void Awake() override;
    void Update() override { Refresh(); }

private:
    void ApplySafeArea(engine::Rect r);
    engine::Rect lastSafeArea{0, 0, 0, 0};
    engine::Vector2 lastScreenSize{0, 0};
    bool lastLandscape = false;
    bool applied = false;
};

}  // namespace lib::qvm
