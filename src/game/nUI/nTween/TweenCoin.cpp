/*
 * Pays a coin reward and shows it as coins that burst out and then fly to a target. Setup credits
 * the balance, reports the gain and builds the coins hidden; Play starts a coroutine that sends
 * them through Fly one by one, and Landed counts the arrivals and ends the effect on the last.
 * SetPlacement has to come before Setup, which puts the placement in its report.
 */
#include "game/nUI/nTween/TweenCoin.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/TweenShortcuts.h"
#include "engine/anim/SkeletonAnimation.h"
#include "game/Tracker/AppEventTracker.h"
#include "game/nGame/nData/PersistentData.h"
#include "game/nGame/nGameEvent/EventDispatcher.h"
#include "game/nGame/nGameEvent/GameEvents.h"
#include "game/nUI/nButtonCoin/CoinController.h"
#include "game/nUI/nTween/FlyPath.h"

namespace nUI::nTween {

using engine::Vector3;
using nGame::nData::PersistentData;

void TweenCoin::Setup(const std::string& /*sprite*/, int value, engine::Transform* target) {
    // Read before the credit below, so the shown amount climbs from the old balance while the
    // stored one is already the new.
    animateCoinAmount = static_cast<float>(PersistentData::Coin().Value());
    PersistentData::Coin().SetValue(PersistentData::Coin().Value() + value);
    nGame::nGameEvent::EventMissionProgress progress;
    progress.missionType = KRV::MissionType::EarnCoin;
    progress.value = value;
    nGame::nGameEvent::EventDispatcher::Raise(progress);

    // A float share, so fractions survive: 25 over 10 coins adds 2.5 per landing.
    eachCoin = totalCoin > 0 ? static_cast<float>(value) / totalCoin : 0.0f;
    for (int i = 0; i < totalCoin; ++i) {
        engine::GameObject* coin = engine::Templates::Instantiate(flyCoinPrefab, GetGameObject());
        if (!coin) break;
        coin->SetActive(false);
        coin->GetTransform()->SetLocalPosition(FlyPath::RandomInCircle(20));
        flyCoins.push_back(coin);
    }
    Analytics::AppEventTracker::PushEvent_Coin(true, value, placement);
    endPoint = target;
}

void TweenCoin::Play() {
    TweenUI::Play();
    if (auto* coinButton = nButtonCoin::CoinController::gInstance()) coinButton->PlayCoinAudio();
    StartCoroutine(IELaunch());
}

engine::Routine TweenCoin::IELaunch() {
    coinCount = 0;
    // Without coins no landing could end the effect, so it ends here.
    if (flyCoins.empty()) {
        End();
        co_return;
    }
    // The launches spread over about 0.1 s in total: 10 coins leave 0.01 s apart.
    const float gap = totalCoin > 0 ? 0.1f / totalCoin : 0.0f;
    for (const engine::Ref<engine::GameObject>& coin : flyCoins) {
        if (coin) Fly(coin.Get());
        co_await engine::WaitForSeconds{gap};
    }
}

void TweenCoin::Fly(engine::GameObject* coin) {
    coin->SetActive(true);
    float p = 0;
    if (auto* skeleton = coin->GetComponentInChildren<engine::SkeletonAnimation>(true))
        p = skeleton->Duration(nButtonCoin::CoinController::COIN_ANIMATION) / 2.5f;
    const float b = engine::Random::Range(0.3f, 0.5f);
    const float dl = engine::Random::Range(0.05f, 0.1f);
    const float f0 = engine::Random::Range(0.8f, 1.0f);
    // Burst b, pause dl and flight f together last a whole number of periods p. With p = 0.4, b =
    // 0.4, dl = 0.1 and f0 = 0.9, floor(1.4 / 0.4) = 3 periods make 1.2 s, which leaves f = 0.7.
    // The clamp below can break that match to keep the flight within 0.5 to 1.5 s.
    float f = p > 0 ? p * std::floor((f0 + b + dl) / p) - dl - b : f0;
    f = std::clamp(f, 0.5f, 1.5f);

    engine::Transform* t = coin->GetTransform();
    engine::Ref<engine::Transform> coinRef(t);
    engine::Ref<engine::Transform> target = endPoint;
    engine::Ref<TweenCoin> self(this);
    engine::Tweens::LocalMove(t, t->LocalPosition() + FlyPath::RandomInCircle(100), b)
        .SetEase(engine::Ease::OutBack)
        .OnComplete([self, coinRef, target, f, dl] {
            engine::Transform* tr = coinRef.Get();
            if (!tr) return;
            const Vector3 start = tr->Position();
            // Shared by the updates as the last known goal: if the target disappears in flight,
            // the coin still heads for where it was last seen.
            auto end = std::make_shared<Vector3>(target ? target->Position() : start);
            engine::Tweens::Virtual(
                0, 1, f,
                [coinRef, target, start, end](float v) {
                    if (engine::Transform* goal = target.Get()) *end = goal->Position();
                    if (engine::Transform* moving = coinRef.Get())
                        moving->SetPosition(FlyPath::Blended(start, *end, v));
                },
                tr)
                .SetDelay(dl)
                .SetEase(engine::Ease::InSine)
                .OnComplete([self, coinRef] {
                    if (engine::Transform* landed = coinRef.Get()) engine::Destroy(landed->GetGameObject());
                    if (TweenCoin* effect = self.Get()) effect->Landed();
                });
        });
}

void TweenCoin::Landed() {
    animateCoinAmount = nButtonCoin::CoinController::ShownAmount(animateCoinAmount + eachCoin);
    if (auto* coinButton = nButtonCoin::CoinController::gInstance()) coinButton->UpdateAnimCoin(animateCoinAmount);
    coinCount += 1;
    // The second test covers a Setup that stopped early because a coin could not be made: fewer
    // coins than totalCoin then still end the effect.
    if (coinCount == totalCoin || coinCount == static_cast<int>(flyCoins.size())) End();
}

}  // namespace nUI::nTween
