/*
 * Draws a point bar with chests along it and animates the player's gain. Refresh puts the chests,
 * the number and the fill straight to the stored points, while AddPoint runs two tweens from what
 * is shown to the new total. Both go through ShowPoint, which keeps cachePoint equal to the number
 * on screen, so a count that was stopped midway continues from there. Tooltips arrive separately
 * as events, listened for between Awake and OnDestroy.
 */
#include "game/nGame/nMissionPursuit/UIMissionChestController.h"

#include <algorithm>
#include <cmath>

#include "engine/TweenManager.h"
#include "engine/TweenShortcuts.h"
#include "game/nGame/nGameEvent/EventDispatcher.h"
#include "game/nGame/nMissionPursuit/MissionPursuitManager.h"
#include "game/nGame/nMissionPursuit/UIMissionChest.h"
#include "game/nLocalization/LocalizationController.h"

namespace KRV::MissionPursuit {

using nLocalization::LocalizationController;
namespace ev = nGame::nGameEvent;

namespace {
int PlayerPoint() {
    MissionPursuitDataHandler* data = MissionPursuitManager::DataHandler();
    return data ? data->PlayerPoint() : 0;
}
}  // namespace

void UIMissionChestController::Awake() {
    ev::EventDispatcher::AddListener(this, &UIMissionChestController::OnShowToolTip);
}

void UIMissionChestController::OnDestroy() {
    ev::EventDispatcher::RemoveListener(this, &UIMissionChestController::OnShowToolTip);
}

void UIMissionChestController::OnEnable() {
    HideToolTip();
}

void UIMissionChestController::OnDisable() {
    // A count cut short: the next Refresh shows the points as they stand.
    engine::TweenManager::Kill(this);
    if (nUI::nWidget::CustomSlider* bar = slider.Get()) engine::TweenManager::Kill(bar);
}

void UIMissionChestController::HideToolTip() {
    if (UIChestToolTip* tip = chestToolTip.Get()) tip->Hide();
}

// A chest's id is its index in missionChests. An empty slot is skipped but still uses up its
// number, so the chests after it keep their ids.
void UIMissionChestController::SetupData() {
    for (size_t i = 0; i < missionChests.size(); ++i)
        if (UIMissionChest* chest = missionChests[i].Get()) chest->SetData(static_cast<int>(i));
}

void UIMissionChestController::ShowPoint(int point) {
    cachePoint = point;
    if (engine::Label* label = txtPoint.Get()) label->SetText(std::to_string(point));
}

void UIMissionChestController::Refresh() {
    for (const auto& ref : missionChests)
        if (UIMissionChest* chest = ref.Get()) chest->Refresh();
    // ShowPoint has to come before the fill, because it sets the cachePoint that the next line
    // converts.
    ShowPoint(PlayerPoint());
    if (nUI::nWidget::CustomSlider* bar = slider.Get()) bar->SetFillAmount(GetChestFillPoint(cachePoint));
}

// With thresholds 10, 30 and 60, 20 points pass the first chest and stand halfway from 10 to 30,
// giving 1/3 + 0.5/3 = 0.5. The thresholds must be in ascending order.
float UIMissionChestController::ChestFill(const std::vector<int>& pointRequires, int point) {
    if (pointRequires.empty()) return 0;
    const float n = static_cast<float>(pointRequires.size());
    int previous = 0;
    for (size_t i = 0; i < pointRequires.size(); ++i) {
        const int r = pointRequires[i];
        if (point < r) {
            // Negative points clamp to an empty bar, and the r > previous test prevents a division
            // by zero or less when the first threshold is not above 0.
            const float part =
                r > previous ? static_cast<float>(point - previous) / static_cast<float>(r - previous) : 0;
            return static_cast<float>(i) / n + std::clamp(part, 0.0f, 1.0f) / n;
        }
        previous = r;
    }
    return 1;
}

// Empty slots add no threshold, so the remaining chests divide the whole bar among themselves.
float UIMissionChestController::GetChestFillPoint(int point) const {
    std::vector<int> thresholds;
    for (const auto& ref : missionChests)
        if (const UIMissionChest* chest = ref.Get()) thresholds.push_back(chest->PointRequire());
    return ChestFill(thresholds, point);
}

int UIMissionChestController::NextTaggedChest(int from) const {
    for (int i = std::max(0, from); i < static_cast<int>(missionChests.size()); ++i)
        if (const UIMissionChest* chest = missionChests[static_cast<size_t>(i)].Get(); chest && chest->IsTagShowing())
            return i;
    return -1;
}

void UIMissionChestController::AddPoint(float duration) {
    const int target = PlayerPoint();
    if (nUI::nWidget::CustomSlider* bar = slider.Get()) {
        // An earlier fill tween is stopped first, so that two of them do not drive the bar at
        // once.
        engine::TweenManager::Kill(bar);
        bar->DOFillAmount(GetChestFillPoint(target), duration).SetEase(engine::Ease::InOutSine);
    }
    engine::TweenManager::Kill(this);
    // The count's update moves this cursor forward, so it is set before the tween starts.
    nextChest = NextTaggedChest(0);
    engine::Ref<UIMissionChestController> self(this);
    engine::Tweens::Virtual(
        static_cast<float>(cachePoint), static_cast<float>(target), duration,
        [self](float value) {
            UIMissionChestController* bar = self.Get();
            if (!bar) return;
            // Halves to even, as the bar's count has always read.
            bar->ShowPoint(static_cast<int>(std::nearbyint(value)));
            // One update can pass several thresholds, hence a loop. It compares the unrounded
            // value: at 29.6 the label already reads 30, but a chest needing 30 waits until the
            // value reaches 30. Moving on from nextChest + 1 ends the loop even if a refreshed
            // chest keeps its tag.
            while (bar->nextChest >= 0) {
                UIMissionChest* chest = bar->missionChests[static_cast<size_t>(bar->nextChest)].Get();
                if (chest && value < static_cast<float>(chest->PointRequire())) break;
                if (chest) chest->Refresh();
                bar->nextChest = bar->NextTaggedChest(bar->nextChest + 1);
            }
        },
        this)
        .SetEase(engine::Ease::InOutSine);
}

void UIMissionChestController::OnShowToolTip(const ev::EventShowToolTipMissionPursuit& e) {
    ShowTooltip(e.position, e.chestId);
}

void UIMissionChestController::ShowTooltip(engine::Transform* position, int chestId) {
    UIChestToolTip* tip = chestToolTip.Get();
    MissionPursuitManager* manager = MissionPursuitManager::Instance();
    MissionPursuitDataHandler* data = MissionPursuitManager::DataHandler();
    // A non-null chest implies non-null data, which is why data is used below without its own
    // check.
    const MissionPursuitChest* chest = data ? data->GetChestConfig(chestId) : nullptr;
    if (!tip || !position || !manager || !chest || !GetGameObject()->ActiveInHierarchy()) return;
    if (manager->IsChestOpened(chestId)) {
        tip->Init(std::nullopt, LocalizationController::GetText("UI_CLAIMED_CHEST"));
    } else {
        // A chest needing 50 shows 20 left at 30 points, and 0 rather than a negative number at
        // 70.
        const int left = std::max(0, chest->pointRequire - data->PlayerPoint());
        tip->Init(chest->rewards, LocalizationController::GetText("UI_CHEST_MISSION_PURSUIT", {std::to_string(left)}));
    }
    tip->Show(position->Position() + engine::Vector3{0, 1, 0}, UIChestToolTip::ArrowDirection::Down, true);
}

}  // namespace KRV::MissionPursuit
