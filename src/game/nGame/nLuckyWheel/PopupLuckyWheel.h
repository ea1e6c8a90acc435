#pragma once
// The lucky wheel's popup. The normal view shows the wins still needed, or the
// Spin button once they are counted; a spin is settled at the press (see
// LuckyWheelConfig) and the wheel then only turns to the slot already won,
// ten full turns and a slow stop, before the reward popup shows what was
// granted. When the milestone offers a super wheel the popup turns to it: one
// spin of a richer wheel for a store pack. The pack's delivery grants the slot;
// the wheel shows it, after a normal spin still turning if one is.
#include <optional>
#include <vector>

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/nGame/nLuckyWheel/LuckyWheelConfig.h"
#include "lib/qvm/PopupUI.h"

namespace KRV::ExtraEvent::LuckyWheel {

// One slot's picture and amount on a wheel.
struct WheelSlotView {
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Label> amount;
};

class PopupLuckyWheel : public lib::qvm::PopupUI<PopupLuckyWheel> {
public:
    static constexpr const char* TEMPLATE = "Popups/PopupLuckyWheel";
    static constexpr float SPIN_TIME = 3.0f;
    static constexpr float END_SPIN = 5.0f;
    static constexpr float FULL_TURNS = 3600.0f;
    static constexpr float NORMAL_CLAIM_WAIT = 0.5f;
    static constexpr float SUPER_CLAIM_WAIT = 1.0f;
    static constexpr float SUPER_END_ANIM_AT = 4.0f;
    // Set once the wheel was refreshed in this run of the app.
    static inline bool isRefreshConfig = false;

    // Normal view.
    engine::Ref<engine::GameObject> normalGroup, notSpinable, spinable;
    engine::Ref<engine::Label> txtNormalNotSpinable, txtNormalSpinable, txtProgress;
    engine::Ref<engine::RectTransform> progressBar;
    engine::Ref<engine::GameObject> btnSpin, btnSpinDisable, btnHide;
    std::vector<WheelSlotView> rewardNormals;
    engine::Ref<engine::Transform> rewardNormalContainer;
    // Super view.
    engine::Ref<engine::GameObject> superGroup;
    engine::Ref<engine::Label> txtPrice, txtPriceDisable;
    engine::Ref<engine::GameObject> btnCloseSuper, btnSpinSuper, btnSpinSuperDisable;
    std::vector<WheelSlotView> rewardSupers;
    engine::Ref<engine::Transform> rewardSuperContainer;
    engine::Ref<engine::GameObject> superGlow;  // lit while the super wheel turns, pulses as it stops

    float progressBarWidth = 360;
    bool isSpinning = false;
    int cacheSuperWheelId = -1;  // the super wheel of the last normal spin, -1 for none

    void SShow() override;
    void HHide() override;
    void Refresh();
    void SetupNormalSpin();
    void OnClickSpinNormal();
    void SetSuperWheel();
    void SetupSuperSpin();
    void OnClickSpinSuper();
    // Shows a delivered super spin (the slot is already granted).
    void OnSuccessIAP(const WheelPrize& prize);

    // The wheel's rotation, in degrees about z, as it stands.
    float WheelAngle(bool super) const;

    static void RegisterTemplate();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static LuckyWheelConfig* Config();
    void Turn(engine::Transform* wheel, float end, std::function<void()> stopped);
    void PlaySuperSpin(const WheelPrize& prize);
    std::optional<WheelPrize> waitingSuper;  // delivered during a normal spin
};

}  // namespace KRV::ExtraEvent::LuckyWheel
