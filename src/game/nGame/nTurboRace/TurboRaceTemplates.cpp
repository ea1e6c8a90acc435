// The turbo race's screens as the game scene builds them: the ranking panel and its
// rows, the intro with its free lives, and the home icon.
#include "engine/Scene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "game/nGame/nTurboRace/PanelTurboRace.h"
#include "game/nGame/nTurboRace/PopupTurboRaceIntro.h"
#include "game/nGame/nTurboRace/TurboRaceHomeIcon.h"
#include "game/nGame/nTurboRace/TurboRaceManager.h"
#include "game/nGame/nTurboRace/TurboRaceRecord.h"
#include "game/nUI/TemplateParts.h"
#include "game/nUI/nSetting/PopupWidgets.h"
#include "game/nUI/nToolTip/ToolTipTemplates.h"
#include "lib/qvm/UIButton.h"

namespace KRV::TurboRace {

using engine::GameObject;
using engine::Vector2;
using nUI::TemplateParts::RegisterOnce;
using W = nUI::nSetting::PopupWidgets;

namespace {

constexpr engine::Color INK{0.16f, 0.22f, 0.42f, 1};
constexpr engine::Color PLAYER_ROW{1.0f, 0.93f, 0.62f, 1};

engine::Label* Body(GameObject* parent, const std::string& name, Vector2 size, Vector2 at, float fontSize,
                    engine::Label::HorizontalAlign align = engine::Label::HorizontalAlign::Center) {
    // The text starts empty; whoever holds the returned label fills it in later. Colour, outline
    // and alignment are set after W::Label so that they replace whatever style it applied.
    engine::Label* label = W::Label(parent, name, "", size, at, fontSize);
    label->color = INK;
    label->outlineWidth = 0;
    label->alignH = align;
    return label;
}

// The button sits 70 units in from the window's right and top edges: a 940 x 1500 window puts it
// at {400, 680}. The listener captures nothing and asks for the popup's instance at the moment of
// the press, so a popup that is already gone is simply skipped.
template <typename Popup>
void Close(GameObject* window, Vector2 size) {
    GameObject* go = W::Image(window, "BtnClose", "ui/icon_close", {120, 120}, {size.x / 2 - 70, size.y / 2 - 70});
    go->AddComponent<lib::qvm::UIButton>()->onClick.AddListener([] {
        if (Popup* popup = Popup::gInstance()) popup->HHide();
    });
}

// Builds a row for both the record template and the panel's player row, so a change of layout here
// reaches both. Texts stay empty and the medals and chest stay hidden until SetData or SetRank
// runs.
TurboRaceRecord* MakeRecord(GameObject* parent, const std::string& name) {
    GameObject* row = W::Image(parent, name, "ui/panel", {820, 120}, {0, 0});
    auto* record = row->AddComponent<TurboRaceRecord>();
    record->background = row->GetComponent<engine::Image>();
    record->txtRank = Body(row, "TxtRank", {90, 80}, {-350, 0}, 44);
    // The order matters: SetRank shows topGOs[rank - 1], so gold must come first, then silver,
    // then bronze. The medals share the centre of the rank text at {-350, 0} and cover that spot
    // when shown. The string serves as both object name and picture.
    for (const char* medal : {"race/medal_gold", "race/medal_silver", "race/medal_bronze"}) {
        GameObject* go = nUI::TemplateParts::Picture(medal, row, medal, {96, 96}, {-350, 0});
        go->SetActive(false);
        record->topGOs.push_back(go);
    }
    record->txtName = Body(row, "TxtName", {400, 80}, {-60, 0}, 40, engine::Label::HorizontalAlign::Left);
    record->txtScore = Body(row, "TxtScore", {140, 80}, {330, 0}, 44);
    GameObject* reward = W::Image(row, "Reward", "item/chest_red_premium", {100, 100}, {210, 0});
    // The listener holds a Ref instead of the raw pointer, so a press after the record has been
    // destroyed finds null and does nothing.
    engine::Ref<TurboRaceRecord> ref = record;
    reward->AddComponent<lib::qvm::UIButton>()->onClick.AddListener([ref] {
        if (TurboRaceRecord* r = ref.Get()) r->ShowToolTip();
    });
    reward->SetActive(false);
    record->reward = reward;
    return record;
}

void RegisterRecord() {
    RegisterOnce(TurboRaceRecord::TEMPLATE,
                 [](GameObject* parent) { return MakeRecord(parent, "TurboRaceRecord")->GetGameObject(); });
}

void RegisterPanel() {
    RegisterOnce(TurboRaceManager::PANEL_TEMPLATE, [](GameObject* parent) {
        const Vector2 size{940, 1500};
        GameObject* root = GameObject::CreateUI("PanelTurboRace", parent);
        GameObject* window = W::Frame(root, size, "EVENT_TURBO_RACE");
        engine::ConstructionScope scope;
        auto* panel = root->AddComponent<PanelTurboRace>();
        Close<PanelTurboRace>(window, size);
        nUI::TemplateParts::Picture("Icon", window, "race/turbo_icon", {150, 150}, {0, 560});

        GameObject* rows = GameObject::CreateUI("Rows", window);
        rows->GetRectTransform()->sizeDelta = {820, 680};
        rows->GetRectTransform()->anchoredPosition = {0, 80};
        auto* layout = rows->AddComponent<engine::VerticalLayoutGroup>();
        // With size control and expansion off below, the rows keep their own 820 x 120 and are
        // only stacked from the top. Five of them need 5 * 120 + 4 * 14 = 656 units, which fits
        // the 680 of the container; a sixth would run out of it.
        layout->spacing = 14;
        layout->childAlignment = engine::TextAnchor::UpperCenter;
        layout->childControlWidth = layout->childControlHeight = false;
        layout->childForceExpandWidth = layout->childForceExpandHeight = false;
        panel->rows = rows;
        // The player's row is made together with the panel and is a child of the same layout group
        // as any other row in it, so its place on screen follows its sibling order. The tint is
        // what sets it apart.
        TurboRaceRecord* player = MakeRecord(rows, "PlayerRecord");
        player->background->color = PLAYER_ROW;
        panel->playerRecord = player;

        // While racing: the time left and what the race gives.
        GameObject* active = GameObject::CreateUI("Active", window);
        // The group is as large as the window and centred on it, so the positions of its children
        // can be read as window positions. The finish group below does the same.
        active->GetRectTransform()->sizeDelta = size;
        nUI::TemplateParts::Picture("Timer", active, "ui/icon_timer", {80, 80}, {-150, -380});
        panel->txtTime = Body(active, "TxtTime", {300, 80}, {40, -380}, 48);
        panel->textTutorial = Body(active, "TextTutorial", {800, 140}, {0, -520}, 36);
        // The stage's parts hang under one object, so switching this single entry shows or hides
        // them all. A part added to the stage belongs under that object too, or it would stay
        // visible in the other stage.
        panel->activeObjs.push_back(active);

        // Once ended: the place, and the chest for the first.
        GameObject* finish = GameObject::CreateUI("Finish", window);
        finish->GetRectTransform()->sizeDelta = size;
        panel->txtRank = Body(finish, "TxtRank", {300, 100}, {-250, -420}, 72);
        panel->chest = nUI::TemplateParts::Picture("Chest", finish, "chests/red_premium_close", {220, 220}, {40, -420});
        GameObject* claim = W::TextButton(finish, "BtnClaim", "ui/button_green", "CLAIM", {380, 130}, {0, -600});
        W::OnClick(claim, &PanelTurboRace::OnClickClaim);
        panel->btnClaim = claim;
        // Continue has the same size and position as Claim, so the two overlap exactly and only
        // one of them can be on show at a time.
        GameObject* next = W::TextButton(finish, "BtnContinue", "ui/button_blue", "CONTINUE", {380, 130}, {0, -600});
        W::OnClick(next, &PanelTurboRace::OnClickContinue);
        panel->btnCountinue = next;
        panel->finishObjs.push_back(finish);
        panel->toolTip = nUI::nToolTip::ToolTipTemplates::MakeRewardTipGroup(window);
        return root;
    });
}

void RegisterIntro() {
    RegisterOnce(TurboRaceManager::INTRO_TEMPLATE, [](GameObject* parent) {
        const Vector2 size{900, 1200};
        GameObject* root = GameObject::CreateUI("PopupTurboRaceIntro", parent);
        GameObject* window = W::Frame(root, size, "EVENT_TURBO_RACE");
        engine::ConstructionScope scope;
        auto* intro = root->AddComponent<PopupTurboRaceIntro>();
        Close<PopupTurboRaceIntro>(window, size);
        nUI::TemplateParts::Picture("Icon", window, "race/turbo_icon", {300, 300}, {0, 260});
        nUI::TemplateParts::Picture("Timer", window, "ui/icon_timer", {80, 80}, {-150, 60});
        intro->txtTimeCounter = Body(window, "TxtTimeCounter", {300, 80}, {40, 60}, 48);
        intro->textDescription = Body(window, "TextDescription", {760, 200}, {0, -110}, 40);
        GameObject* play = W::TextButton(window, "BtnContinue", "ui/button_green", "PLAY", {420, 140}, {0, -420});
        W::OnClick(play, &PopupTurboRaceIntro::OnClickPlay);
        intro->btnPlay = play;

        // The free lives, revealed by Play over the button; pressing them starts the race.
        GameObject* reward = W::Image(window, "BtnClaim", "ui/panel", {420, 200}, {0, -400});
        auto* group = reward->AddComponent<engine::CanvasGroup>();
        group->alpha = 0;
        nUI::TemplateParts::Picture("Heart", reward, "item/heart_unlimited", {150, 150}, {-90, 0});
        intro->txtRewardAmount = Body(reward, "TxtAmount", {200, 80}, {90, 0}, 48);
        W::OnClick(reward, &PopupTurboRaceIntro::CloseReward);
        reward->SetActive(false);
        // The popup keeps the CanvasGroup, not the object, which gives it the alpha to fade; the
        // object itself is reached through the group.
        intro->reward = group;
        return root;
    });
}

void RegisterIcon() {
    RegisterOnce(TurboRaceManager::ICON_TEMPLATE, [](GameObject* parent) {
        GameObject* root = GameObject::CreateUI("TurboRaceHomeIcon", parent);
        root->GetRectTransform()->sizeDelta = {180, 200};
        engine::ConstructionScope scope;
        auto* icon = root->AddComponent<TurboRaceHomeIcon>();
        // Only this child takes the press, not the 180 x 200 root, so the time text below it is
        // outside the button. The button's lower edge is at 20 - 80 = -60, and the text is centred
        // at -78.
        GameObject* button = W::Image(root, TurboRaceHomeIcon::BUTTON, "race/turbo_icon", {160, 160}, {0, 20});
        engine::Ref<TurboRaceHomeIcon> ref = icon;
        button->AddComponent<lib::qvm::UIButton>()->onClick.AddListener([ref] {
            if (TurboRaceHomeIcon* i = ref.Get()) i->OnClick();
        });
        icon->txtTime = nUI::TemplateParts::Text("TxtTime", root, 30, {180, 44});
        icon->txtTime->GetRectTransform()->anchoredPosition = {0, -78};
        icon->txtRank = nUI::TemplateParts::Text("TxtRank", root, 40, {80, 60});
        icon->txtRank->GetRectTransform()->anchoredPosition = {0, 14};
        // Centred at {62, 82}, the dot sits on the upper right corner of the button, whose corner
        // point is {80, 100}.
        icon->notice = nUI::TemplateParts::Picture("Notice", root, "ui/notice_dot", {48, 48}, {62, 82});
        return root;
    });
}

}  // namespace

// This stores the builder functions under their template names; a screen is built only when its
// template is asked for with a parent. The panel calls MakeRecord directly, so it does not depend
// on the record template being registered first.
void TurboRaceManager::RegisterTemplates() {
    RegisterRecord();
    RegisterPanel();
    RegisterIntro();
    RegisterIcon();
}

}  // namespace KRV::TurboRace
