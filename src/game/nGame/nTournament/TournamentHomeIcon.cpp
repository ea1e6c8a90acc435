/*
 * Shows the tournament's state on the home screen and moves the points won in levels into the
 * ranking total. CheckVisible decides whether the icon shows, fills its labels, saves the pending
 * points as ranked points and then starts their flight. The landing calls OnCollectPoint, which
 * reads the rank again, opens the panel when a milestone is due and leads to GrantFreeLives while
 * the free lives are uncollected. The points are saved before anything moves, so a lost animation
 * costs the player no points.
 */
#include "game/nGame/nTournament/TournamentHomeIcon.h"

#include "engine/PlayerPrefs.h"
#include "engine/TweenShortcuts.h"
#include "engine/ui/UiTweens.h"
#include "game/nGame/nController/LiveController.h"
#include "game/nGame/nData/PersistentData.h"
#include "game/nGame/nGameEvent/EventDispatcher.h"
#include "game/nGame/nTournament/TournamentConfig.h"
#include "game/nGame/nTournament/TournamentManager.h"
#include "game/nLocalization/LocalizationController.h"
#include "game/nUI/nButtonCoin/CoinController.h"
#include "game/nUI/nTween/TweenManager.h"

namespace KRV::Tournament {

using nGame::nData::PersistentData;

namespace {
// A milestone the points reached but the bar has not paid yet.
bool MilestoneDue(TournamentConfig& config) {
    // `idx` comes back as the number of filled segments. With segments of 10 and 20 and a total of
    // 15, it is 1, so a milestone is due while the saved paid count is 0.
    int idx = 0, completed = 0;
    config.GetProgressReward(PersistentData::TournamentPoint().Value(), idx, completed);
    return PersistentData::TournamentProgressMilestone().Value() < idx;
}
}  // namespace

float TournamentHomeIcon::TimeLeft() const {
    TournamentConfig* config = TournamentManager::Config();
    // Without the saved data the answer is -1, which the rest of the class reads as a tournament
    // that is over.
    return config ? config->TimeLeft() : -1.0f;
}

void TournamentHomeIcon::OnClick() {
    if (TournamentManager* manager = TournamentManager::Instance()) manager->ShowPanelTournament();
}

void TournamentHomeIcon::CheckVisible() {
    TournamentConfig* config = TournamentManager::Config();
    TournamentManager* manager = TournamentManager::Instance();
    const float left = TimeLeft();
    const bool collected = PersistentData::TournamentCollectedRank().Value();
    // A finished tournament keeps its icon until the rank is collected, since the player still has
    // to open it and claim. Exactly 0 seconds left already counts as finished.
    const bool visible = config && manager && config->IsUnlock() && !(left <= 0 && collected);
    GetGameObject()->SetActive(visible);
    if (!visible) return;
    const bool finished = left <= 0 && !collected;
    if (finished) {
        if (engine::Label* l = txtTime.Get()) l->SetText(nLocalization::LocalizationController::GetText("Finished"));
    } else {
        StartTime();
    }
    if (notice) notice->SetActive(finished);
    // This rank is read before the pending points are added, so the label still shows the old
    // place. OnCollectPoint writes the new one when the points land.
    if (engine::Label* l = txtRank.Get()) l->SetText("#" + std::to_string(manager->PlayerRank()));

    const int pending = PersistentData::TournamentPointToAdd().Value();
    if (pending <= 0) return;
    {
        // The points move into the ranking whole: a kill leaves them pending, never counted twice.
        engine::PlayerPrefs::WriteBatch batch;
        PersistentData::TournamentPoint().SetValue(PersistentData::TournamentPoint().Value() + pending);
        PersistentData::TournamentPointToAdd().SetValue(0);
        batch.Commit();
    }
    // The mission gets the amount just moved, not the new total: 40 points with 6 pending become
    // 46, and the event carries 6. `pending` was copied before the saved value went to 0.
    nGame::nGameEvent::EventMissionProgress progress;
    progress.missionType = KRV::MissionType::BowlingRumblePoint;
    progress.value = pending;
    nGame::nGameEvent::EventDispatcher::Raise(progress);
    // The flight can end after the icon is gone, so the callback keeps a Ref and tests it before
    // the call.
    engine::Ref<TournamentHomeIcon> self = this;
    auto collect = [self] {
        if (self) self->OnCollectPoint();
    };
    nUI::nTween::TweenManager* tweens = nUI::nTween::TweenManager::instance();
    if (!tweens || !tweens->Spawn(nUI::nTween::TweenObject::TournamentPoint, pending, GetTransform(), collect))
        collect();  // nothing to fly: the points have arrived
    // Builds the panel ahead of the landing, where OnCollectPoint opens it. If the landing has
    // already run, this finds the existing panel and makes nothing.
    if (MilestoneDue(*config)) manager->PreInitPanelTournament();
}

void TournamentHomeIcon::OnCollectPoint() {
    TournamentManager* manager = TournamentManager::Instance();
    TournamentConfig* config = TournamentManager::Config();
    if (!manager || !config) return;
    if (engine::Label* l = txtRank.Get()) l->SetText("#" + std::to_string(manager->PlayerRank()));
    if (MilestoneDue(*config)) OnClick();
    engine::CanvasGroup* banner = free.Get();
    // With the lives already given, the banner is only kept invisible; the rank and milestone
    // steps above run on every landing.
    if (PersistentData::TournamentCollectedFree().Value()) {
        if (banner) banner->alpha = 0;
        return;
    }
    if (!banner) {
        GrantFreeLives();
        return;
    }
    engine::Ref<TournamentHomeIcon> self = this;
    if (heartTimeReward) heartTimeReward->GetGameObject()->SetActive(true);
    // The lives are granted only once the banner has fully faded in. If the icon goes away during
    // the fade, the flag stays unset and a later landing of points can grant them.
    engine::Tweens::Fade(banner, 1, FREE_FADE).SetIndependentUpdate(true).OnComplete([self] {
        TournamentHomeIcon* icon = self.Get();
        if (!icon) return;
        icon->GrantFreeLives();
        if (engine::CanvasGroup* b = icon->free.Get()) engine::Tweens::Fade(b, 0, FREE_FADE).SetIndependentUpdate(true);
    });
}

void TournamentHomeIcon::GrantFreeLives() {
    // Tested again because the fade puts time between the check in OnCollectPoint and this call.
    if (PersistentData::TournamentCollectedFree().Value()) return;
    // The flag is written with the lives when the heart lands, so a tournament gives them once.
    auto book = [] { PersistentData::TournamentCollectedFree().SetValue(true); };
    auto* coins = nUI::nButtonCoin::CoinController::gInstance();
    auto* lives = nGame::nController::LiveController::gInstance();
    RewardInfoView* from = heartTimeReward.Get();
    if (!coins) {
        // With no coin controller there is no flight to wait for, so the lives and the flag are
        // saved at once. One batch keeps them together: neither can be stored without the other.
        engine::PlayerPrefs::WriteBatch batch;
        PersistentData::CollectRewards(
            std::vector<nGame::nConfig::RewardDefinition>{
                {nGame::nConfig::TypeReward::heart_unlimited, static_cast<int>(FREE_LIVES_SECONDS)}},
            "free_tournament");
        book();
        batch.Commit();
        return;
    }
    // The heart starts from the reward view at its icon's size. Without that view it starts from
    // this icon, and the size is passed as null.
    engine::RectTransform* size = from && from->icon ? from->icon->GetRectTransform() : nullptr;
    coins->FlyHeartVfx(FREE_LIVES_SECONDS, (from ? from->GetTransform() : GetTransform())->Position(),
                       lives ? lives->GetLiveRect() : nullptr, size, "free_tournament", book);
    if (from) from->GetGameObject()->SetActive(false);
}

}  // namespace KRV::Tournament
