/*
 * Moves one boat along its lane and keeps its points label beside it. SetData sets the target and
 * places the boat at once, while PlayMove sails it there over time; both finish in OnMoveComplete,
 * which records the points and restarts the bob. The sail moves the outer boat rect and the bob
 * moves the inner one, so the two do not fight over a position.
 */
#include "game/nGame/nBoatRace/BoatRaceShip.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/PlayerPrefs.h"
#include "engine/Random.h"
#include "engine/Runtime.h"
#include "engine/TweenManager.h"
#include "engine/TweenShortcuts.h"
#include "game/Ads/AdsManager.h"

namespace KRV {

namespace {
constexpr float BANNER_OFFSET = 250;
constexpr float PLAIN_OFFSET = 75;
// Matches the length of one bob: 3 seconds of swing and 2 seconds of turning upright again.
constexpr float BOB_EVERY = 5;
}  // namespace

// Goes through the label, so the block is still found after ChangeTxtParent has moved it
// elsewhere.
engine::Transform* BoatRaceShip::txtPointConainer() const {
    engine::Label* l = txtPoint.Get();
    return l ? l->GetTransform()->Parent() : nullptr;
}

bool BoatRaceShip::IsHavingBanner() {
    // With no stored value the default 0 counts as having a banner.
    return engine::PlayerPrefs::GetInt(Ads::AdsManager::ADS_ENABLE_KEY, 0) == 0;
}

float BoatRaceShip::Offset() {
    return IsHavingBanner() ? BANNER_OFFSET : PLAIN_OFFSET;
}

// Maps points to a height in the lane. At height 1240, start 0.08 and end 0.86, 5 of 10 points
// give 1240 * (0.08 + 0.78 * 0.5) = 582.8. The fraction is clamped, so points past the target stay
// at the end, and a target below 1 is treated as 1 to avoid dividing by zero.
engine::Vector2 BoatRaceShip::GetShipByPoint(int point) {
    if (engine::RectTransform* lane = GetGameObject()->GetRectTransform()) height = lane->Size().y;
    float start = shipStart;
    const float end = shipEnd;
    // A lane with no height yet (before the first layout) keeps its fractions as they are.
    if (isShowOnLose && height > 0) start = std::min((height * shipStart + Offset()) / height, end);
    const float f = std::clamp(static_cast<float>(point) / static_cast<float>(std::max(cacheMax, 1)), 0.0f, 1.0f);
    return {0, height * (start + (end - start) * f)};
}

void BoatRaceShip::SetData(const std::string& name, int point, int maxPoint) {
    if (engine::Label* l = txtName.Get()) {
        l->SetText(name);
        l->GetRectTransform()->anchoredPosition = {0, height * namePos};
    }
    // Must be set before OnMoveComplete, which compares the points with it and places the boat by
    // it.
    cacheMax = maxPoint;
    if (engine::Transform* block = txtPointConainer()) block->GetGameObject()->SetActive(point > 0);
    // Clears an earlier lose form, so SetLose has to come after SetData.
    isShowOnLose = false;
    OnMoveComplete(point);
}

void BoatRaceShip::OnMoveComplete(int point) {
    cachePoint = point;
    if (engine::Label* l = txtPoint.Get()) l->SetText(std::to_string(point));
    // A boat at its target no longer shows its points.
    if (point >= cacheMax)
        if (engine::Transform* block = txtPointConainer()) block->GetGameObject()->SetActive(false);
    if (engine::RectTransform* boat = ship.Get()) boat->anchoredPosition = GetShipByPoint(point);
    if (engine::GameObject* wake = shipVFX.Get()) wake->SetActive(false);
    StartIdle();
    UpdateTxtPoint();
}

// Stops a sail that is still running, then starts a new one. With unchanged points or an inactive
// lane it goes straight to the final state, since there is nothing to animate.
void BoatRaceShip::PlayMove(int point) {
    if (moving && engine::Runtime::Get().IsRoutineRunning(moving)) StopCoroutine(moving);
    moving = {};
    if (point == cachePoint) {
        OnMoveComplete(point);
        return;
    }
    if (!GetGameObject()->ActiveInHierarchy()) {
        OnMoveComplete(point);
        return;
    }
    moving = StartCoroutine(IEPlayMove(point));
}

engine::Routine BoatRaceShip::IEPlayMove(int point) {
    co_await engine::WaitForSecondsRealtime{0.5f};
    if (engine::GameObject* wake = shipVFX.Get()) wake->SetActive(true);
    if (engine::Transform* block = txtPointConainer()) block->GetGameObject()->SetActive(point > 0);
    // The idle loop is stopped first, or it could start a new swing while the boat is being
    // brought level.
    StopIdle();
    if (engine::RectTransform* bob = shipRect.Get()) {
        engine::Tweens::AnchorPos(bob, {0, 0}, 3).SetEase(engine::Ease::InOutSine);
        engine::Tweens::LocalRotate(bob, {0, 0, 0}, 3).SetEase(engine::Ease::InOutSine);
    }
    engine::Ref<BoatRaceShip> self = this;
    if (engine::RectTransform* boat = ship.Get()) {
        engine::Tweens::AnchorPos(boat, GetShipByPoint(point), MOVE_TIME)
            .SetEase(engine::Ease::InOutSine)
            .OnUpdate([self] {
                if (BoatRaceShip* s = self.Get()) s->UpdateTxtPoint();
            });
    }
    // cachePoint keeps the old points until OnMoveComplete, so the count starts from what the lane
    // last showed.
    const int from = cachePoint;
    engine::Tweens::Virtual(static_cast<float>(from), static_cast<float>(point), MOVE_TIME, [self](float v) {
        BoatRaceShip* s = self.Get();
        if (!s) return;
        // The cast drops the fraction: on the way from 2 to 4, a value of 3.7 still shows 3.
        const int shown = static_cast<int>(v);
        if (engine::Label* l = s->txtPoint.Get()) l->SetText(std::to_string(shown));
        if (shown >= s->cacheMax)
            if (engine::Transform* block = s->txtPointConainer()) block->GetGameObject()->SetActive(false);
    }).SetEase(engine::Ease::InOutCirc);
    co_await engine::WaitForSecondsRealtime{MOVE_TIME};
    moving = {};
    // Sets the exact end state, whatever the last tween step left, and turns the wake off.
    OnMoveComplete(point);
}

// Switches to the lifted layout at the points already cached. The name plate moves up by the full
// offset: at height 1240 and namePos 0.02, 24.8 becomes 99.8 without a banner.
void BoatRaceShip::SetLose() {
    isShowOnLose = true;
    if (engine::Label* l = txtName.Get()) l->GetRectTransform()->anchoredPosition = {0, height * namePos + Offset()};
    if (engine::RectTransform* boat = ship.Get()) boat->anchoredPosition = GetShipByPoint(cachePoint);
    UpdateTxtPoint();
}

void BoatRaceShip::ChangeTxtParent(engine::Transform* parent) {
    if (engine::Transform* block = txtPointConainer(); block && parent) block->SetParent(parent, true);
    UpdateTxtPoint();
}

// The block is not a child of the boat, so it has to be placed again whenever the boat moves.
void BoatRaceShip::UpdateTxtPoint() {
    engine::Transform* block = txtPointConainer();
    engine::Transform* anchor = txtPos.Get();
    if (block && anchor) block->SetPosition(anchor->Position());
}

void BoatRaceShip::StartIdle() {
    // Ends an earlier loop first, so two bobs do not run on the same boat.
    StopIdle();
    if (GetGameObject()->ActiveInHierarchy()) shipIdle = StartCoroutine(ShipIdle());
}

void BoatRaceShip::StopIdle() {
    if (shipIdle && engine::Runtime::Get().IsRoutineRunning(shipIdle)) StopCoroutine(shipIdle);
    shipIdle = {};
}

// Looks only: drawn from the global stream so a bob never moves a bot's score.
engine::Routine BoatRaceShip::ShipIdle() {
    while (true) {
        if (engine::RectTransform* bob = shipRect.Get()) {
            // The sideways shift doubles as the tilt, so a boat drifting 4 units also turns by 4
            // degrees.
            const float x = engine::Random::Range(-5.0f, 5.0f);
            const float y = engine::Random::Range(-10.0f, 10.0f);
            engine::Tweens::AnchorPos(bob, {x, y}, 3).SetEase(engine::Ease::InOutSine);
            engine::Ref<engine::RectTransform> ref = bob;
            engine::Tweens::LocalRotate(bob, {0, 0, x}, 3).SetEase(engine::Ease::InOutSine).OnComplete([ref] {
                if (engine::RectTransform* r = ref.Get())
                    engine::Tweens::LocalRotate(r, {0, 0, 0}, 2).SetEase(engine::Ease::InOutSine);
            });
        }
        co_await engine::WaitForSeconds{BOB_EVERY};
    }
}

void BoatRaceShip::OnDisable() {
    StopIdle();
    if (engine::RectTransform* bob = shipRect.Get()) {
        // Running tweens would keep moving the boat, so they are killed before it is put back
        // upright at its rest position.
        engine::TweenManager::Kill(bob);
        bob->anchoredPosition = {0, 0};
        bob->SetLocalEulerAngles({0, 0, 0});
    }
}

}  // namespace KRV
