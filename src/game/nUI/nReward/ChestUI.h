#pragma once
// The chest visual shared by the reward popup, the win streak's rows and the mission chests: a closed and an
// opened look, and the animator the reward popup plays to open it. The "ChestUI_*" templates build one per
// chest type from the chest's sprites; the "Open" state flips the look when the lid springs.
#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/anim/Animator.h"

class ChestUI : public engine::Component {
public:
    // The animator event, on the "Open" state, at which the opened look replaces the closed one.
    static constexpr const char* OPENED_EVENT = "Opened";

    engine::Ref<engine::GameObject> closeObj;
    engine::Ref<engine::GameObject> openObj;

    // True when only the opened look shows, false when only the closed one does; any other mix is a broken
    // chest: logged, and read as closed.
    bool IsOpened() const;
    void SetOpened(bool opened);
    engine::Animator* Animator() const;

    // One "ChestUI_*" template per chest of the game's configuration.
    static void RegisterTemplates();

protected:
    void Awake() override;
};
