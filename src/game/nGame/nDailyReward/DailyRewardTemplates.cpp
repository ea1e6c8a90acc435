// The daily reward's popup and home icon as the game builds them: the free
// gift's card with its countdown cover on top, the four ad gifts in a row with
// their lock, highlight and check markers, and the bar that fills as they go.
#include <string>

#include "engine/Scene.h"
#include "game/nGame/nConfig/RewardDefinitionExtension.h"
#include "game/nGame/nDailyReward/DailyRewardDataHandler.h"
#include "game/nGame/nDailyReward/DailyRewardHomeIcon.h"
#include "game/nGame/nDailyReward/PopupDailyReward.h"
#include "game/nGame/nDailyReward/UIDailyRewardPart.h"
#include "game/nUI/TemplateParts.h"
#include "game/nUI/nSetting/PopupWidgets.h"
#include "lib/qvm/UIButton.h"

namespace KRV::DailyReward {

using engine::GameObject;
using engine::Vector2;
using W = nUI::nSetting::PopupWidgets;

namespace {

// Distance between the centres of neighbouring slots. The progress bar is built from it too: four
// slots span three steps, 645 units, so slots and bar stay aligned when it changes.
constexpr float SLOT_STEP = 215;

// SetRewardText writes into a label object, so a local TextLabel catches the text for use on an
// engine label.
std::string Amount(const nGame::nConfig::RewardDefinition& reward) {
    nGame::nConfig::TextLabel text;
    nGame::nConfig::RewardDefinitionExtension::SetRewardText(text, reward, true);
    return text.text;
}

}  // namespace

// Builds the popup's tree and fills the references its methods work through. Which slot markers
// are visible is not settled here: BuildSlots switches them from the saved count.
void PopupDailyReward::RegisterTemplate() {
    nUI::TemplateParts::RegisterOnce(TEMPLATE, [](GameObject* parent) {
        const Vector2 size{980, 1100};
        GameObject* root = GameObject::CreateUI("PopupDailyReward", parent);
        GameObject* window = W::Frame(root, size, "EVENT_DAILY_REWARD");
        engine::ConstructionScope scope;
        auto* popup = root->AddComponent<PopupDailyReward>();
        // The centre lies 70 units in from the window's right and top edges, which is (420, 480)
        // for this size.
        GameObject* close =
            W::Image(window, "BtnClose", "ui/icon_close", {120, 120}, {size.x / 2 - 70, size.y / 2 - 70});
        W::OnClick(close, &PopupDailyReward::HHide);

        // The hourly free gift.
        GameObject* card = W::Image(window, "FreeGift", "ui/panel", {820, 380}, {0, 210});
        W::Localized(card, "TxtFreeGift", "FREE_GIFT_HOURLY", {760, 70}, {0, 140}, 44);
        W::Image(card, "Gift", "extra/daily_gift_free", {170, 170}, {-230, -10});
        W::Image(card, "Coin", "item/coin", {70, 70}, {-120, -70});
        engine::Label* coins = nUI::TemplateParts::Text("TxtCoins", card, 50, {160, 70});
        coins->SetText("+" + std::to_string(DailyRewardDataHandler::FREE_GIFT_COINS));
        coins->GetRectTransform()->anchoredPosition = {-30, -70};
        // This button stays active the whole time; while the gift waits, the cover made below with
        // the same size and position lies over it. Move or resize the two together.
        GameObject* take = W::TextButton(card, "BtnFreeCoin", "ui/button_green", "FREE", {330, 130}, {200, -40});
        W::OnClick(take, &PopupDailyReward::OnClickAdsFreeCoin);
        popup->goFreeCoin = take;
        // The cover takes the taps while the gift waits.
        GameObject* cover = W::Image(card, "Countdown", "ui/button_grey", {330, 130}, {200, -40});
        W::Image(cover, "Timer", "ui/icon_timer", {64, 64}, {-115, 0});
        popup->txtCountdown = nUI::TemplateParts::Text("TxtCountdown", cover, 42, {230, 100});
        popup->txtCountdown->GetRectTransform()->anchoredPosition = {30, 0};
        // Made after the button, the cover is the later sibling and lies on top; as a raycast
        // target it stops a tap from reaching the button beneath.
        cover->GetComponent<engine::Image>()->raycastTarget = true;
        popup->btnCountdown = cover;

        // The day's ad gifts.
        W::Localized(window, "TxtDes", "DAILY_REWARD_ADS_DES", {880, 110}, {0, -40}, 36);
        // 3 * 215 + 20 = 665 wide, which leaves a 10 unit rim at each end of the 645 wide fill.
        GameObject* back = W::Image(window, "ProgressBack", "ui/progress_back", {3 * SLOT_STEP + 20, 36}, {0, -480});
        GameObject* fill = W::Image(back, "ProgressFill", "ui/progress_fill", {3 * SLOT_STEP, 24}, {0, 0});
        auto* fillImage = fill->GetComponent<engine::Image>();
        // The popup shows progress through the fill amount, so the image must be of the filled
        // type. With one gift taken the amount is 1/3, which ends the bar under the second slot.
        fillImage->type = engine::Image::Type::Filled;
        popup->fillProgress = fillImage;
        for (int i = 0; i < DailyRewardDataHandler::AD_GIFT_COUNT; ++i) {
            // Centres the row on the window: the four slots land at -322.5, -107.5, 107.5 and
            // 322.5.
            const float x = (static_cast<float>(i) - 1.5f) * SLOT_STEP;
            GameObject* slot = W::Image(window, "Slot" + std::to_string(i), "ui/panel", {200, 330}, {x, -250});
            slot->AddComponent<UIDailyRewardPart>()->gogo = slot;
            // Slots are numbered from 0 in code and from 1 for the player.
            W::Localized(slot, "TxtDay", "GIFT_X", {190, 56}, {0, 130}, 34)->SetValues({std::to_string(i + 1)});
            // The optional is dereferenced below without a test, which holds because SlotReward
            // has a case for each id from 0 to 3. Raising AD_GIFT_COUNT needs a new case there as
            // well.
            const auto reward = DailyRewardDataHandler::SlotReward(i);
            GameObject* icon = W::Image(slot, "Icon", "", {110, 110}, {0, 40});
            icon->GetComponent<engine::Image>()->sprite =
                nGame::nConfig::RewardDefinitionExtension::GetRewardIcon(*reward);
            engine::Label* amount = nUI::TemplateParts::Text("TxtAmount", slot, 38, {190, 56});
            amount->SetText(Amount(*reward));
            amount->GetRectTransform()->anchoredPosition = {0, -36};
            GameObject* current = W::Image(slot, "Current", "extra/glow", {260, 380}, {0, 0});
            // The glow is larger than the slot, 260 by 380 against 200 by 330, and as first
            // sibling it stays behind the slot's icon, texts and buttons.
            current->GetTransform()->SetAsFirstSibling();
            GameObject* watch =
                W::Image(slot, "BtnAdsGift" + std::to_string(i), "ui/button_orange", {180, 90}, {0, -110});
            W::Image(watch, "Video", "ui/icon_play", {56, 56}, {0, 0});
            auto* button = watch->AddComponent<lib::qvm::UIButton>();
            // Only the index is captured and the popup is looked up at the tap, so the listener
            // holds no pointer that could outlive it.
            button->onClick.AddListener([i] {
                if (PopupDailyReward* p = PopupDailyReward::gInstance()) p->OnClickGetReward(i);
            });
            // Sits over the watch button and takes its taps. BuildSlots turns on both for the
            // slots still to come, then hides the lock of the next one, which uncovers its button.
            GameObject* lock = W::Image(slot, "Lock", "ui/icon_lock", {90, 90}, {0, -110});
            lock->GetComponent<engine::Image>()->raycastTarget = true;
            GameObject* done = W::Image(slot, "Done", "extra/gift_done", {100, 100}, {0, -110});
            // The position in these four lists is the slot id that the popup's methods use, so
            // each pass must add exactly one entry to every list.
            popup->arBtnFreeAds.push_back(watch);
            popup->arRewardLock.push_back(lock);
            popup->arRewardCurrent.push_back(current);
            popup->arRewardDone.push_back(done);
        }
        return root;
    });
}

// Builds the icon with all its parts present; the icon's coroutine later decides which of the
// marker, strip and badge show.
void DailyRewardHomeIcon::RegisterTemplate() {
    nUI::TemplateParts::RegisterOnce(TEMPLATE, [](GameObject* parent) {
        GameObject* root = W::Image(parent, "DailyRewardHomeIcon", "extra/daily_gift", {170, 170}, {0, 0});
        engine::ConstructionScope scope;
        auto* icon = root->AddComponent<DailyRewardHomeIcon>();
        icon->goFreeReward = W::Image(root, "FreeReward", "extra/glow", {200, 200}, {0, 0});
        // Puts the 200 unit glow behind the time strip and the badge, which are added after it.
        icon->goFreeReward->GetTransform()->SetAsFirstSibling();
        // Inside the icon's own square: the column packs icons by their squares, so a strip hanging
        // below it would touch the next icon.
        GameObject* time = W::Image(root, "TimeBack", "ui/progress_back", {170, 44}, {0, -62});
        icon->txtTimeReward = nUI::TemplateParts::Text("TxtTime", time, 30, {170, 44});
        icon->goTimeReward = time;
        GameObject* badge = W::Image(root, "Remained", "ui/badge_count", {60, 60}, {62, 62});
        icon->txtRewardRemained = nUI::TemplateParts::Text("TxtRemained", badge, 34, {60, 60});
        icon->goRewardRemained = badge;
        // The listener holds a Ref and tests it, because Refresh can destroy the icon.
        root->AddComponent<lib::qvm::UIButton>()->onClick.AddListener([ref = engine::Ref<DailyRewardHomeIcon>(icon)] {
            if (DailyRewardHomeIcon* i = ref.Get()) i->OnClickDailyReward();
        });
        return root;
    });
}

}  // namespace KRV::DailyReward
