#pragma once
// Coins flying into the coin counter, served by the runner. The coins are
// credited when the effect is set up, so an effect stopped mid-flight has
// already paid the whole amount.
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "game/nUI/nTween/TweenUI.h"

namespace nUI::nTween {

class TweenCoin : public TweenUI {
public:
    std::string flyCoinPrefab = "FlyCoin";
    int totalCoin = 10;
    engine::Vector3 punchScale{0.1f, 0.1f, 0.1f};
    std::vector<engine::Ref<engine::GameObject>> flyCoins;
    float animateCoinAmount = 0;
    std::string placement;
    engine::Ref<engine::Transform> endPoint;
    float eachCoin = 0;
    int coinCount = 0;

    void SetPlacement(const std::string& value) override { placement = value; }
    void Setup(const std::string& sprite, int value, engine::Transform* endPoint) override;
    void Play() override;

private:
    engine::Routine IELaunch();
    void Fly(engine::GameObject* coin);
    void Landed();
};

}  // namespace nUI::nTween
