// The ice quest's panel, popups and home icon as the game scene builds them.
#include <string>

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Runtime.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/nGame/nIceQuest/IceQuestHomeIcon.h"
#include "game/nGame/nIceQuest/IceQuestManager.h"
#include "game/nGame/nIceQuest/IceQuestPopups.h"
#include "game/nGame/nIceQuest/PanelIceQuest.h"
#include "game/nUI/TemplateParts.h"
#include "game/nUI/nSetting/PopupWidgets.h"

namespace KRV::IceQuest {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using nUI::TemplateParts::RegisterOnce;
using W = nUI::nSetting::PopupWidgets;

namespace {
const Color INK{0.12f, 0.26f, 0.45f, 1};
const Color ICE{0.80f, 0.93f, 1.0f, 1};
const Color WATER{0.35f, 0.62f, 0.86f, 1};
constexpr Vector2 WINDOW{1000, 1720};
// Ten avatars make two rows of five in the find sequence; the position formula in BuildPanel
// divides by five, so another count adds or shortens rows.
constexpr int FIND_AVATARS = 10;

// Builds an empty label in the dark ink colour without an outline. The text is written later
// through the returned pointer, so a caller has to keep it.
engine::Label* Dark(GameObject* parent, const std::string& name, Vector2 size, Vector2 at, float fontSize) {
    engine::Label* label = W::Label(parent, name, "", size, at, fontSize);
    label->color = INK;
    label->outlineWidth = 0;
    return label;
}

// The localised counterpart of Dark: the text comes from a key and nothing is returned, so a
// caller that needs to toggle it puts it under an object of its own, as BuildEnd does.
void DarkKey(GameObject* parent, const std::string& name, const std::string& key, Vector2 size, Vector2 at,
             float fontSize) {
    auto* text = W::Localized(parent, name, key, size, at, fontSize);
    text->label->color = INK;
    text->label->outlineWidth = 0;
}

// Puts a close button in the window's top right corner, with positions counted from the centre.
// For a 1000 by 1720 window it lands at {430, 790}; being 120 wide, its right edge is at 490, 10
// units inside the window's 500. P is the component whose method the button calls, and the
// builders using this add that component to the root first.
template <typename P>
GameObject* Close(GameObject* window, Vector2 size, void (P::*action)()) {
    GameObject* go = W::Image(window, "BtnClose", "ui/icon_close", {120, 120}, {size.x / 2 - 70, size.y / 2 - 70});
    W::OnClick(go, action);
    return go;
}

// A round avatar with the player's initial on it.
engine::Label* PlayerAvatar(GameObject* parent, const std::string& name, float size, Vector2 at) {
    // Everything scales with `size`: at 200 the letter's box is 200 by 140, shifted down by 8,
    // with font size 90. The Y is only the starting text; callers that keep the returned label can
    // replace it with the player's initial.
    GameObject* go = W::Image(parent, name, "ice_quest/avatar_player", {size, size}, at);
    engine::Label* initial = W::Label(go, "Initial", "Y", {size, size * 0.7f}, {0, -size * 0.04f}, size * 0.45f);
    return initial;
}

// The label goes out through the pointer because the return value is the plate itself. The popup
// builders receive it in a raw local first, since their txtTime fields are engine::Ref and cannot
// be passed as a Label**.
GameObject* Timer(GameObject* parent, const std::string& name, Vector2 at, engine::Label** label) {
    GameObject* timer = W::Image(parent, name, "ui/toast", {380, 80}, at);
    W::Image(timer, "Clock", "ui/icon_timer", {60, 60}, {-150, 2});
    *label = W::Label(timer, "TxtTime", "", {280, 66}, {30, 2}, 38);
    return timer;
}

// A group of standing avatars and the places they fall to, for a box or the start platform.
void FallGroup(GameObject* parent, const std::string& name, Vector2 at, GameObject** group, GameObject** playerGo,
               engine::Label** playerTxt, std::vector<engine::Ref<engine::RectTransform>>& start,
               std::vector<engine::Ref<engine::RectTransform>>& end) {
    GameObject* g = GameObject::CreateUI(name, parent);
    g->GetRectTransform()->anchoredPosition = at;
    g->GetRectTransform()->sizeDelta = {160, 80};
    // Both tables use the group's own space and share an index: avatar 0 stands at {-48, 12} and
    // falls to {-90, -150}. FallApart reads the two anchored positions directly, so an avatar and
    // its fall marker must stay children of the same object.
    const Vector2 spots[] = {{-48, 12}, {0, 24}, {48, 12}};
    const Vector2 falls[] = {{-90, -150}, {10, -170}, {95, -140}};
    for (int i = 0; i < 3; ++i) {
        GameObject* a = W::Image(g, "Avatar" + std::to_string(i), "ice_quest/avatar_10", {54, 54}, spots[i]);
        start.push_back(a->GetRectTransform());
        GameObject* f = GameObject::CreateUI("Fall" + std::to_string(i), g);
        f->GetRectTransform()->anchoredPosition = falls[i];
        end.push_back(f->GetRectTransform());
        // The player's picture is a child of the middle avatar and slightly larger than it, 58
        // against 54, so it covers that avatar and falls along with it. On a box it stays hidden
        // until SetupAnimFailed is told that the player is in the group.
        if (i == 1) {
            *playerGo = W::Image(a, "PlayerFail", "ice_quest/avatar_player", {58, 58}, {0, 0});
            *playerTxt = W::Label(*playerGo, "Initial", "Y", {58, 40}, {0, -2}, 26);
            (*playerGo)->SetActive(false);
        }
    }
    g->SetActive(false);
    *group = g;
}

// Eight boxes snaking up from the start platform to the goal.
Vector2 BoxAt(int i) {
    // There are eight entries, so i must stay within 0 to 7. i = 2 gives {250, -300 + 180} = {250,
    // -120}, and i = 7, the last box, gives {0, 330}, a little below the goal at y 395.
    constexpr float X[] = {-250, 0, 250, 0, -250, 0, 250, 0};
    return {X[i], -300.0f + 90.0f * static_cast<float>(i)};
}

GameObject* BuildPanel(GameObject* parent) {
    GameObject* root = GameObject::CreateUI("PanelIceQuest", parent);
    GameObject* window = W::Frame(root, WINDOW, "EVENT_ICE_QUEST");
    engine::ConstructionScope scope;
    auto* panel = root->AddComponent<PanelIceQuest>();
    panel->btnClose = Close<PanelIceQuest>(window, WINDOW, &PanelIceQuest::HHide);

    engine::Label* time = nullptr;
    engine::Label* time2 = nullptr;
    Timer(window, "RunTimer", {0, 690}, &time);
    Timer(window, "WaitTimer", {0, 690}, &time2);
    panel->txtTime = time;
    panel->txtTime2 = time2;
    GameObject* steps = W::Image(window, "Steps", "ui/panel", {300, 110}, {-250, 590});
    W::Image(steps, "Icon", "ice_quest/ice_box", {80, 80}, {-90, 0});
    panel->levelProgress = Dark(steps, "TxtSteps", {180, 70}, {40, 0}, 44);
    GameObject* players = W::Image(window, "Players", "ui/panel", {300, 110}, {250, 590});
    W::Image(players, "Icon", "ice_quest/avatar_4", {80, 80}, {-90, 0});
    panel->playerRemain = Dark(players, "TxtPlayers", {200, 70}, {40, 0}, 44);
    panel->txtDescription = Dark(window, "TxtDescription", {880, 100}, {0, 478}, 34);

    GameObject* stage = W::Image(window, "Stage", "ui/panel", {900, 1000}, {0, -120});
    stage->GetComponent<engine::Image>()->color = WATER;
    GameObject* start = W::Image(stage, "StartPoint", "ice_quest/ice_platform", {330, 150}, {0, -415});
    panel->startPoint = start->GetRectTransform();
    GameObject* goal = W::Image(stage, "EndPoint", "ice_quest/ice_goal", {240, 200}, {-250, 395});
    panel->endPoint = goal->GetRectTransform();
    for (int i = 0; i < 8; ++i) {
        // The holder stays still and only the picture inside it is tweened. The jump point and the
        // fallen group are children of the picture, so whoever stands on the box bobs and sinks
        // with it, while the splash, a child of the holder, does not.
        GameObject* holder = GameObject::CreateUI("Box" + std::to_string(i + 1), stage);
        holder->GetRectTransform()->anchoredPosition = BoxAt(i);
        holder->GetRectTransform()->sizeDelta = {160, 120};
        GameObject* fx = W::Image(holder, "Splash", "ice_quest/splash", {220, 90}, {0, -40});
        fx->SetActive(false);
        GameObject* pic = W::Image(holder, "Box", "ice_quest/ice_box", {150, 110}, {0, 0});
        GameObject* jump = GameObject::CreateUI("JumpPos", pic);
        jump->GetRectTransform()->anchoredPosition = {0, 40};
        auto* box = holder->AddComponent<IceQuestBox>();
        box->boxImage = pic->GetComponent<engine::Image>();
        box->jumpPos = jump->GetRectTransform();
        box->boxFX = fx;
        GameObject* group = nullptr;
        GameObject* playerGo = nullptr;
        engine::Label* playerTxt = nullptr;
        FallGroup(pic, "Failed", {0, 46}, &group, &playerGo, &playerTxt, box->start, box->end);
        box->failed = group;
        box->playerFailGO = playerGo;
        box->playerFailTxt = playerTxt;
        // The list order is the climbing order: index 0 is the lowest box, next to the start
        // platform.
        panel->boxList.push_back(box);
    }
    {
        GameObject* group = nullptr;
        GameObject* playerGo = nullptr;
        engine::Label* playerTxt = nullptr;
        // The start platform has no IceQuestBox, so its group of falling avatars is kept on the
        // panel itself.
        FallGroup(start, "Failed", {-70, 70}, &group, &playerGo, &playerTxt, panel->start, panel->end);
        panel->failed = group;
        panel->playerFailGO = playerGo;
        panel->playerFailTxt = playerTxt;
    }
    // The travelling group: four companions around the player.
    GameObject* groupGo = GameObject::CreateUI("Player", start);
    groupGo->GetRectTransform()->sizeDelta = {200, 100};
    auto* traveller = groupGo->AddComponent<IceQuestPlayer>();
    const Vector2 around[] = {{-62, 30}, {62, 30}, {-34, 62}, {34, 62}};
    for (int i = 0; i < 4; ++i) {
        GameObject* b = W::Image(groupGo, "Bot" + std::to_string(i), "ice_quest/avatar_10", {56, 56}, around[i]);
        traveller->bots.push_back(b->GetComponent<engine::Image>());
    }
    // Built after the four companions so that the player is drawn in front of them.
    traveller->playerTxt = PlayerAvatar(groupGo, "Me", 76, {0, 36});
    // PlayerAvatar returns only the label, so the avatar's object is looked up by name; the name
    // here must match the one passed above.
    traveller->player = groupGo->GetTransform()->Find("Me")->GetGameObject();
    panel->player = traveller;

    // The strip and the button below it fit between the stage's lower edge, -120 - 500 = -620, and
    // the window's, -860: the strip spans -623 to -713 and the button -731 to -841. Both start
    // hidden.
    GameObject* out = W::Image(window, "Eliminated", "ui/button_red", {800, 90}, {0, -668});
    W::Localized(out, "TxtOut", "ICE_QUEST_ELIMINATED", {760, 76}, {0, 2}, 36);
    out->SetActive(false);
    panel->context2 = out;
    GameObject* hint2 = W::Image(window, "BtnContinue", "ui/button_green", {520, 110}, {0, -786});
    W::Localized(hint2, "Caption", "TAP_TO_CONTINUE", {480, 90}, {0, 4}, 40);
    W::OnClick(hint2, &PanelIceQuest::OnClickContinue);
    hint2->SetActive(false);
    panel->tapToContinue2 = hint2;

    // The find sequence covers the whole window, close button included: the run is confirmed from it.
    GameObject* find = GameObject::CreateUI("GroupFind", window);
    find->GetRectTransform()->sizeDelta = {WINDOW.x - 40, WINDOW.y - 130};
    find->GetRectTransform()->anchoredPosition = {0, -45};
    find->AddComponent<engine::Image>()->color = Color{0.88f, 0.95f, 1.0f, 1};
    DarkKey(find, "TxtFinding", "ICE_QUEST_FINDING", {880, 90}, {0, 600}, 52);
    panel->playerFindCount = Dark(find, "TxtCount", {400, 90}, {0, 490}, 64);
    engine::Label* me = PlayerAvatar(find, "Me", 200, {0, 250});
    panel->findPlayerName = me;
    for (int i = 0; i < FIND_AVATARS; ++i) {
        // The column is i % 5 and the row is i / 5 in whole numbers: avatar 7 is in column 2 of
        // row 1, at {-340 + 340, -60 - 190} = {0, -250}.
        const Vector2 at{-340.0f + 170.0f * (i % 5), -60.0f - 190.0f * (i / 5)};
        GameObject* a = W::Image(find, "Avatar" + std::to_string(i), "ice_quest/avatar_10", {140, 140}, at);
        panel->botAvatars.push_back(a->GetComponent<engine::Image>());
    }
    DarkKey(find, "TxtRule", "ICE_QUEST_RULE", {860, 120}, {0, -460}, 36);
    GameObject* hint1 = W::Image(find, "BtnContinue", "ui/button_green", {520, 120}, {0, -650});
    W::Localized(hint1, "Caption", "TAP_TO_CONTINUE", {480, 90}, {0, 4}, 40);
    // Both continue buttons call the same handler; they are separate objects because this one
    // belongs to the find group and goes away with it.
    W::OnClick(hint1, &PanelIceQuest::OnClickContinue);
    hint1->SetActive(false);
    panel->TapToContinue1 = hint1;
    find->SetActive(false);
    panel->groupFind = find;
    return root;
}

GameObject* BuildIntro(GameObject* parent) {
    const Vector2 size{900, 1200};
    GameObject* root = GameObject::CreateUI("PopupIceQuestIntro", parent);
    GameObject* window = W::Frame(root, size, "EVENT_ICE_QUEST");
    engine::ConstructionScope scope;
    auto* popup = root->AddComponent<PopupIceQuestIntro>();
    Close<PopupIceQuestIntro>(window, size, &PopupIceQuestIntro::HHide);
    GameObject* art = W::Image(window, "Art", "ui/panel", {760, 420}, {0, 230});
    art->GetComponent<engine::Image>()->color = WATER;
    W::Image(art, "Platform", "ice_quest/ice_platform", {260, 120}, {-230, -120});
    W::Image(art, "Box1", "ice_quest/ice_box", {130, 96}, {-40, -40});
    W::Image(art, "Box2", "ice_quest/ice_box", {130, 96}, {120, 40});
    W::Image(art, "Goal", "ice_quest/ice_goal", {180, 150}, {260, 110});
    PlayerAvatar(art, "Me", 90, {-230, -40});
    DarkKey(window, "TxtDescription", "ICE_QUEST_INTRO", {780, 200}, {0, -110}, 40);
    engine::Label* time = nullptr;
    Timer(window, "Timer", {0, -290}, &time);
    popup->txtTime = time;
    GameObject* play = W::TextButton(window, "BtnPlay", "ui/button_green", "ICE_QUEST_START", {460, 140}, {0, -450});
    W::OnClick(play, &PopupIceQuestIntro::StartEvent);
    return root;
}

GameObject* BuildEnd(GameObject* parent) {
    const Vector2 size{880, 940};
    GameObject* root = GameObject::CreateUI("PopupIceQuestEnd", parent);
    GameObject* window = W::Frame(root, size, "EVENT_ICE_QUEST");
    engine::ConstructionScope scope;
    auto* popup = root->AddComponent<PopupIceQuestEnd>();
    Close<PopupIceQuestEnd>(window, size, &PopupIceQuestEnd::HHide);
    W::Image(window, "Goal", "ice_quest/ice_goal", {260, 220}, {0, 200});
    // Both messages lie at the same place, and SShow activates just one of them by the saved lose
    // flag. Each sits in a wrapper object because DarkKey returns nothing to toggle.
    GameObject* win = GameObject::CreateUI("TxtWin", window);
    DarkKey(win, "Text", "ICE_QUEST_END_WIN", {760, 160}, {0, -20}, 42);
    GameObject* lose = GameObject::CreateUI("TxtLose", window);
    DarkKey(lose, "Text", "ICE_QUEST_END_LOSE", {760, 160}, {0, -20}, 42);
    popup->txtWin = win;
    popup->txtLose = lose;
    DarkKey(window, "TxtNext", "ICE_QUEST_NEXT", {760, 60}, {0, -160}, 34);
    engine::Label* time = nullptr;
    Timer(window, "Timer", {0, -240}, &time);
    popup->txtTime = time;
    GameObject* ok = W::TextButton(window, "BtnContinue", "ui/button_green", "OK", {400, 130}, {0, -370});
    W::OnClick(ok, &PopupIceQuestEnd::HHide);
    return root;
}

GameObject* BuildReward(GameObject* parent) {
    const Vector2 size{900, 1180};
    GameObject* root = GameObject::CreateUI("PopupIceQuestReward", parent);
    GameObject* window = W::Frame(root, size, "EVENT_ICE_QUEST");
    engine::ConstructionScope scope;
    auto* popup = root->AddComponent<PopupIceQuestReward>();
    W::Image(window, "Goal", "ice_quest/ice_goal", {300, 250}, {0, 330});
    popup->txtPlayerName = PlayerAvatar(window, "Me", 130, {0, 150});
    for (int i = 0; i < 6; ++i) {
        // The first three stand left of the player and the other three mirror them: i = 0, 1, 2
        // give -130, -225, -320 and i = 3, 4, 5 give 130, 225, 320. The nearest one, 84 wide,
        // begins 88 units from the centre, clear of the player's avatar, which reaches 65.
        const float x = (i < 3 ? -1.0f : 1.0f) * (130.0f + 95.0f * static_cast<float>(i % 3));
        GameObject* b = W::Image(window, "Bot" + std::to_string(i), "ice_quest/avatar_10", {84, 84}, {x, 140});
        popup->bots.push_back(b->GetComponent<engine::Image>());
    }
    popup->txtDescription = Dark(window, "TxtDescription", {780, 140}, {0, -20}, 38);
    GameObject* prize = W::Image(window, "Reward", "ui/panel", {380, 170}, {0, -200});
    W::Image(prize, "Coin", "item/coin", {110, 110}, {-100, 0});
    popup->txtReward = Dark(prize, "TxtReward", {200, 90}, {60, 0}, 60);
    popup->reward = prize;
    GameObject* claim = W::TextButton(window, "BtnClaim", "ui/button_green", "CLAIM", {440, 140}, {0, -420});
    // No close button is added to this window: the claim button calls HHide, which pays the prize
    // before the popup goes away.
    W::OnClick(claim, &PopupIceQuestReward::HHide);
    popup->claim = claim;
    return root;
}

GameObject* BuildIcon(GameObject* parent) {
    GameObject* root = W::Image(parent, "IceQuestHomeIcon", "ui/booster_button", {170, 170}, {0, 0});
    engine::ConstructionScope scope;
    auto* icon = root->AddComponent<IceQuestHomeIcon>();
    icon->button = root->AddComponent<lib::qvm::UIButton>();
    W::Image(root, "Picture", "ice_quest/ice_icon", {130, 130}, {0, 14});
    GameObject* back = W::Image(root, "Bar", "ui/progress_back", {150, 30}, {0, -44});
    // The fill is 12 units smaller than its back in both directions, which leaves a rim of 6
    // units. Progress is shown through the fill amount, starting at zero, and not by resizing the
    // image.
    GameObject* fillGo = W::Image(back, "Fill", "ui/progress_fill", {138, 18}, {0, 0});
    auto* fill = fillGo->GetComponent<engine::Image>();
    fill->type = engine::Image::Type::Filled;
    fill->fillMethod = engine::Image::FillMethod::Horizontal;
    fill->fillKeepsBorders = true;
    fill->color = ICE;
    fill->SetFillAmount(0);
    icon->fillBar = fill;
    GameObject* time = W::Image(root, "Time", "ui/toast", {180, 56}, {0, -90});
    icon->txtTime = W::Label(time, "TxtTime", "", {170, 46}, {0, 2}, 30);
    GameObject* noti = W::Image(root, "Notice", "ui/notice_dot", {48, 48}, {-66, 56});
    noti->SetActive(false);
    icon->noti = noti;
    return root;
}
}  // namespace

// Ties each template name to its builder. The builders are local to this file, so other code
// reaches them only through these registrations, which have to be made before a template is asked
// for by name.
void PanelIceQuest::RegisterTemplates() {
    RegisterOnce(IceQuestManager::PANEL_TEMPLATE, BuildPanel);
    RegisterOnce(IceQuestManager::INTRO_TEMPLATE, BuildIntro);
    RegisterOnce(IceQuestManager::END_TEMPLATE, BuildEnd);
    RegisterOnce(IceQuestManager::REWARD_TEMPLATE, BuildReward);
    IceQuestHomeIcon::RegisterTemplate();
}

// A function of its own, so the icon can be registered without the panel and popups;
// PanelIceQuest::RegisterTemplates calls it as well.
void IceQuestHomeIcon::RegisterTemplate() {
    RegisterOnce(IceQuestManager::ICON_TEMPLATE, BuildIcon);
}

}  // namespace KRV::IceQuest
