#pragma once
// What the screens of both mission features share: the countdown written into their labels, the badge of
// their home icons, the flying mark's hop, and the pieces their templates are built from (window, close
// button, timer strip, tab strip, the mission row's look, the intro, the home icon's look, the chest tooltip),
// so both features' screens read as one.
#include <functional>
#include <string>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/Runtime.h"
#include "engine/Tween.h"
#include "engine/ui/Label.h"
#include "game/nGame/nMissionControl/MissionHomeIcon.h"
#include "game/nGame/nMissionControl/UIMission.h"
#include "game/nUI/nSetting/PopupWidgets.h"
#include "game/nUI/nToolTip/UIChestToolTip.h"
#include "game/nUI/nWidget/CustomSlider.h"
#include "lib/qvm/UIButton.h"

namespace KRV::MissionScreens {

// Whole seconds shown for a time left: the nearest, halves to even.
int RoundSeconds(float seconds);

// The popups' and intros' countdown: the time left on the clock's steps (hourly while far from the end, then
// every second), read afresh after each wait. It ends when the time is up, the label keeping its last text.
engine::Routine Countdown(engine::Ref<engine::Label> label, std::function<float()> timeLeft);

// The home icon's badge: "!" when `exclaim`, else `count` when above 0, else hidden.
void ShowBadge(engine::GameObject* badge, engine::Label* badgeText, bool exclaim, int count);

// A hop from where `t` stands to `to` (world), rising `power` world units at its middle.
engine::Tween Jump(engine::Transform* t, engine::Vector3 to, float power, float duration);

// --- template pieces ------------------------------------------------------------------------------------

using W = nUI::nSetting::PopupWidgets;

// Dark ink on the light panels of both popups.
extern const engine::Color INK;

engine::Label* Dark(engine::GameObject* parent, const std::string& name, engine::Vector2 size, engine::Vector2 at,
                    float fontSize, engine::Label::HorizontalAlign align = engine::Label::HorizontalAlign::Center);
nLocalization::LocalizedTextMeshPro* DarkKey(engine::GameObject* parent, const std::string& name,
                                             const std::string& key, engine::Vector2 size, engine::Vector2 at,
                                             float fontSize);
// The time left: a clock on a dark strip; answers its label.
engine::Label* Timer(engine::GameObject* parent, engine::Vector2 at);

// The round close button at the window's top right corner, running `action` on the live popup P.
template <typename P>
engine::GameObject* CloseButton(engine::GameObject* window, engine::Vector2 windowSize, void (P::*action)()) {
    engine::GameObject* go =
        W::Image(window, "BtnClose", "ui/icon_close", {120, 120}, {windowSize.x / 2 - 70, windowSize.y / 2 - 70});
    W::OnClick(go, action);
    return go;
}

// The stage tabs' strip: the buttons sit side by side in it, centred.
engine::GameObject* TabStrip(engine::GameObject* parent, engine::Vector2 size, engine::Vector2 at);
// Registers `templateName` as one stage tab: a toggle whose "Selected" look shows while chosen and whose
// localized caption ("Stage {0}") gets the stage's number.
void RegisterTabButton(const std::string& templateName);
// The caption of a tab built by RegisterTabButton.
nLocalization::LocalizedTextMeshPro* TabCaption(engine::GameObject* tab);

// The stage pages' track: a masked window one page wide, and the container that slides in it.
engine::RectTransform* PageTrack(engine::GameObject* parent, engine::Vector2 pageSize, engine::Vector2 at);
// A page of rows laid out from the top; answers the rows' container.
engine::GameObject* PageRows(engine::GameObject* page, engine::Vector2 pageSize);

// The mission row's look, shared by both features' rows: the type's icon, the text, the progress bar with
// "n/N", the claim button ("BtnClaim"), the claimed mark and the developer's cheat button. The feature adds
// what the claim earns and its own row component, then hands the row to Assign.
struct MissionRowLook {
    static constexpr engine::Vector2 SIZE{880, 170};
    // The text and its bar start right of the icon, `textWidth` wide; the claim column (the button, or the
    // claimed mark in its place) stands at `claimX`, the button CLAIM_WIDTH wide.
    struct Columns {
        float textWidth = 440;
        float claimX = SIZE.x / 2 - 120;
    };
    static constexpr float TEXT_LEFT = -SIZE.x / 2 + 170;
    static constexpr float CLAIM_WIDTH = 200;

    engine::GameObject* root = nullptr;
    engine::Image* icon = nullptr;
    engine::Label* description = nullptr;
    engine::GameObject* doingGroup = nullptr;
    nUI::nWidget::CustomSlider* slider = nullptr;
    engine::Label* progress = nullptr;
    engine::GameObject* claimGroup = nullptr;
    lib::qvm::UIButton* claim = nullptr;
    engine::GameObject* completeGroup = nullptr;
    engine::GameObject* cheat = nullptr;
    lib::qvm::UIButton* cheatButton = nullptr;

    static MissionRowLook Build(engine::GameObject* parent, const std::string& name);
    static MissionRowLook Build(engine::GameObject* parent, const std::string& name, Columns columns);
    // Fills the base fields and binds the claim and cheat buttons to OnClick and Cheat.
    void Assign(UIMission* row) const;
};

// The intro's art panel, under its title.
engine::GameObject* IntroArt(engine::GameObject* window);
// The intro of a new period, on the live intro P (its HHide, OnClickStart and txtTimeCounter): the window titled
// `titleKey` with its close button, a light art panel that `drawArt` fills, the description, the countdown and
// the start button ("BtnPlay").
template <typename P>
engine::GameObject* BuildIntroPopup(engine::GameObject* parent, const std::string& name, const std::string& titleKey,
                                    const std::string& descriptionKey, void (*drawArt)(engine::GameObject* art)) {
    constexpr engine::Vector2 SIZE{900, 1200};
    engine::GameObject* root = engine::GameObject::CreateUI(name, parent);
    engine::GameObject* window = W::Frame(root, SIZE, titleKey);
    CloseButton<P>(window, SIZE, &P::HHide);
    drawArt(IntroArt(window));
    DarkKey(window, "TxtDescription", descriptionKey, {780, 200}, {0, -110}, 38);
    engine::Label* time = Timer(window, {0, -290});
    engine::GameObject* play = W::TextButton(window, "BtnPlay", "ui/button_green", "START", {460, 140}, {0, -450});
    W::OnClick(play, &P::OnClickStart);
    engine::ConstructionScope scope;
    auto* popup = root->AddComponent<P>();
    popup->txtTimeCounter = time;
    return root;
}

// A home icon's look, named `name`: the feature's picture over a round button, the countdown strip and the
// badge ("Notice", like every icon's notice, so a player's eye and the bot find what waits here).
struct HomeIconLook {
    engine::GameObject* root = nullptr;
    engine::GameObject* picture = nullptr;
    engine::Label* time = nullptr;
    engine::GameObject* noti = nullptr;
    engine::Label* notiTxt = nullptr;

    static HomeIconLook Build(engine::GameObject* parent, const std::string& name, const std::string& sprite,
                              engine::Vector2 pictureSize);
    // Fills the icon's countdown and badge fields and gives it its button.
    void Assign(MissionHomeIcon* icon) const;
};

// Registers `templateName` as the chest tooltip both mission popups show: a bubble with the chest's text over
// its rewards, and its arrows.
void RegisterChestToolTip(const std::string& templateName);
UIChestToolTip* MakeChestToolTip(const std::string& templateName, engine::GameObject* parent);

}  // namespace KRV::MissionScreens
