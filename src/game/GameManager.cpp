/*
 * Keeps one root object alive across scene loads and uses it to run delayed actions and to hand
 * out rewards. Awake claims the shared instance pointer and OnDestroy gives it up. DelayDoFunction
 * reads that pointer to choose between a coroutine on the root and a tween.
 */
#include "game/GameManager.h"

#include "engine/GameObject.h"
#include "engine/TweenShortcuts.h"
#include "game/nGame/nData/PersistentData.h"
#include "game/nUI/nButtonCoin/CoinController.h"

void GameManager::Awake() {
    if (instance && instance.Get() != this) {
        engine::Destroy(GetGameObject());
        return;
    }
    instance = this;
    engine::DontDestroyOnLoad(GetGameObject());
}

void GameManager::OnDestroy() {
    // A duplicate removed by Awake comes through here too, and it must leave the first copy
    // registered.
    if (instance.Get() == this) instance.Reset();
}

void GameManager::DelayDoFunction(float delay, std::function<void()> action, engine::Ref<engine::Object> owner) {
    // Recorded before the wait, because an empty reference afterwards could mean either that no
    // owner was given or that it has gone.
    const bool hasOwner = static_cast<bool>(owner);
    if (GameManager* root = Instance(); root && root->GetGameObject()->ActiveInHierarchy()) {
        root->StartCoroutine(root->IEDelay(delay, std::move(action), owner, hasOwner));
        return;
    }
    engine::Tweens::DelayedCall(delay, std::move(action), false, hasOwner ? owner.Get() : nullptr);
}

engine::Routine GameManager::IEDelay(float delay, std::function<void()> action, engine::Ref<engine::Object> owner,
                                     bool hasOwner) {
    co_await engine::WaitForSeconds{delay};
    if (hasOwner && (!owner || owner->IsDestroying())) co_return;
    if (action) action();
}

void GameManager::CollectRewards(const std::vector<nGame::nConfig::RewardDefinition>& rewards,
                                 engine::Vector3 coinSpawnPos, const std::string& placement) {
    // Squared length needs no root: the 1e-10 limit below means a distance of 0.00001, so rounding
    // noise counts as no position.
    const float sqr =
        coinSpawnPos.x * coinSpawnPos.x + coinSpawnPos.y * coinSpawnPos.y + coinSpawnPos.z * coinSpawnPos.z;
    for (const nGame::nConfig::RewardDefinition& reward : rewards) {
        auto* coinButton = nUI::nButtonCoin::CoinController::gInstance();
        if (reward.type == nGame::nConfig::TypeReward::coin && sqr >= 1e-10f && coinButton) {
            coinButton->FlyCoinVfx(reward.value, coinSpawnPos, placement);
            continue;
        }
        std::vector<nGame::nConfig::RewardDefinition> one{reward};
        nGame::nData::PersistentData::CollectRewards(one, placement, 0);
    }
}
