#pragma once
// The persistent root of the game scene. For now it carries what the reward
// screens need: delayed calls that survive scene reloads and the reward entry
// point that flies coins to the counter and grants the rest. The first copy is
// kept for the whole run; copies made by later scene loads remove themselves.
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "game/nGame/nConfig/RewardDefinition.h"

class GameManager : public engine::Component {
public:
    // The kept instance, or null.
    static GameManager* Instance() { return instance.Get(); }

    // Run flags, never saved. isFirstLoad: no level has started in this run yet
    // (cleared when the first level starts). isBackToHome: the next game-scene
    // load shows the home screen instead of the level.
    static inline bool isFirstLoad = true;
    static inline bool isBackToHome = false;
    // isBackShowSpecialOffer: the home screen offers the special offer when it next opens.
    // isCheatActivated: the developer panel's password was accepted in this run.
    static inline bool isBackShowSpecialOffer = false;
    static inline bool isCheatActivated = false;

    // Runs action after delay seconds of game time on the persistent root, so
    // the wait survives scene reloads. With an owner, the action is dropped
    // when the owner has gone by then: a continuation never runs on a destroyed
    // object. Without an active root the wait rides on a delayed tween bound the same way.
    static void DelayDoFunction(float delay, std::function<void()> action, engine::Ref<engine::Object> owner = {});

    // Coins with a spawn position (not the zero vector) fly from there into the
    // coin counter, which credits them; every other reward, and coins without a
    // position or without a coin button to fly to, is granted alone.
    static void CollectRewards(const std::vector<nGame::nConfig::RewardDefinition>& rewards,
                               engine::Vector3 coinSpawnPos, const std::string& placement);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Routine IEDelay(float delay, std::function<void()> action, engine::Ref<engine::Object> owner,
                            bool hasOwner);
    static inline engine::Ref<GameManager> instance;
};
