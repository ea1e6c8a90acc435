#pragma once
// The top-bar coin button: the coin counter with the gift-coupon badge, shown
// or hidden by two lists of panels, and the reward flights that end at the top
// bar. Coins are credited when their flight starts and the counter counts up as
// they land; an unlimited-life heart is granted when it lands. A scene
// singleton; absent at start-up, when nobody refreshes it.
//
// Flights belong to the controller: coins and hearts are its children, so a
// scene reload ends them with it. Coins were credited at the start; a heart
// still in the air is granted when the controller goes, so nothing due is lost
// and nothing is granted twice.
#include <functional>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/RectTransform.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Label.h"
#include "lib/qvm/PanelUI.h"
#include "lib/qvm/sSingleton.h"

namespace nUI::nButtonCoin {

class ButtonCoinInPopup;

class CoinController : public lib::qvm::sSingleton<CoinController> {
public:
    static constexpr const char* COIN_ANIMATION = "Coin_360";
    static constexpr const char* TEMPLATE = "CoinController";

    std::vector<engine::Ref<lib::qvm::PanelUI>> hideCoinPanels;
    std::vector<engine::Ref<lib::qvm::PanelUI>> showCoinPanels;
    engine::Ref<engine::GameObject> btnCoin;
    engine::Ref<engine::GameObject> coupon;
    engine::Ref<engine::Label> couponTxt;
    engine::Ref<engine::Transform> coinPos;
    // Templates of the flying pieces and effects.
    std::string flyCoinPrefab = "FlyCoin";
    std::string flyScrewPrefab = "FlyScrew";
    std::string flyHeartUnlimited = "FlyHeartUnlimited";
    std::string coinCollectedFX = "CoinCollectedFX";
    std::string fxHeart = "FxHeart";
    engine::Ref<engine::Label> txtCoinAmount;
    engine::Ref<engine::AudioSource> audioCoin;
    int totalCoin = 10;  // coin sprites per coin flight
    engine::Vector3 punchScale{0.1f, 0.1f, 0.1f};
    engine::Ref<lib::qvm::PanelUI> buttonCoinInPopupPanel;
    engine::Ref<ButtonCoinInPopup> buttonCoinInPopup;
    engine::Vector3 btnCoinPos;
    // What the counter shows while coins land; shared by every flight.
    float animateCoinAmount = 0;

    // The in-popup counter while its panel exists and shows, else null.
    ButtonCoinInPopup* ButtonCoinPopup() const;

    void CheckShowBtnCoin();
    void ShowButtonCoin();
    void HideButtonCoin();
    void UpdateCoinAmount();
    void SpendCoin(int cost);
    // Credits coinValue at once and flies coin sprites from position into the counter.
    void FlyCoinVfx(int coinValue, engine::Vector3 position, const std::string& placement);
    // Flies one heart to tfFinish and grants value seconds (halves to even) of unlimited lives on landing;
    // onGrant runs inside the grant's write, so a caller books what the lives were for with them;
    // with alreadyGranted it only shows time its caller granted.
    void FlyHeartVfx(float value, engine::Vector3 position, engine::Transform* tfFinish, engine::RectTransform* rect,
                     const std::string& placement, std::function<void()> onGrant = {}, bool alreadyGranted = false);
    void UpdateAnimCoin(float amount);
    void PlayCoinAudio();
    void AddHidePanel(lib::qvm::PanelUI* panel);
    void AddShowPanel(lib::qvm::PanelUI* panel);
    engine::RectTransform* GetCoinBtn() const;
    // Uncredited bursts to a given target.
    void FlyCoinVfx2(int coinValue, engine::Vector3 position, engine::Transform* tfFinish);
    void FlyScrewVfx(int coinValue, engine::Vector3 position, engine::Transform* tfFinish);

    // The balance a counter may show: never more than what is saved.
    static float ShownAmount(float amount);
    // Shows the coupon badge with "x{multiplier}" exactly while a gift coupon is active.
    static void ShowCoupon(engine::GameObject* badge, engine::Label* text);
    // A copy of the named effect at a world position under parent; it removes itself after a while.
    static engine::GameObject* SpawnEffect(const std::string& templateName, engine::Vector3 position,
                                           engine::GameObject* parent);
    // The top bar's button as the game scene holds it, with default templates for its pieces.
    static CoinController* Create(engine::GameObject* parent);
    static void RegisterTemplates();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    struct HeartInFlight {
        int seconds = 0;
        std::string placement;
        engine::Ref<engine::GameObject> heart;
        bool granted = false;
        std::function<void()> onGrant;
    };
    struct CoinEventDue {
        int value = 0;
        std::string placement;
        bool sent = false;
    };

    engine::Routine IEFlyCoin(int coinValue, engine::Vector3 position, size_t eventIdx);
    void FlyCoin(engine::GameObject* coin, float coinValue);
    void LandHeart(size_t idx);
    void GrantHeart(HeartInFlight& h);
    void SendCoinEvent(CoinEventDue& e);
    void Burst(const std::string& prefab, int count, engine::Vector3 position, engine::Transform* tfFinish, bool tint);
    engine::GameObject* MakeFlying(const std::string& prefab, engine::Vector3 position);
    static void AddTo(std::vector<engine::Ref<lib::qvm::PanelUI>>& list, lib::qvm::PanelUI* panel);

    std::vector<HeartInFlight> hearts;
    std::vector<CoinEventDue> coinEvents;
};

}  // namespace nUI::nButtonCoin
