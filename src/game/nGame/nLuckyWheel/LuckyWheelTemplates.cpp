// The lucky wheel's popup and home icon as the game builds them: the wheel
// picture with its eight slots (slot i centred i * 45 + 22.5 degrees round
// from the top, counter-clockwise, so turning the wheel clockwise by a slot's
// stop angle brings it under the pointer), the progress and spin controls, and
// the super wheel's view.
#include <cmath>

#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "game/nGame/nLuckyWheel/LuckyWheelHomeIcon.h"
#include "game/nGame/nLuckyWheel/PopupLuckyWheel.h"
#include "game/nUI/TemplateParts.h"
#include "game/nUI/nSetting/PopupWidgets.h"
#include "lib/qvm/UIButton.h"

namespace KRV::ExtraEvent::LuckyWheel {

using engine::GameObject;
using engine::Vector2;
using W = nUI::nSetting::PopupWidgets;

namespace {

// The radius places the slot centres inside the picture, whose own radius is 350.
constexpr float WHEEL_SIZE = 700;
constexpr float SLOT_RADIUS = 228;
constexpr Vector2 WHEEL_AT{0, 150};

// A wheel under `parent`: the turning part (returned) with its slot views, and the fixed pointer.
engine::Transform* MakeWheel(GameObject* parent, const std::string& name, const std::string& sprite,
                             std::vector<WheelSlotView>& views) {
    // The holder itself stays still. The turning picture and the pointer are both its children, so
    // rotating the wheel leaves the pointer at the top.
    GameObject* holder = GameObject::CreateUI(name, parent);
    holder->GetRectTransform()->sizeDelta = {WHEEL_SIZE, WHEEL_SIZE};
    holder->GetRectTransform()->anchoredPosition = WHEEL_AT;
    GameObject* turning = W::Image(holder, "Wheel", sprite, {WHEEL_SIZE, WHEEL_SIZE}, {0, 0});
    views.clear();
    for (int i = 0; i < WheelConfig::SLOT_COUNT; ++i) {
        // StopAngle counts from the top while cosine and sine count from the right, hence the
        // added 90. Slot 0 lies at 112.5 degrees, about 87 to the left of the hub and 211 above
        // it.
        const float degrees = 90.0f + StopAngle(i);
        const float a = degrees * 3.14159265f / 180.0f;
        GameObject* slot = GameObject::CreateUI("Slot" + std::to_string(i), turning);
        slot->GetRectTransform()->sizeDelta = {150, 190};
        slot->GetRectTransform()->anchoredPosition = {SLOT_RADIUS * std::cos(a), SLOT_RADIUS * std::sin(a)};
        // Each slot reads outwards from the hub.
        slot->GetTransform()->SetLocalEulerAngles({0, 0, degrees - 90.0f});
        WheelSlotView view;
        // Created without a sprite; LayOut in the popup sets the icon and the amount for the wheel
        // being shown. The offsets are in the slot's own turned frame, so the icon lies nearer the
        // rim and the amount nearer the hub.
        view.icon = W::AddImage(GameObject::CreateUI("Icon", slot), "", {110, 110}, {0, 22});
        view.amount = nUI::TemplateParts::Text("Amount", slot, 40, {170, 56});
        view.amount->GetRectTransform()->anchoredPosition = {0, -58};
        // Pushed in slot order, since LayOut pairs view i with reward i and the stop angle is
        // worked out from the same index.
        views.push_back(view);
    }
    // Sits 330 above the centre, 20 inside the wheel's upper edge.
    W::Image(holder, "Pointer", "extra/wheel_pointer", {110, 138}, {0, WHEEL_SIZE / 2 - 20});
    return turning->GetTransform();
}

// `size` is the window's, not the button's: for 980 by 1500 the offset is 420 and 680, which
// leaves 10 units between the button and the window's top and right edges.
GameObject* CloseButton(GameObject* window, const std::string& name, Vector2 size, void (PopupLuckyWheel::*action)()) {
    GameObject* go = W::Image(window, name, "ui/icon_close", {120, 120}, {size.x / 2 - 70, size.y / 2 - 70});
    W::OnClick(go, action);
    return go;
}

}  // namespace

// The builder makes the whole tree and stores each part that changes at run time in the popup's
// references. The two wheel groups fill the same window, and the popup switches between them
// instead of building one on demand.
void PopupLuckyWheel::RegisterTemplate() {
    nUI::TemplateParts::RegisterOnce(TEMPLATE, [](GameObject* parent) {
        const Vector2 size{980, 1500};
        GameObject* root = GameObject::CreateUI("PopupLuckyWheel", parent);
        GameObject* window = W::Frame(root, size, "EVENT_LUCKY_WHEEL");
        engine::ConstructionScope scope;
        auto* popup = root->AddComponent<PopupLuckyWheel>();

        // The normal wheel.
        GameObject* normal = GameObject::CreateUI("NormalGroup", window);
        normal->GetRectTransform()->StretchToParent();
        popup->normalGroup = normal;
        // Fills rewardNormals in place and keeps the turning part, which is what the popup
        // rotates.
        popup->rewardNormalContainer = MakeWheel(normal, "NormalWheel", "extra/lucky_wheel", popup->rewardNormals);

        GameObject* waiting = GameObject::CreateUI("NotSpinable", normal);
        waiting->GetRectTransform()->StretchToParent();
        popup->notSpinable = waiting;
        popup->txtNormalNotSpinable = W::Label(waiting, "TxtWinNeed", "", {860, 90}, {0, -290}, 46);
        // 16 wider than the full bar, so with the fill starting at 8 the same margin of 8 remains
        // on the right when the bar is full.
        GameObject* back =
            W::Image(waiting, "ProgressBack", "ui/progress_back", {popup->progressBarWidth + 16, 56}, {0, -380});
        // Starts with no width; Refresh sets the width from the progress.
        GameObject* fill = W::Image(back, "ProgressFill", "ui/progress_fill", {0, 40}, {0, 0});
        engine::RectTransform* fillRect = fill->GetRectTransform();
        // Both anchors and the pivot lie on the left edge, so a larger width extends the bar to
        // the right only. With a centred pivot it would grow both ways.
        fillRect->anchorMin = fillRect->anchorMax = {0, 0.5f};
        fillRect->pivot = {0, 0.5f};
        fillRect->anchoredPosition = {8, 0};
        popup->progressBar = fillRect;
        popup->txtProgress = nUI::TemplateParts::Text("TxtProgress", back, 40, {300, 56});
        // Has no click handler; it stands where the green button appears in the other group.
        popup->btnSpinDisable = W::TextButton(waiting, "SpinDisable", "ui/button_grey", "SPIN", {460, 150}, {0, -560});

        // The counterpart of NotSpinable: Refresh shows exactly one of the two, depending on
        // whether the spin is ready.
        GameObject* ready = GameObject::CreateUI("Spinable", normal);
        ready->GetRectTransform()->StretchToParent();
        popup->spinable = ready;
        popup->txtNormalSpinable = W::Label(ready, "TxtCompleted", "", {860, 90}, {0, -320}, 46);
        // Named so a player bot takes the spin like a claim.
        GameObject* spin = W::TextButton(ready, "BtnSpinClaim", "ui/button_green", "SPIN", {460, 150}, {0, -560});
        W::OnClick(spin, &PopupLuckyWheel::OnClickSpinNormal);
        popup->btnSpin = spin;
        // A child of the normal group, so it disappears with it; the super group has a close
        // button of its own.
        popup->btnHide = CloseButton(normal, "BtnClose", size, &PopupLuckyWheel::HHide);

        // The super wheel.
        GameObject* super = GameObject::CreateUI("SuperGroup", window);
        super->GetRectTransform()->StretchToParent();
        popup->superGroup = super;
        // 160 larger than the wheel and centred on the same point, which leaves a rim of 80 on
        // each side.
        GameObject* glow = W::Image(super, "SuperGlow", "extra/glow", {WHEEL_SIZE + 160, WHEEL_SIZE + 160}, WHEEL_AT);
        popup->superGlow = glow;
        W::Localized(super, "TxtSuper", "SUPER_WHEEL", {800, 90}, {0, 580}, 64);
        popup->rewardSuperContainer = MakeWheel(super, "SuperWheel", "extra/lucky_wheel_super", popup->rewardSupers);
        W::Localized(super, "TxtSuperDes", "SUPER_WHEEL_DES", {860, 90}, {0, -300}, 42);
        // The label stays empty until SetSuperWheel writes the store's price into it and into its
        // grey twin.
        GameObject* buy = W::Image(super, "BtnBuySuperSpin", "ui/button_purple", {460, 150}, {0, -480});
        popup->txtPrice = nUI::TemplateParts::Text("TxtPrice", buy, 56, {400, 120});
        W::OnClick(buy, &PopupLuckyWheel::OnClickSpinSuper);
        popup->btnSpinSuper = buy;
        // Same size and place as the buy button but without a handler. The popup swaps the two, so
        // the price stays visible while the wheel turns.
        GameObject* buyOff = W::Image(super, "SuperDisable", "ui/button_grey", {460, 150}, {0, -480});
        popup->txtPriceDisable = nUI::TemplateParts::Text("TxtPrice", buyOff, 56, {400, 120});
        popup->btnSpinSuperDisable = buyOff;
        popup->btnCloseSuper = CloseButton(super, "BtnCloseSuper", size, &PopupLuckyWheel::HHide);
        // The popup opens on the normal wheel; this group appears after a spin that offers a super
        // wheel, or when a bought spin is played.
        super->SetActive(false);
        return root;
    });
}

void LuckyWheelHomeIcon::RegisterTemplate() {
    nUI::TemplateParts::RegisterOnce(TEMPLATE, [](GameObject* parent) {
        GameObject* root = W::Image(parent, "LuckyWheelHomeIcon", "extra/lucky_wheel_icon", {170, 170}, {0, 0});
        engine::ConstructionScope scope;
        auto* icon = root->AddComponent<LuckyWheelHomeIcon>();
        GameObject* back = W::Image(root, "FillBack", "ui/progress_back", {160, 40}, {0, -82});
        // 6 smaller than its back on each side.
        GameObject* fill = W::Image(back, "Fill", "ui/progress_fill", {148, 28}, {0, 0});
        auto* image = fill->GetComponent<engine::Image>();
        // CheckVisible drives the bar through the fill amount, so the image has to be of the
        // filled type; its size stays the same.
        image->type = engine::Image::Type::Filled;
        icon->fillBar = image;
        icon->txtProgress = nUI::TemplateParts::Text("TxtProgress", back, 30, {160, 40});
        icon->noti = W::Image(root, "Noti", "ui/notice_dot", {48, 48}, {62, 62});
        // Holds a reference that can turn null instead of a raw pointer, because CheckVisible may
        // destroy the icon.
        root->AddComponent<lib::qvm::UIButton>()->onClick.AddListener([ref = engine::Ref<LuckyWheelHomeIcon>(icon)] {
            if (LuckyWheelHomeIcon* i = ref.Get()) i->OnClick();
        });
        return root;
    });
}

}  // namespace KRV::ExtraEvent::LuckyWheel
