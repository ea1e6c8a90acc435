/*
 * Shows, times and closes the ice quest's three popups, reading the event's config through Data(),
 * which may return null. The intro and end popups replace their countdown on every showing and
 * stop it on hiding, and the countdown's callback hides the popup itself. The reward popup has no
 * countdown: its HHide is the claim, and the `collected` flag, reset by SShow, lets the payment
 * run once before the prize shrinks away. Hiding the end popup, like a settled claim, has the
 * manager recheck the home icon.
 */
#include "game/nGame/nIceQuest/IceQuestPopups.h"

#include "engine/TweenShortcuts.h"
#include "game/Tracker/AppEventTracker.h"
#include "game/nGame/nData/PersistentData.h"
#include "game/nGame/nGameEvent/EventDispatcher.h"
#include "game/nGame/nIceQuest/IceQuestManager.h"
#include "game/nGame/nIceQuest/PanelIceQuest.h"
#include "game/nLocalization/LocalizationController.h"
#include "game/nUI/nButtonCoin/CoinController.h"

namespace KRV::IceQuest {

using nGame::nData::PersistentData;
using EVENT = Analytics::AppEventTracker::EventsTrack::EVENT_NAME;

namespace {
IceQuestConfig* Data() {
    return IceQuestManager::DataHandler();
}
}  // namespace

void PopupIceQuestIntro::SShow() {
    PopupUI<PopupIceQuestIntro>::SShow();
    // A popup shown again without being hidden still has its old countdown, so that one is stopped
    // first; two would write the same label.
    if (timer) StopCoroutine(timer);
    engine::Ref<PopupIceQuestIntro> self(this);
    timer = StartCoroutine(CountDown(
        txtTime, [] { return Data() ? Data()->GetEventTotalTime() : 0.0f; },
        [self] {
            if (PopupIceQuestIntro* p = self.Get(); p && p->IsShow()) p->HHide();
        }));
}

void PopupIceQuestIntro::HHide() {
    if (timer) StopCoroutine(timer);
    PopupUI<PopupIceQuestIntro>::HHide();
}

void PopupIceQuestIntro::StartEvent() {
    if (!IsShow()) return;
    // The run starts before the popup hides; without a manager nothing starts and the popup still
    // closes.
    if (IceQuestManager* manager = IceQuestManager::Instance()) manager->StartEvent();
    HHide();
}

void PopupIceQuestEnd::SShow() {
    PopupUI<PopupIceQuestEnd>::SShow();
    const bool lost = PersistentData::IceQuestLose().Value();
    if (engine::GameObject* w = txtWin.Get()) w->SetActive(!lost);
    if (engine::GameObject* l = txtLose.Get()) l->SetActive(lost);
    if (timer) StopCoroutine(timer);
    engine::Ref<PopupIceQuestEnd> self(this);
    timer = StartCoroutine(CountDown(
        txtTime, [] { return Data() ? Data()->GetTimeInterval() : 0.0f; },
        [self] {
            if (PopupIceQuestEnd* p = self.Get(); p && p->IsShow()) p->HHide();
        }));
}

void PopupIceQuestEnd::HHide() {
    if (timer) StopCoroutine(timer);
    PopupUI<PopupIceQuestEnd>::HHide();
    if (IceQuestManager* manager = IceQuestManager::Instance()) manager->CheckHomeIcon();
}

void PopupIceQuestReward::SShow() {
    IceQuestConfig* data = Data();
    // Returning before the base SShow keeps the popup from appearing at all when there is no
    // config or the prize is already collected.
    if (!data || PersistentData::IceQuestCollectedReward().Value()) return;
    PopupUI<PopupIceQuestReward>::SShow();
    coin = data->PrizePerWinner();
    // The last claim shrank this plate to zero scale, so a new showing must restore it.
    if (engine::GameObject* r = reward.Get()) r->GetTransform()->SetLocalScale({1, 1, 1});
    if (txtReward) txtReward->SetText(std::to_string(coin));
    if (txtPlayerName) txtPlayerName->SetText(IceQuestPlayer::Initial());
    if (txtDescription)
        txtDescription->SetText(nLocalization::LocalizationController::GetText(
            "UI_ICE_QUEST_WIN_POINT", {std::to_string(PersistentData::IceQuestPlayerWin().Value())}));
    for (const auto& ref : bots)
        if (engine::Image* b = ref.Get()) b->sprite = data->GetRandomAvatar();
    if (engine::GameObject* c = claim.Get()) c->SetActive(true);
    collected = false;
}

void PopupIceQuestReward::HHide() {
    if (collected || !IsShow()) return;
    collected = true;
    if (engine::GameObject* c = claim.Get()) c->SetActive(false);
    IceQuestConfig* data = Data();
    const engine::Vector3 from = reward ? reward->GetTransform()->Position() : GetTransform()->Position();
    // Read before CollectPrize closes the run, so the analytics event gets the values as they
    // stood until then.
    const int progress = data ? data->Progress() : 0;
    const int winners = data ? data->PlayerWin() : 0;
    // The coins and the run's closing are one write: a kill between them neither pays twice nor loses the prize.
    const bool paid = data && data->CollectPrize([&](int prize) {
        if (auto* coins = nUI::nButtonCoin::CoinController::gInstance())
            coins->FlyCoinVfx(prize, from, IceQuestManager::PLACEMENT);
        else
            PersistentData::Coin().SetValue(PersistentData::Coin().Value() + prize);
        Analytics::AppEventTracker::ClaimEventReward(EVENT::ice_quest, std::to_string(progress), winners);
    }) > 0;
    // The icon is rechecked also when nothing was paid now but the prize counts as collected; the
    // mission below advances only on a real payment.
    if (paid || (data && PersistentData::IceQuestCollectedReward().Value())) {
        if (IceQuestManager* manager = IceQuestManager::Instance()) manager->CheckHomeIcon();
    }
    if (paid) {
        nGame::nGameEvent::EventMissionProgress mission;
        mission.missionType = KRV::MissionType::IceQuestWin;
        mission.value = 1;
        nGame::nGameEvent::EventDispatcher::Raise(mission);
    }
    engine::Ref<PopupIceQuestReward> self(this);
    // Calls the base HHide directly: the override would return at once because `collected` is
    // already true.
    auto close = [self] {
        if (PopupIceQuestReward* p = self.Get()) p->PopupUI<PopupIceQuestReward>::HHide();
    };
    if (engine::GameObject* r = reward.Get())
        engine::Tweens::Scale(r->GetTransform(), 0.0f, 1).OnComplete(close);
    else
        close();
}

}  // namespace KRV::IceQuest
