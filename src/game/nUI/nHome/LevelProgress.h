#pragma once
// One node of the home screen's level strip: the current level (its own look
// and colours) or a locked one ahead, each with a hard-level tag, and the
// special-level look for the node that stands before a special level.
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

namespace nUI::nHome {

class LevelProgress : public engine::Component {
public:
    engine::Ref<engine::Label> txtLevel;
    engine::Ref<engine::Label> txtLevelLock;
    engine::Ref<engine::GameObject> goLock;
    engine::Ref<engine::GameObject> goCurrent;
    engine::Ref<engine::GameObject> goHardTxt;
    engine::Ref<engine::Image> imgLock;
    engine::Ref<engine::Image> imgCurrent;
    engine::Color colorHard = engine::Color::FromRgba32(0xFF, 0x5A, 0x4E);
    engine::Color colorEasy = engine::Color::FromRgba32(0xDD, 0xE6, 0xF5);
    engine::Color colorCurrentEasy = engine::Color::White();
    engine::Vector2 posTextLevelNormal{0, 0};
    engine::Vector2 posTextLevelHard{0, 12};
    engine::Ref<engine::GameObject> specialLevel;

    void SetTextNextLevel(bool isHard);
    void SetTextCurrentLevel(bool isHard);
    void SetTextPosition(bool isHard);
    void SetSpecialLevel(bool isSpecial);
    bool IsSpecial() const { return specialLevel && specialLevel->ActiveSelf(); }

    // The text both labels show (the strip's number of this node).
    const std::string& Number() const;
};

}  // namespace nUI::nHome
