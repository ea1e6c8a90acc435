// The level-end popups as the game scene builds them: win, lose, out of lives
// and leave, in the game's look (framed window, sliced buttons, outlined texts).
#include <memory>

#include "engine/Scene.h"
#include "engine/anim/Animator.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutGroup.h"
#include "game/nGame/nWinStreak/WinStreakTemplates.h"
#include "game/nUI/TemplateParts.h"
#include "game/nUI/nIngame/UILoseEvent.h"
#include "game/nUI/nPopup/PopupLeave.h"
#include "game/nUI/nPopup/PopupLose.h"
#include "game/nUI/nPopup/PopupOutLive.h"
#include "game/nUI/nPopup/PopupParts.h"
#include "game/nUI/nPopup/PopupWin.h"
#include "game/nUI/nPopup/WindowBands.h"
#include "game/nUI/nSetting/PopupWidgets.h"

namespace nUI::nPopup {

using engine::GameObject;
using engine::Vector2;
using nUI::TemplateParts::Picture;
using nUI::TemplateParts::RegisterOnce;
using nUI::TemplateParts::Text;
using W = nUI::nSetting::PopupWidgets;
namespace P = PopupParts;

namespace {

// The same colour as the outline PopupParts::Title sets; change both together to keep titles and
// captions alike.
constexpr engine::Color INK{0.16f, 0.22f, 0.42f, 1};

// Writes the text as given, with no language key, so it suits numbers and texts a popup fills in
// itself. Words that must follow the language go through P::Localized.
engine::Label* Caption(GameObject* parent, const std::string& name, const std::string& text, Vector2 box, Vector2 at,
                       float size = 48) {
    engine::Label* label = Text(name, parent, size, box);
    label->GetRectTransform()->anchoredPosition = at;
    label->outlineColor = INK;
    label->SetText(text);
    return label;
}

// A horizontal bar: the back, its fill (returned) and nothing else.
engine::Image* Bar(GameObject* parent, const std::string& name, Vector2 size, Vector2 at) {
    GameObject* back = W::Image(parent, name, "ui/progress_back", size, at);
    // The fill is 12 units smaller than its back in both directions, which leaves a rim of 6 on
    // each side.
    GameObject* fillGo = W::Image(back, "Fill", "ui/progress_fill", {size.x - 12, size.y - 12}, {0, 0});
    auto* fill = fillGo->GetComponent<engine::Image>();
    fill->type = engine::Image::Type::Filled;
    fill->fillMethod = engine::Image::FillMethod::Horizontal;
    fill->fillKeepsBorders = true;
    // Starts empty; the owner moves the bar through the returned image.
    fill->SetFillAmount(0);
    return fill;
}

// The live events a give-up would cost: the sentence naming them, then one tile per
// event holding progress (its value under its name), at most three side by side.
void LoseEventList(GameObject* list) {
    using nUI::nIngame::LoseEvent;
    auto* events = list->AddComponent<nUI::nIngame::UILoseEvent>();
    events->textLose = Caption(list, "TextLose", "", {820, 70}, {0, 60}, 34);
    events->textLose->FitWrapped(20);  // a sentence naming three events takes two lines in some languages
    GameObject* rows = GameObject::CreateUI("Rows", list);
    rows->GetRectTransform()->sizeDelta = {820, 100};
    rows->GetRectTransform()->anchoredPosition = {0, -20};
    auto* layout = rows->AddComponent<engine::HorizontalLayoutGroup>();
    // Three tiles of 250 with two gaps of 16 take 782 of the 820 units; a fourth would need 1048,
    // so wider tiles or more of them call for a new layout.
    layout->spacing = 16;
    layout->childAlignment = engine::TextAnchor::MiddleCenter;
    // The group only places the tiles. With control and expansion off they keep their own 250 by
    // 100 size, however many are showing.
    layout->childControlWidth = layout->childControlHeight = false;
    layout->childForceExpandWidth = layout->childForceExpandHeight = false;
    // Each key does three jobs: it names the tile's object, captions it, and goes into the setup
    // as showText. The order here is also the order of the tiles from left to right.
    const std::pair<LoseEvent, const char*> kinds[] = {{LoseEvent::ScrewCollection, "EVENT_SCREW_COLLECTION"},
                                                       {LoseEvent::TurboRace, "EVENT_TURBO_RACE"},
                                                       {LoseEvent::WinStreak, "EVENT_WIN_STREAK"},
                                                       {LoseEvent::Tournament, "EVENT_TOURNAMENT"},
                                                       {LoseEvent::IceQuest, "EVENT_ICE_QUEST"},
                                                       {LoseEvent::BoatRace, "EVENT_BOAT_RACE"}};
    for (const auto& [kind, key] : kinds) {
        GameObject* row = W::Image(rows, key, "ui/panel", {250, 100}, {0, 0});
        P::Localized(row, "Name", key, {230, 40}, {0, 22}, 28);
        nUI::nIngame::LoseEventSetup setup;
        setup.loseEvent = kind;
        setup.go = row;
        setup.text = Caption(row, "Value", "", {230, 46}, {0, -22}, 38);
        setup.showText = key;
        // Tiles start hidden, so an event without progress takes no room in the row.
        row->SetActive(false);
        events->setups.push_back(std::move(setup));
    }
}

// The entrance animation of the win popup: one pass that ends in its "AnimComplete" event.
std::shared_ptr<const engine::AnimatorController> WinEntrance() {
    // Built on the first call and then shared by every win popup, which is why it is handed out as
    // const.
    static auto controller = [] {
        auto c = std::make_shared<engine::AnimatorController>();
        // The event sits at 0.5, the same figure as the state's length, so a change of one needs
        // the other. Its name must match the hook RegisterWin adds, or AnimComplete is never
        // called.
        c->states.push_back({"Enter", 0.5f, false, 1.0f, nullptr, {{0.5f, "AnimComplete"}}});
        c->defaultState = "Enter";
        return std::shared_ptr<const engine::AnimatorController>(c);
    }();
    return controller;
}

// The multiplier strip: five bands across local x -380..380, the centre one the richest.
void BuildStrip(GameObject* gacha, PopupWin* popup) {
    struct Band {
        float from, to;
        engine::Color color;
        const char* normal;
        const char* blended;
    };
    // Each band starts where the one before it ends, so no position along the strip falls between
    // two bands. The last two columns are the multipliers for the two text layers.
    const Band bands[] = {{-380, -234, {0.36f, 0.62f, 0.95f, 1}, "x2", "x1.5"},
                          {-234, -77, {0.55f, 0.4f, 0.9f, 1}, "x3", "x2"},
                          {-77, 77, {1.0f, 0.72f, 0.2f, 1}, "x5", "x3"},
                          {77, 234, {0.55f, 0.4f, 0.9f, 1}, "x3", "x2"},
                          {234, 380, {0.36f, 0.62f, 0.95f, 1}, "x2", "x1.5"}};
    GameObject* strip = GameObject::CreateUI("Strip", gacha);
    // The two layers carry different multipliers over the same coloured bands. Keeping each under
    // its own parent lets the popup swap the whole set by toggling two objects.
    GameObject* normal = GameObject::CreateUI("MultiAds", gacha);
    GameObject* blended = GameObject::CreateUI("MultiBlended", gacha);
    for (const Band& b : bands) {
        // Taking 6 off the width leaves a visible seam between neighbours. The first band, -380 to
        // -234, becomes 140 wide and is centred at -307; the middle one becomes 148 wide at 0.
        const Vector2 size{b.to - b.from - 6, 110};
        const Vector2 at{(b.from + b.to) / 2, 0};
        Picture("Band", strip, "", size, at)->GetComponent<engine::Image>()->color = b.color;
        Caption(normal, "Text", b.normal, size, at, 52);
        Caption(blended, "Text", b.blended, size, at, 52);
    }
    // The start position comes from PopupWin's own constants, so the template and the popup cannot
    // disagree on where the arrow begins.
    GameObject* arrow =
        Picture("Arrow", gacha, "ui/tooltip_arrow", {70, 50}, {PopupWin::ARROW_START_X, PopupWin::ARROW_Y});
    arrow->GetTransform()->SetLocalEulerAngles({0, 0, 180});  // pointing up at the strip
    // Only the normal multipliers show at first; with both layers active their texts would
    // overlap.
    blended->SetActive(false);
    popup->goMultiAds = normal;
    popup->goMultiBlended = blended;
    popup->goArrow = arrow;
}

// Positions are measured from the window's centre, so y runs from 700 at the top to -700 at the
// bottom. Each row that can disappear has its own parent object, and its parts are placed relative
// to that, so they hide and move together.
void RegisterWin() {
    RegisterOnce(PopupWin::TEMPLATE, [](GameObject* parent) {
        const Vector2 size{960, 1400};
        GameObject* root = GameObject::CreateUI("PopupWin", parent);
        GameObject* window = P::Window(root, size);
        engine::ConstructionScope scope;
        auto* popup = root->AddComponent<PopupWin>();
        W::Title(window, size, "LEVEL_COMPLETE");
        Picture("Stars", window, "ui/icon_star", {200, 200}, {0, 482});

        // The badge's centre is at x -370 and its left edge at -435, 45 units inside the frame.
        GameObject* streak = Picture("WinStreak", window, "ui/badge_count", {130, 130}, {-size.x / 2 + 110, 470});
        popup->goWinStreak = streak;
        popup->txtWinStreak = Caption(streak, "Count", "0", {120, 90}, {0, 0}, 52);

        GameObject* feature = GameObject::CreateUI("FeatureProgress", window);
        feature->GetRectTransform()->anchoredPosition = {0, 300};
        P::Localized(feature, "Caption", "NEXT_FEATURE", {600, 60}, {-60, 60}, 40);
        popup->fillFeatureProgress = Bar(feature, "Bar", {560, 56}, {-60, 0});
        GameObject* icon = Picture("Icon", feature, "", {110, 110}, {290, 10});
        icon->SetActive(false);  // until a feature's picture is known
        popup->iconFeatureProgress = icon->GetComponent<engine::Image>();
        popup->goFeatureProgress = feature;

        // BuildStrip works in this object's local space, with the strip centred on it, so the
        // arrow and bands need no change when the row is moved.
        GameObject* gacha = GameObject::CreateUI("Gacha", window);
        gacha->GetRectTransform()->anchoredPosition = {0, 110};
        BuildStrip(gacha, popup);
        popup->goGacha = gacha;

        GameObject* piggy = GameObject::CreateUI("PiggyBank", window);
        piggy->GetRectTransform()->anchoredPosition = {0, -90};
        GameObject* pigIcon = Picture("Piggy", piggy, "item/coin", {120, 120}, {-320, 0});
        pigIcon->GetComponent<engine::Image>()->color = {1, 0.7f, 0.8f, 1};
        popup->animPiggyBank = pigIcon->AddComponent<engine::Animator>();
        // Shares the place and size of the plain piggy picture and starts hidden. The popup holds
        // both, one through its animator and the other through its skeleton, and showing them
        // together would stack them.
        GameObject* pigSkeleton = Picture("PiggySkeleton", piggy, "item/coin", {120, 120}, {-320, 0});
        pigSkeleton->GetComponent<engine::Image>()->color = {1, 0.55f, 0.7f, 1};
        auto* skeleton = pigSkeleton->AddComponent<engine::SkeletonAnimation>();
        skeleton->SetAnimations({{"Coin_Pig", 0.8f}});
        pigSkeleton->SetActive(false);
        popup->piggySkeleton = skeleton;
        popup->fillPiggyBank = Bar(piggy, "Bar", {520, 56}, {60, 0});
        // Created after the bar and with the same box, so the text is drawn over the fill.
        popup->txtPiggyBank = Caption(piggy, "Text", "", {520, 56}, {60, 0}, 38);
        popup->goPiggyBank = piggy;

        GameObject* claimAd = GameObject::CreateUI("ClaimAd", window);
        claimAd->GetRectTransform()->anchoredPosition = {0, -300};
        // No click is bound here, nor on the plain claim below. Both buttons are stored in the
        // popup's fields, through which it can attach its own handlers.
        lib::qvm::UIButton* ads = P::Button(claimAd, "BtnClaimAds", "ui/button_green", "", {560, 140}, {0, 0}, nullptr);
        Picture("Video", ads->GetGameObject(), "ui/icon_play", {80, 80}, {-200, 0});
        Picture("Coin", ads->GetGameObject(), "item/coin", {80, 80}, {150, 0});
        popup->txtRewardAds = Caption(ads->GetGameObject(), "Amount", "40", {240, 110}, {20, 4}, 60);
        popup->btnClaimAds = ads;
        popup->goClaimAd = claimAd;

        // The plain claim says what it does and how much it pays.
        lib::qvm::UIButton* plain =
            P::Button(window, "BtnCompleted", "ui/button_blue", "", {560, 130}, {0, -490}, nullptr);
        P::Localized(plain->GetGameObject(), "Claim", "CLAIM", {290, 100}, {-115, 4}, 52);
        Picture("Coin", plain->GetGameObject(), "item/coin", {70, 70}, {85, 0});
        // Read from the component just added, so the amount shown is winReward's value at build
        // time. The label is not stored in a field.
        Caption(plain->GetGameObject(), "Amount", std::to_string(popup->winReward), {130, 100}, {195, 4}, 54);
        popup->btnCompleted = plain;
        // The rows that come and go; the feature's band is the smaller, so that with every row
        // gone the stars still clear the claim.
        auto* bands = window->AddComponent<WindowBands>();
        // The four bands add up to 750. The stars and the plain claim are 972 apart, so with every
        // band closed 222 units remain between their centres, against the 165 their half heights
        // need. Check this sum when adding a band or raising one.
        bands->Add({feature}, 150);
        bands->Add({gacha}, 200);
        bands->Add({piggy}, 210);
        bands->Add({claimAd}, 190);

        auto* entrance = window->AddComponent<engine::Animator>();
        entrance->SetController(WinEntrance());
        // Call looks up the live popup when the event fires, so the hook holds no pointer to it
        // and does nothing if there is none.
        entrance->AddEventHook("AnimComplete", P::Call(&PopupWin::AnimComplete));
        // Left disabled so that the entrance does not run by itself; the popup has the animator in
        // animationWin to start it when needed.
        entrance->SetEnabled(false);
        popup->animationWin = entrance;
        return root;
    });
}

// One window serves both pages of the popup. Pieces that stand in for each other are built at the
// same place, and the popup chooses among them through its fields, so each of them has to be
// stored there.
void RegisterLose() {
    RegisterOnce(PopupLose::TEMPLATE, [](GameObject* parent) {
        const Vector2 size{920, 1380};
        GameObject* root = GameObject::CreateUI("PopupLose", parent);
        GameObject* window = P::Window(root, size);
        engine::ConstructionScope scope;
        auto* popup = root->AddComponent<PopupLose>();
        popup->txtTitle = P::Title(window, size);
        // The close button and the keep-playing button further down run the same operation, so a
        // change to OnClickClose affects both.
        P::CloseButton(window, size, P::Call(&PopupLose::OnClickClose));

        // All four icons stand on the same spot, so the popup has to pick the one that shows.
        // Their index in arIcons follows this list, from the drill at 0 to the ice at 3;
        // reordering it changes which picture an index means.
        for (const char* sprite : {"booster/drill", "blocker/bomb", "blocker/shutter_closed", "blocker/ice"})
            popup->arIcons.emplace_back(Picture("Icon", window, sprite, {240, 240}, {0, 400}));

        GameObject* page1 = GameObject::CreateUI("Content1", window);
        // Left empty because the sentence depends on the loss; the popup writes it through
        // txtContent.
        popup->txtContent = Caption(page1, "Text", "", {780, 180}, {0, 190}, 40);
        popup->goContent1 = page1;
        GameObject* page2 = GameObject::CreateUI("Content2", window);
        P::Localized(page2, "Text", "LEAVE_LEVEL_DES", {780, 120}, {0, 90}, 46);
        // The live events at stake are listed here by the lose-event list.
        GameObject* eventList = GameObject::CreateUI("EventList", page2);
        eventList->GetRectTransform()->anchoredPosition = {0, -40};
        LoseEventList(eventList);
        // The draining streak stands where the first page shows its icon, clear of the sentence below.
        GameObject* streak = KRV::Winstreak::BuildWinStreakLose(page2);
        streak->GetRectTransform()->anchoredPosition = {0, 380};
        streak->GetTransform()->SetLocalScale({0.65f, 0.65f, 1});
        // The first page is the one visible after building. The second, with the events and the
        // streak, waits until the popup turns it on.
        page2->SetActive(false);
        popup->goContent2 = page2;

        GameObject* offers = W::Image(window, "IAPOffer", "ui/panel", {780, 230}, {0, -20});
        // Both offers are children of the same panel and overlap in its middle, so they are
        // alternatives. Each has its own field, apart from the panel's, so the popup can switch
        // one without the other.
        GameObject* special = GameObject::CreateUI("SpecialOffer", offers);
        P::Localized(special, "Text", "SPECIAL_OFFER", {500, 70}, {0, 40}, 44);
        popup->txtSpecialOfferTime = Caption(special, "Time", "", {400, 60}, {0, -30}, 38);
        popup->goSpecialOffer = special;
        GameObject* keepUp = GameObject::CreateUI("KeepUpOffer", offers);
        P::Localized(keepUp, "Text", "HARD_LEVEL_DES", {700, 120}, {0, 10}, 40);
        popup->goKeepUpOffer = keepUp;
        GameObject* pages = GameObject::CreateUI("PageOffer", offers);
        // The dots sit 95 below the panel's centre. With a half height of 115 and dots 24 high,
        // they end 8 units above its lower edge.
        pages->GetRectTransform()->anchoredPosition = {0, -95};
        for (float x : {-40.0f, 0.0f, 40.0f})
            Picture("Dot", pages, "ui/notice_dot", {24, 24}, {x, 0});
        // Stored as a transform, which gives the popup access to the dots as its children, in
        // left-to-right order.
        popup->pageOffer = pages->GetTransform();
        popup->goIAPOffer = offers;

        // The caption key is empty because the face holds three parts: the word, the coin and a
        // price that changes. The price box reaches from 115 to 275, just inside the half width of
        // 280.
        lib::qvm::UIButton* keep = P::Button(window, "BtnKeepPlaying", "ui/button_green", "", {560, 140}, {0, -240},
                                             P::Call(&PopupLose::OnClickKeepPlaying));
        P::Localized(keep->GetGameObject(), "Text", "REVIVE", {300, 110}, {-90, 4}, 54);
        Picture("Coin", keep->GetGameObject(), "item/coin", {70, 70}, {100, 0});
        popup->txtCost = Caption(keep->GetGameObject(), "Cost", "", {160, 100}, {195, 4}, 50);
        popup->btnKeepPlaying = keep->GetGameObject();
        lib::qvm::UIButton* video = P::Button(window, "BtnReviveAds", "ui/button_purple", "", {560, 130}, {0, -400},
                                              P::Call(&PopupLose::OnClickAdsRevive));
        Picture("Video", video->GetGameObject(), "ui/icon_play", {76, 76}, {-180, 0});
        P::Localized(video->GetGameObject(), "Text", "FREE", {300, 100}, {40, 4}, 52);
        popup->btnReviveAds = video->GetGameObject();
        popup->btnGiveUp = P::Button(window, "BtnGiveUp", "ui/button_red", "GIVE_UP", {460, 120}, {0, -560},
                                     P::Call(&PopupLose::OnClickGiveUp))
                               ->GetGameObject();
        // Takes the same place as the video revive, so the two must not be shown together.
        popup->btnRetry = P::Button(window, "BtnRetry", "ui/button_orange", "RETRY", {560, 130}, {0, -400},
                                    P::Call(&PopupLose::OnClickRetry))
                              ->GetGameObject();
        // Takes the place of the paid revive, with which it likewise alternates. It costs nothing:
        // the click goes to the close operation.
        popup->btnKeepStreak = P::Button(window, "BtnKeepStreak", "ui/button_green", "KEEP_PLAYING", {560, 140},
                                         {0, -240}, P::Call(&PopupLose::OnClickClose))
                                   ->GetGameObject();
        // Both alternates start hidden, which leaves the revive choices as the initial set.
        popup->btnRetry->SetActive(false);
        popup->btnKeepStreak->SetActive(false);
        auto* bands = window->AddComponent<WindowBands>();
        // The second page's list of events at stake takes the offers' place: the band stays while it shows.
        bands->Add({offers, page2}, 220);
        // Buttons that share a place share a band, so swapping one for the other keeps it open and
        // it closes only when both are hidden. The height of 160 equals the step between the rows
        // at -240, -400 and -560.
        bands->Add({popup->btnKeepPlaying, popup->btnKeepStreak}, 160);
        bands->Add({popup->btnReviveAds, popup->btnRetry}, 160);
        bands->Add({popup->btnGiveUp}, 160);
        return root;
    });
}

// The layout here is fixed, without closing bands: the one part that comes and goes is the
// free-life button, and as the lowest item it leaves no hole between the others when hidden.
void RegisterOutLive() {
    RegisterOnce(PopupOutLive::TEMPLATE, [](GameObject* parent) {
        const Vector2 size{880, 1080};
        GameObject* root = GameObject::CreateUI("PopupOutLive", parent);
        GameObject* window = P::Window(root, size);
        engine::ConstructionScope scope;
        auto* popup = root->AddComponent<PopupOutLive>();
        W::Title(window, size, "OUT_OF_LIVES");
        // Wired to OnClose and not to a plain hide, because leaving this popup also has to bring
        // up the home panel.
        P::CloseButton(window, size, P::Call(&PopupOutLive::OnClose));
        Picture("Heart", window, "item/heart", {260, 240}, {0, 260});
        // A fixed text, since the popup is for a player with no life left; the scene reloads after
        // lives are given, so it never has to change.
        Caption(window, "Zero", "0", {200, 100}, {0, 255}, 72);
        P::Localized(window, "NextLife", "NEXT_LIFE_IN", {600, 70}, {0, 70}, 44);
        // Empty until the popup's counter coroutine writes the remaining time into it.
        popup->txtTimeCounter = Caption(window, "Time", "", {400, 80}, {0, 0}, 56);

        lib::qvm::UIButton* refill = P::Button(window, "BtnRefill", "ui/button_green", "", {600, 140}, {0, -170},
                                               P::Call(&PopupOutLive::OnClickRefill));
        P::Localized(refill->GetGameObject(), "Text", "REFILL", {300, 110}, {-100, 4}, 54);
        Picture("Coin", refill->GetGameObject(), "item/coin", {70, 70}, {100, 0});
        // Uses the constant OnClickRefill charges, so the price shown and the price paid stay the
        // same.
        Caption(refill->GetGameObject(), "Cost", std::to_string(PopupOutLive::REFILL_PRICE), {160, 100}, {195, 4}, 50);
        lib::qvm::UIButton* free = P::Button(window, "BtnFreeLive", "ui/button_purple", "", {600, 130}, {0, -340},
                                             P::Call(&PopupOutLive::OnClickFreeLive));
        Picture("Video", free->GetGameObject(), "ui/icon_play", {76, 76}, {-200, 0});
        P::Localized(free->GetGameObject(), "Text", "FREE_LIFE", {340, 100}, {40, 4}, 52);
        // Kept as an object because SShow switches it on or off on every opening; the refill
        // button always stays and needs no field.
        popup->btnFreeLive = free->GetGameObject();
        return root;
    });
}

void RegisterLeave() {
    RegisterOnce(PopupLeave::TEMPLATE, [](GameObject* parent) {
        const Vector2 size{860, 820};
        GameObject* root = GameObject::CreateUI("PopupLeave", parent);
        GameObject* window = P::Window(root, size);
        engine::ConstructionScope scope;
        auto* popup = root->AddComponent<PopupLeave>();
        W::Title(window, size, "LEAVE_LEVEL");
        // Closing here just hides the popup. As with Call, the popup is looked up at the click,
        // and nothing happens if none is live.
        P::CloseButton(window, size, [] {
            if (PopupLeave* p = PopupLeave::gInstance()) p->HHide();
        });
        GameObject* page1 = GameObject::CreateUI("Content1", window);
        Picture("Heart", page1, "item/heart", {200, 180}, {0, 130});
        P::Localized(page1, "Text", "LEAVE_LEVEL_DES", {720, 90}, {0, -20}, 46);
        // Asks the same question as the first page, but higher up, at 160 instead of -20, to leave
        // room for the events at stake below it.
        GameObject* page2 = GameObject::CreateUI("Content2", window);
        P::Localized(page2, "Text", "LEAVE_LEVEL_DES", {720, 90}, {0, 160}, 46);
        // The live events at stake are listed here by the lose-event list.
        GameObject* eventList = GameObject::CreateUI("EventList", page2);
        eventList->GetRectTransform()->anchoredPosition = {0, 20};
        LoseEventList(eventList);
        KRV::Winstreak::BuildWinStreakLose(page2);
        // Only one page may show at a time, since both place their content in the same part of the
        // window.
        page2->SetActive(false);
        popup->Content1 = page1;
        popup->Content2 = page2;
        // Belongs to the window and not to a page, so the same button serves whichever page is
        // showing.
        P::Button(window, "BtnLeave", "ui/button_red", "LEAVE", {460, 130}, {0, -250},
                  P::Call(&PopupLeave::OnClickLeave));
        return root;
    });
}

}  // namespace

// The register functions above are local to this source. These static members are the way to reach
// them, one for each popup.
void PopupWin::RegisterTemplate() {
    RegisterWin();
}
void PopupLose::RegisterTemplate() {
    RegisterLose();
}
void PopupOutLive::RegisterTemplate() {
    RegisterOutLive();
}
void PopupLeave::RegisterTemplate() {
    RegisterLeave();
}

}  // namespace nUI::nPopup
