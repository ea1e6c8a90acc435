// The card collection's widgets as the game scene builds them: the card, the
// pack-opening popup, and the star bar with its tokens.
#include <memory>

#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/nGame/nCollection/CollectionStarController.h"
#include "game/nGame/nCollection/PopupOpenCardPack.h"
#include "game/nGame/nCollection/UICollectionCard.h"
#include "game/nUI/TemplateParts.h"
#include "lib/qvm/UIButton.h"

namespace KRV::Collection {

using engine::GameObject;
using engine::Vector2;
using nUI::TemplateParts::Picture;
using nUI::TemplateParts::RegisterOnce;
using nUI::TemplateParts::Text;

namespace {

// The card's root, its four frames and its back all use this size, so they cover each other
// exactly and stay matched when it changes.
constexpr Vector2 CARD_SIZE{290, 400};

// Triggers the screens rely on, "Idle" and "Open", with a state each.
std::shared_ptr<const engine::AnimatorController> TriggerController(bool withIdle) {
    // The widget starts in "Closed" and goes to "Open" when the trigger of that name is set.
    // Parameters, states and transitions refer to each other by name, so a renamed trigger must
    // change in each of these entries and in the code that sets it.
    auto c = std::make_shared<engine::AnimatorController>();
    c->parameters.push_back({"Open", true, false});
    c->states.push_back({"Closed", 1.0f, true, 1.0f, nullptr, {}});
    c->states.push_back({"Open", 0.25f, false, 1.0f, nullptr, {}});
    c->transitions.push_back({"any", "Open", {{"Open", true}}, std::nullopt});
    // Just the pack in RegisterPopup asks for "Idle"; the card and the glow behind the pack pass
    // false, so their controllers have no such trigger or state.
    if (withIdle) {
        c->parameters.push_back({"Idle", true, false});
        c->states.push_back({"Idle", 1.0f, true, 1.0f, nullptr, {}});
        c->transitions.push_back({"any", "Idle", {{"Idle", true}}, std::nullopt});
    }
    c->defaultState = "Closed";
    return c;
}

// One row of `count` stars, centred.
GameObject* StarRow(const std::string& name, GameObject* parent, int count, float size) {
    GameObject* row = GameObject::CreateUI(name, parent);
    // Stars stand nine tenths of their size apart, so neighbours overlap a little. Star i sits (i
    // - (count - 1) / 2) steps from the middle: two stars of size 44 have a step of 39.6 and land
    // at -19.8 and 19.8, while five run from -79.2 to 79.2. The division by 2.0f keeps the half
    // step an even count needs; an integer division would push those rows off centre.
    const float step = size * 0.9f;
    for (int i = 0; i < count; ++i)
        Picture("Star", row, "ui/icon_star", {size, size}, {(i - (count - 1) / 2.0f) * step, 0});
    return row;
}

// Both RegisterTemplates functions at the end of the file call this, so it can run more than once
// and leans on RegisterOnce to keep a single registration.
void RegisterCard() {
    RegisterOnce(UICollectionCard::TEMPLATE, [](GameObject* parent) {
        GameObject* root = GameObject::CreateUI("UICollectionCard", parent);
        root->GetRectTransform()->sizeDelta = CARD_SIZE;
        // All four frames are built at the same spot and left switched on. The builder picks none
        // of them; it only hands them to the card's fields below, one for each mix of locked or
        // unlocked and normal or gold.
        GameObject* lockNormal = Picture("LockNormal", root, "collection/card_frame_locked", CARD_SIZE);
        GameObject* lockGold = Picture("LockGold", root, "collection/card_frame_locked_gold", CARD_SIZE);
        GameObject* unlockNormal = Picture("UnlockNormal", root, "collection/card_frame", CARD_SIZE);
        GameObject* unlockGold = Picture("UnlockGold", root, "collection/card_frame_gold", CARD_SIZE);
        GameObject* shiny = Picture("Shiny", root, "", {250, 250}, {0, 40});
        shiny->GetComponent<engine::Image>()->color = {1, 0.92f, 0.45f, 0.55f};
        GameObject* icon = Picture("Icon", root, "", {210, 210}, {0, 40});
        engine::Label* name = Text("Name", root, 30, {250, 64});
        name->FitWrapped(15);  // long names take two smaller lines
        name->GetRectTransform()->anchoredPosition = {0, -95};
        GameObject* stars = GameObject::CreateUI("Stars", root);
        stars->GetRectTransform()->anchoredPosition = {0, -150};
        // The order matters because the card receives a plain list: index 0 is the gold row with
        // its one larger star, and index n from 1 to 5 is the row of n stars, so a tier can serve
        // directly as the index.
        std::vector<engine::Ref<GameObject>> rows;
        rows.emplace_back(StarRow("Gold", stars, 1, 62));
        for (int tier = 1; tier <= 5; ++tier)
            rows.emplace_back(StarRow("Tier" + std::to_string(tier), stars, tier, 44));
        GameObject* newGO = Picture("New", root, "ui/notice_dot", {64, 64}, {118, 172});
        GameObject* ribbon = Picture("Ribbon", root, "collection/ribbon", {150, 62}, {-92, 170});
        engine::Label* count = Text("Count", ribbon, 36, {140, 56});
        GameObject* back = Picture("Back", root, "collection/card_back", CARD_SIZE);

        // Opened before the first component is added and held until the builder returns, so the
        // whole wiring of the fields happens inside it. Keep new components and their assignments
        // below this line.
        engine::ConstructionScope scope;
        auto* animator = root->AddComponent<engine::Animator>();
        animator->SetController(TriggerController(false));
        auto* card = root->AddComponent<UICollectionCard>();
        card->icon = icon->GetComponent<engine::Image>();
        card->shinyEffect = shiny->GetComponent<engine::Image>();
        card->lockNormal = lockNormal;
        card->lockGold = lockGold;
        card->unlockNormal = unlockNormal;
        card->unlockGold = unlockGold;
        card->txtName = name;
        card->starsTier = rows;
        card->newGO = newGO;
        card->ribbonImg = ribbon->GetComponent<engine::Image>();
        card->txtCount = count;
        card->cardBack = back;
        card->animator = animator;
        root->AddComponent<engine::RaycastBlocker>();
        card->button = root->AddComponent<lib::qvm::UIButton>();
        // A fresh card shows its face; the back stays hidden until something switches cardBack on.
        back->SetActive(false);
        return root;
    });
}

void RegisterPopup() {
    RegisterOnce(PopupOpenCardPack::FX_BACKGROUND, [](GameObject* parent) {
        GameObject* go = Picture("CardBackgroundFX", parent, "collection/card_glow", {420, 530});
        go->GetComponent<engine::Image>()->color = {1, 0.95f, 0.7f, 0.9f};
        return go;
    });
    RegisterOnce(PopupOpenCardPack::FX_COLLECT, [](GameObject* parent) {
        return Picture("CardCollectFX", parent, "fx/flash_ring", {320, 320});
    });
    RegisterOnce(PopupOpenCardPack::TEMPLATE, [](GameObject* parent) {
        GameObject* root = GameObject::CreateUI("PopupOpenCardPack", parent);
        root->GetRectTransform()->StretchToParent();
        GameObject* content = GameObject::CreateUI("Content", root);
        content->GetRectTransform()->StretchToParent();
        content->AddComponent<engine::Image>()->color = {0.05f, 0.04f, 0.12f, 0.88f};

        GameObject* frame = Picture("PackGlow", content, "collection/pack_glow", {900, 900}, {0, 120});
        GameObject* pack = Picture("Pack", content, "rewards/card_pack_1_big", {560, 560}, {0, 120});
        GameObject* cardGroup = GameObject::CreateUI("Cards", content);
        cardGroup->GetRectTransform()->anchoredPosition = {0, 40};
        std::vector<engine::Ref<UICollectionCard>> cards;
        // The cards are made once, together with the popup, up to MAX_CARDS. One that can't be
        // instantiated is skipped rather than stored as an empty entry, so the list may be shorter
        // than MAX_CARDS and its size is the real limit for an index.
        for (int i = 0; i < PopupOpenCardPack::MAX_CARDS; ++i)
            if (GameObject* card = engine::Templates::Instantiate(UICollectionCard::TEMPLATE, cardGroup))
                cards.emplace_back(card->GetComponent<UICollectionCard>());

        // The whole screen is the tap target; its name leads a player bot on.
        GameObject* tap = GameObject::CreateUI("BtnContinue", content);
        tap->GetRectTransform()->StretchToParent();
        tap->AddComponent<engine::RaycastBlocker>();
        auto* button = tap->AddComponent<lib::qvm::UIButton>();
        engine::Label* hint = Text("TxtTap", content, 60, {900, 110});
        auto* hintRect = hint->GetRectTransform();
        // Anchored to the middle of the bottom edge, so the offset of 300 counts up from there
        // whatever the height of the screen.
        hintRect->anchorMin = hintRect->anchorMax = {0.5f, 0.0f};
        hintRect->anchoredPosition = {0, 300};

        engine::ConstructionScope scope;
        // The glow and the pack have separate animators, and the popup needs both: the pack's goes
        // into animPackController and the glow's into animPackAnimator.
        auto* frameAnim = frame->AddComponent<engine::Animator>();
        frameAnim->SetController(TriggerController(false));
        auto* packAnim = pack->AddComponent<engine::Animator>();
        packAnim->SetController(TriggerController(true));
        auto* popup = root->AddComponent<PopupOpenCardPack>();
        popup->txtTap = hint;
        popup->animPackController = packAnim;
        popup->packImage = pack->GetComponent<engine::Image>();
        popup->animPackAnimator = frameAnim;
        popup->cardGroup = cardGroup;
        popup->cards = cards;
        popup->content = content->GetTransform();
        // The listener keeps a Ref and looks it up on each tap instead of capturing the raw
        // pointer, so a tap that comes after the popup is gone does nothing.
        engine::Ref<PopupOpenCardPack> self(popup);
        button->onClick.AddListener([self] {
            if (PopupOpenCardPack* p = self.Get()) p->OnClick();
        });
        return root;
    });
}

void RegisterStars() {
    RegisterOnce(CollectionStarController::TOKEN_TEMPLATE, [](GameObject* parent) {
        GameObject* token = Picture("StarToken", parent, "ui/icon_star", {120, 120});
        Text("Amount", token, 48, {160, 70})->GetRectTransform()->anchoredPosition = {0, -70};
        // A new token is hidden until something activates it, so making one never flashes a star
        // at its default place.
        token->SetActive(false);
        return token;
    });
    RegisterOnce(CollectionStarController::ARRIVE_FX, [](GameObject* parent) {
        return Picture("StarArriveFX", parent, "fx/spark", {140, 140});
    });
    RegisterOnce(CollectionStarController::TEMPLATE, [](GameObject* parent) {
        GameObject* root = GameObject::CreateUI("CollectionStarController", parent);
        root->GetRectTransform()->StretchToParent();
        // Parked just past the right edge; it slides in to show where the stars go.
        GameObject* bar = Picture("StarBar", root, "ui/panel", {320, 130});
        auto* rect = bar->GetRectTransform();
        rect->anchorMin = rect->anchorMax = {1, 1};
        rect->pivot = {1, 0.5f};
        // With the pivot on the bar's right edge and the anchor in the top right corner, x is how
        // far that edge lies past the screen's. Parked at 400, the 320 wide bar has its left edge
        // 80 beyond the screen; shown at 80, 240 of its 320 units are visible. A wider bar needs
        // both constants adjusted.
        rect->anchoredPosition = CollectionStarController::BAR_PARKED;
        GameObject* chest = Picture("StarChest", bar, "chests/purple_close", {120, 120}, {-70, 0});
        Picture("BarStar", bar, "ui/icon_star", {70, 70}, {20, 0});
        // The tokens hang under the root and not under the bar, because as the bar's children they
        // would be dragged along while it slides.
        GameObject* tokens = GameObject::CreateUI("Tokens", root);
        tokens->GetRectTransform()->StretchToParent();

        engine::ConstructionScope scope;
        auto* controller = root->AddComponent<CollectionStarController>();
        controller->slider = rect;
        // The chest is a child of the bar, so its position moves with the slide and is only where
        // the player sees it land once the bar has come in.
        controller->chest = chest->GetTransform();
        controller->tokenParent = tokens;
        return root;
    });
}

}  // namespace

// Enough for screens that show cards without the pack popup.
void UICollectionCard::RegisterTemplates() {
    RegisterCard();
}

// The popup's builder instantiates the card template, so the card is registered first; whenever
// the builder runs, it finds the template there.
void PopupOpenCardPack::RegisterTemplates() {
    RegisterCard();
    RegisterStars();
    RegisterPopup();
}

}  // namespace KRV::Collection
