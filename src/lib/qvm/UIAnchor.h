#pragma once
// Rect helpers that templates place. UIAnchor turns its rect into a zero-size
// anchor at one of nine points of the parent; UiStretch makes it fill the parent.
#include "engine/Component.h"

namespace lib::qvm {

enum class AnchorType {
    TopLeft = 0,
    Top = 1,
    TopRight = 2,
    Left = 3,
    Center = 4,
    Right = 5,
    BotLeft = 6,
    Bot = 7,
    BotRight = 8
};

class UIAnchor : public engine::Component {
public:
    AnchorType anchorType = AnchorType::Center;
    AnchorType lastType = AnchorType::Center;

    void Apply();

protected:
    void Start() override { Apply(); }
};

class UiStretch : public engine::Component {
public:
    void Stretch();
};

}  // namespace lib::qvm
