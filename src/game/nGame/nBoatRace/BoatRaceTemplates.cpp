// The boat race's screens as the game scene builds them: the race panel over the sea
// with a lane per racer, the intro with the ladder's chests, the find-player wait, the
// home icon and the standings strip of the win popup.
#include "engine/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "game/nGame/nBoatRace/BoatRaceHomeIcon.h"
#include "game/nGame/nBoatRace/BoatRaceInWin.h"
#include "game/nGame/nBoatRace/BoatRaceManager.h"
#include "game/nGame/nBoatRace/PanelBoatRace.h"
#include "game/nGame/nBoatRace/PopupBoatRaceFindPlayer.h"
#include "game/nGame/nBoatRace/PopupBoatRaceIntro.h"
#include "game/nUI/TemplateParts.h"
#include "game/nUI/nSetting/PopupWidgets.h"
#include "game/nUI/nToolTip/ToolTipTemplates.h"
#include "lib/qvm/UIButton.h"

namespace KRV {

using engine::GameObject;
using engine::Vector2;
using nUI::TemplateParts::Picture;
using nUI::TemplateParts::RegisterOnce;
using W = nUI::nSetting::PopupWidgets;
using nUI::nToolTip::ChestToolTip;

namespace {

constexpr engine::Color INK{0.16f, 0.22f, 0.42f, 1};
constexpr engine::Color SEA{0.16f, 0.52f, 0.82f, 1};
constexpr engine::Color LANE_LINE{1, 1, 1, 0.45f};
// Shared by the panel's lanes and the win strip's tiles, so both grow together when it changes.
constexpr int MAX_LANES = 8;

// Plain ink text without an outline, for light backgrounds. It starts empty, and the owning
// component writes the text later.
engine::Label* Body(GameObject* parent, const std::string& name, Vector2 size, Vector2 at, float fontSize) {
    engine::Label* label = W::Label(parent, name, "", size, at, fontSize);
    label->color = INK;
    label->outlineWidth = 0;
    return label;
}

engine::Label* Outlined(GameObject* parent, const std::string& name, Vector2 size, Vector2 at, float fontSize) {
    engine::Label* label = nUI::TemplateParts::Text(name, parent, fontSize, size);
    label->GetRectTransform()->anchoredPosition = at;
    label->outlineColor = INK;
    return label;
}

// A child anchored at its parent's bottom left, growing up from there.
engine::RectTransform* FromBottomLeft(GameObject* go, Vector2 size, Vector2 at, bool stretchUp = false) {
    // The pivot is at the bottom centre, so at.x names the middle of the child and not its left
    // edge: a lane 216 wide placed at 108 spans 0 to 216. When stretched up, size.y is added to
    // the parent's height, and 0 therefore means exactly as tall as the parent.
    engine::RectTransform* r = go->GetRectTransform();
    r->anchorMin = {0, 0};
    r->anchorMax = {0, stretchUp ? 1.0f : 0.0f};
    r->pivot = {0.5f, 0};
    r->sizeDelta = size;
    r->anchoredPosition = at;
    return r;
}

// Builds one racer's lane and wires its parts into a BoatRaceShip. Lanes are created at x 0, on
// top of each other, and carry no horizontal place of their own yet.
BoatRaceShip* MakeLane(GameObject* sea, int i) {
    GameObject* lane = GameObject::CreateUI("Lane" + std::to_string(i), sea);
    // Stretched to the sea's height, which GetShipByPoint measures as the length of the course.
    FromBottomLeft(lane, {216, 0}, {0, 0}, true);
    auto* ship = lane->AddComponent<BoatRaceShip>();
    // A boat with no points yet stands clear above its name plate at the lane's foot.
    ship->shipStart = 0.2f;
    GameObject* boat = GameObject::CreateUI("Ship", lane);
    engine::RectTransform* boatRect = boat->GetRectTransform();
    // Anchored at the lane's foot, so the height returned by GetShipByPoint can be used directly
    // as the boat's position.
    boatRect->anchorMin = boatRect->anchorMax = {0.5f, 0};
    boatRect->sizeDelta = {110, 165};
    ship->ship = boatRect;
    // The wake hangs under the boat and not under the bobbing body, so it follows the sail without
    // tilting. It stays hidden until a sail starts.
    GameObject* wake = Picture("Wake", boat, "race/wake", {120, 120}, {0, -110});
    wake->SetActive(false);
    ship->shipVFX = wake;
    GameObject* body = Picture("Boat", boat, "race/boat", {110, 165}, {0, 0});
    // The inner picture is what bobs, while the outer boat rect carries the progress along the
    // lane.
    ship->shipRect = body->GetRectTransform();
    // An empty marker above the boat that travels with it; UpdateTxtPoint copies its position to
    // the points block.
    GameObject* pos = GameObject::CreateUI("TxtPos", boat);
    pos->GetRectTransform()->anchoredPosition = {0, 118};
    ship->txtPos = pos->GetTransform();
    // The block belongs to the lane, so it does not move with the boat by itself. That leaves
    // ChangeTxtParent free to hang it under another parent.
    GameObject* block = W::Image(lane, "PointBlock", "ui/badge_count", {86, 86}, {0, 0});
    // The label must stay a direct child of the block, since txtPointConainer takes the label's
    // parent as the thing to show, hide and move.
    ship->txtPoint = Outlined(block, "TxtPoint", {80, 60}, {0, 2}, 40);
    engine::Label* name = Outlined(lane, "TxtName", {200, 50}, {0, 0}, 30);
    engine::RectTransform* nameRect = name->GetRectTransform();
    // Anchored at the lane's foot, from where SetData and SetLose measure the height of the name
    // plate.
    nameRect->anchorMin = nameRect->anchorMax = {0.5f, 0};
    nameRect->pivot = {0.5f, 0};
    ship->txtName = name;
    return ship;
}

void RegisterPanel() {
    RegisterOnce(BoatRaceManager::PANEL_TEMPLATE, [](GameObject* parent) {
        GameObject* root = GameObject::CreateUI("PanelBoatRace", parent);
        root->GetRectTransform()->StretchToParent();
        GameObject* content = GameObject::CreateUI("Content", root);
        content->GetRectTransform()->StretchToParent();
        // The content's own image is the panel's dim backdrop (the panel base sets its alpha); the
        // shore over it is opaque, so home does not show through the header.
        content->AddComponent<engine::Image>()->color = {0, 0, 0, 1};
        GameObject* shore = GameObject::CreateUI("Shore", content);
        shore->GetRectTransform()->StretchToParent();
        shore->AddComponent<engine::Image>()->color = {0.93f, 0.86f, 0.68f, 1};
        // Opened before the component is added and held until the builder returns, so it spans the
        // wiring of the fields below. The other builders keep the same order.
        engine::ConstructionScope scope;
        auto* panel = root->AddComponent<PanelBoatRace>();

        // The header: title, chest, countdown, what the race asks.
        GameObject* top = GameObject::CreateUI("Top", content);
        engine::RectTransform* topRect = top->GetRectTransform();
        // Pinned to the top edge across the full width: a width delta of 0 adds nothing to the
        // parent's width, and the 420 hang down from the edge.
        topRect->anchorMin = {0, 1};
        topRect->anchorMax = {1, 1};
        topRect->pivot = {0.5f, 1};
        topRect->sizeDelta = {0, 420};
        panel->rectTopContainer = topRect;
        // Children stand from the header's centre: 210 below its top edge.
        panel->txtTitle = Outlined(top, "TxtTitle", {700, 90}, {0, 120}, 64);
        GameObject* chest = W::Image(top, "Chest", "chests/wood_close", {170, 170}, {390, 70});
        panel->chest = chest->GetComponent<engine::Image>();
        // The button's callback holds a Ref, so a press after the panel is gone does nothing.
        engine::Ref<PanelBoatRace> tipOwner = panel;
        chest->AddComponent<lib::qvm::UIButton>()->onClick.AddListener([tipOwner] {
            if (PanelBoatRace* p = tipOwner.Get()) p->ShowTooltip();
        });
        Picture("Timer", top, "ui/icon_timer", {70, 70}, {-120, 30});
        panel->txtTime = Body(top, "TxtTime", {260, 70}, {40, 30}, 44);
        panel->txtDescription = Body(top, "TxtDescription", {900, 120}, {0, -110}, 38);
        GameObject* close = W::Image(top, "BtnClose", "ui/icon_close", {110, 110}, {-460, 120});
        close->AddComponent<lib::qvm::UIButton>()->onClick.AddListener([] {
            if (PanelBoatRace* p = PanelBoatRace::gInstance()) p->HHide();
        });

        // The sea between header and footer; the lanes stand in it from the left edge.
        GameObject* sea = W::Image(content, "Sea", "ui/panel", {0, 1240}, {0, 0});
        sea->GetComponent<engine::Image>()->color = SEA;
        engine::RectTransform* seaRect = sea->GetRectTransform();
        seaRect->anchorMin = {0, 0};
        seaRect->anchorMax = {1, 0};
        seaRect->pivot = {0.5f, 0};
        // Raised by 260 to leave a footer, where the continue button of a lost race has its place.
        seaRect->anchoredPosition = {0, 260};
        panel->rectSea = seaRect;
        GameObject* finish = Picture("Finish", sea, "race/finish_flag", {110, 110}, {0, 0});
        engine::RectTransform* finishRect = finish->GetRectTransform();
        finishRect->anchorMin = finishRect->anchorMax = {1, 1};
        finishRect->anchoredPosition = {-70, -50};
        // Eight lanes need seven dividers. They are created before the lanes, so the boats are
        // drawn over them.
        for (int i = 0; i < MAX_LANES - 1; ++i) {
            GameObject* line = W::Image(sea, "Line" + std::to_string(i), "ui/panel", {6, 0}, {0, 0});
            line->GetComponent<engine::Image>()->color = LANE_LINE;
            panel->lineList.push_back(FromBottomLeft(line, {6, 0}, {0, 0}, true));
        }
        // The order of shipList is the lane order, and lane 0 is the player's in the manager's
        // cached points as well.
        for (int i = 0; i < MAX_LANES; ++i)
            panel->shipList.push_back(MakeLane(sea, i));
        GameObject* leader = Picture("TopShip", sea, "ui/icon_star", {90, 90}, {0, 0});
        engine::RectTransform* leaderRect = leader->GetRectTransform();
        leaderRect->anchorMin = leaderRect->anchorMax = {0, 1};
        // At 108 the star stands over the middle of a 216 wide lane at the left edge, 50 below the
        // top of the sea.
        leaderRect->anchoredPosition = {108, -50};
        panel->topShip = leaderRect;

        // Covers the same area as the sea but comes later among the children, so what it holds is
        // drawn over the boats. Its size and offset repeat the sea's numbers and have to change
        // with them.
        GameObject* fore = GameObject::CreateUI("Foreground", content);
        engine::RectTransform* foreRect = fore->GetRectTransform();
        foreRect->anchorMin = {0, 0};
        foreRect->anchorMax = {1, 0};
        foreRect->pivot = {0.5f, 0};
        foreRect->sizeDelta = {0, 1240};
        foreRect->anchoredPosition = {0, 260};
        panel->rectForeground = foreRect;

        // The result: the chest for the winner, or the race lost.
        GameObject* win = W::Image(fore, "Win", "ui/panel", {216, 330}, {0, 0});
        engine::RectTransform* winRect = win->GetRectTransform();
        winRect->anchorMin = winRect->anchorMax = {0, 1};
        winRect->anchoredPosition = {108, -330};
        GameObject* winChest = W::Image(win, "WinChest", "chests/wood_close", {170, 170}, {0, 60});
        panel->winChest = winChest->GetComponent<engine::Image>();
        GameObject* claim = W::TextButton(win, "BtnClaim", "ui/button_green", "CLAIM", {200, 100}, {0, -100});
        W::OnClick(claim, &PanelBoatRace::OnClickWin);
        // Both result blocks start hidden, so a freshly built panel shows neither outcome.
        win->SetActive(false);
        panel->goWin = win;
        // A child of the content and not of the foreground, which puts it in the footer. The
        // button is 130 tall and centred at 150, so it spans 85 to 215 and stays below the sea's
        // edge at 260.
        GameObject* lose = GameObject::CreateUI("Lose", content);
        lose->GetRectTransform()->anchorMin = lose->GetRectTransform()->anchorMax = {0.5f, 0};
        lose->GetRectTransform()->anchoredPosition = {0, 150};
        GameObject* next = W::TextButton(lose, "BtnContinue", "ui/button_blue", "CONTINUE", {420, 130}, {0, 0});
        W::OnClick(next, &PanelBoatRace::OnClickLose);
        lose->SetActive(false);
        panel->goLose = lose;
        // Over everything, so the header's chest can tell what it holds above the sea.
        ChestToolTip* tip = nUI::nToolTip::ToolTipTemplates::MakeChestToolTip(content);
        panel->chestToolTip = tip;
        return root;
    });
}

void RegisterIntro() {
    RegisterOnce(BoatRaceManager::INTRO_TEMPLATE, [](GameObject* parent) {
        const Vector2 size{900, 1150};
        GameObject* root = GameObject::CreateUI("PopupBoatRaceIntro", parent);
        GameObject* window = W::Frame(root, size, "EVENT_BOAT_RACE");
        engine::ConstructionScope scope;
        auto* intro = root->AddComponent<PopupBoatRaceIntro>();
        GameObject* close =
            W::Image(window, "BtnClose", "ui/icon_close", {120, 120}, {size.x / 2 - 70, size.y / 2 - 70});
        close->AddComponent<lib::qvm::UIButton>()->onClick.AddListener([] {
            if (PopupBoatRaceIntro* p = PopupBoatRaceIntro::gInstance()) p->HHide();
        });
        Picture("Boat", window, "race/boat_icon", {260, 260}, {-180, 250});
        GameObject* main = W::Image(window, "ChestMain", "chests/wood_close", {260, 260}, {180, 250});
        intro->imageChestMain = main->GetComponent<engine::Image>();
        W::Localized(window, "TxtDescription", "UI_BOAT_RACE_INTRO", {760, 120}, {0, 40}, 38)->label->color = INK;

        GameObject* ladder = GameObject::CreateUI("Ladder", window);
        ladder->GetRectTransform()->anchoredPosition = {0, -140};
        // The 12 extra units give a margin of 6 at each end of the bar, which is why the fill
        // starts at x 6.
        GameObject* back = W::Image(ladder, "BarBack", "ui/progress_back", {intro->barWidth + 12, 40}, {0, 0});
        GameObject* fill = W::Image(back, "BarFill", "ui/progress_fill", {0, 28}, {0, 0});
        engine::RectTransform* fillRect = fill->GetRectTransform();
        fillRect->anchorMin = fillRect->anchorMax = {0, 0.5f};
        // The pivot at the left end makes the fill grow to the right when its width is set. It
        // starts at width 0, an empty bar.
        fillRect->pivot = {0, 0.5f};
        fillRect->anchoredPosition = {6, 0};
        intro->progressBar = fillRect;
        GameObject* ring = Picture("FxChest", ladder, "ui/tutorial_ring", {150, 150}, {0, 0});
        intro->fxChest = ring->GetRectTransform();
        // No ladder chests are built here; the popup is given the parent to put them under.
        intro->chestsParent = ladder;

        Picture("Timer", window, "ui/icon_timer", {70, 70}, {-120, -300});
        intro->txtTime = Body(window, "TxtTime", {260, 70}, {40, -300}, 44);
        GameObject* play = W::TextButton(window, "BtnContinue", "ui/button_green", "PLAY", {420, 140}, {0, -440});
        W::OnClick(play, &PopupBoatRaceIntro::OnClick);
        intro->btnPlay = play;
        return root;
    });
}

// The wait has a frame, a boat and a text but no button, and no widget is handed to its component.
void RegisterFindPlayer() {
    RegisterOnce(BoatRaceManager::FIND_PLAYER_TEMPLATE, [](GameObject* parent) {
        const Vector2 size{800, 560};
        GameObject* root = GameObject::CreateUI("PopupBoatRaceFindPlayer", parent);
        GameObject* window = W::Frame(root, size, "EVENT_BOAT_RACE");
        engine::ConstructionScope scope;
        root->AddComponent<PopupBoatRaceFindPlayer>();
        Picture("Boat", window, "race/boat_icon", {220, 220}, {0, 40});
        W::Localized(window, "TxtSearching", "SEARCHING_PLAYERS", {700, 80}, {0, -170}, 44)->label->color = INK;
        return root;
    });
}

void RegisterIcon() {
    RegisterOnce(BoatRaceManager::ICON_TEMPLATE, [](GameObject* parent) {
        GameObject* root = GameObject::CreateUI("BoatRaceHomeIcon", parent);
        root->GetRectTransform()->sizeDelta = {180, 200};
        engine::ConstructionScope scope;
        auto* icon = root->AddComponent<BoatRaceHomeIcon>();
        // Named through the BUTTON constant, so code that looks the button up by that constant
        // keeps working if the name changes.
        GameObject* button = W::Image(root, BoatRaceHomeIcon::BUTTON, "race/boat_icon", {160, 160}, {0, 20});
        engine::Ref<BoatRaceHomeIcon> ref = icon;
        button->AddComponent<lib::qvm::UIButton>()->onClick.AddListener([ref] {
            if (BoatRaceHomeIcon* i = ref.Get()) i->OnClick();
        });
        // This label is not declared in BoatRaceHomeIcon but comes from its base class;
        // CheckVisible writes the finished text into it.
        icon->txtTime = nUI::TemplateParts::Text("TxtTime", root, 30, {180, 44});
        icon->txtTime->GetRectTransform()->anchoredPosition = {0, -78};
        // The rank badge and the notice dot sit at the same height, mirrored at -62 and 62, so
        // both can show at once.
        GameObject* rank = Picture("Rank", root, "ui/badge_count", {64, 64}, {-62, 82});
        icon->rankGO = rank;
        icon->txtRank = Outlined(rank, "TxtRank", {60, 50}, {0, 2}, 34);
        icon->notification = Picture("Notice", root, "ui/notice_dot", {48, 48}, {62, 82});
        return root;
    });
}

// Above the win popup's window: the title and one tile per racer.
void RegisterInWin() {
    RegisterOnce(BoatRaceInWin::TEMPLATE, [](GameObject* parent) {
        // The parent is the win popup's window, or the popup itself when it has none, and the
        // strip's offset of 830 is measured from that.
        GameObject* root = W::Image(parent, "BoatRaceInWin", "ui/panel", {960, 230}, {0, 830});
        engine::ConstructionScope scope;
        auto* strip = root->AddComponent<BoatRaceInWin>();
        strip->txtRace = Body(root, "TxtRace", {600, 56}, {0, 80}, 38);
        GameObject* rows = GameObject::CreateUI("Rows", root);
        // Five shown tiles take 5 * 180 + 4 * 6 = 924 units and so fit the width of 930.
        rows->GetRectTransform()->sizeDelta = {930, 140};
        rows->GetRectTransform()->anchoredPosition = {0, -25};
        auto* layout = rows->AddComponent<engine::HorizontalLayoutGroup>();
        layout->spacing = 6;
        layout->childAlignment = engine::TextAnchor::MiddleCenter;
        // The group sets positions but not sizes, so the tiles keep their own 180 by 140.
        layout->childControlWidth = layout->childControlHeight = false;
        layout->childForceExpandWidth = layout->childForceExpandHeight = false;
        for (int i = 0; i < MAX_LANES; ++i) {
            GameObject* tile = GameObject::CreateUI("Ship" + std::to_string(i), rows);
            tile->GetRectTransform()->sizeDelta = {180, 140};
            auto* ship = tile->AddComponent<BoatRaceWinShip>();
            Picture("Boat", tile, "race/boat", {50, 75}, {0, 30});
            // The bot's and the player's labels lie on the same spots. That works because SetData
            // fills one pair and blanks the other.
            ship->txtName = Body(tile, "TxtName", {176, 40}, {0, -30}, 28);
            ship->txtProgress = Body(tile, "TxtProgress", {176, 36}, {0, -60}, 28);
            GameObject* player = W::Image(tile, "Player", "ui/badge_count", {180, 140}, {0, 0});
            player->GetComponent<engine::Image>()->color = {1.0f, 0.93f, 0.62f, 1};
            // Created after the boat and the first two labels, the highlight would cover them; as
            // first sibling it is drawn behind.
            player->GetTransform()->SetAsFirstSibling();
            ship->goPlayer = player;
            ship->txtPlayerName = Body(tile, "TxtPlayerName", {176, 40}, {0, -30}, 30);
            ship->txtPlayerProgress = Body(tile, "TxtPlayerProgress", {176, 36}, {0, -60}, 30);
            // Refresh fills this list from the front, so the order of the tiles is the order of
            // the places.
            strip->ships.push_back(ship);
        }
        // Starts hidden, and Refresh turns it on when there are standings to show.
        root->SetActive(false);
        return root;
    });
}

}  // namespace

// Called from Awake, because the screens, the home icon and the win strip are later created by
// these template names and need them registered by then.
void BoatRaceManager::RegisterTemplates() {
    RegisterPanel();
    RegisterIntro();
    RegisterFindPlayer();
    RegisterIcon();
    RegisterInWin();
}

}  // namespace KRV
