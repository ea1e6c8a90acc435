/*
 * Runs the settings popup: which buttons show, where they lead, and the redeeming of promo codes.
 * Awake connects the language and input listeners and OnDestroy removes them; SShow adjusts the
 * buttons to the current screen and remote settings each time before the popup appears. Redeeming
 * goes through IsValidGiftCode, which remembers the matched record, then the used list, and then
 * marks the code, grants its rewards and hides the popup. Actions that belong to the rest of the
 * game are reached through SettingHooks.
 */
#include "game/nUI/nSetting/PopupSetting.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/Scene.h"
#include "engine/TweenShortcuts.h"
#include "game/GameLog.h"
#include "game/nGame/nData/PersistentData.h"
#include "game/nGame/nRemoteConfig/RemoteConfigControl.h"
#include "game/nLocalization/LocalizationController.h"
#include "game/nUI/GUIManager.h"
#include "game/nUI/PanelHome.h"
#include "game/nUI/nSetting/GiftCode.h"
#include "game/nUI/nSetting/PopupChangeLanguage.h"
#include "game/nUI/nSetting/PopupWidgets.h"
#include "game/nUI/nSetting/SettingHooks.h"
#include "platform/Device.h"

namespace nUI::nSetting {

using nGame::nData::PersistentData;
using nGame::nRemoteConfig::RemoteConfigControl;
using nLocalization::LocalizationController;

void PopupSetting::Awake() {
    PopupUI<PopupSetting>::Awake();
    // An instance that is not the registered one leaves here with both listener ids at 0, so
    // OnDestroy has nothing to remove for it.
    if (gInstance() != this) return;
    // A label already assigned is kept; otherwise the language button's own label is used.
    if (!txtLanguage && btnLanguage)
        if (auto* label = btnLanguage->GetComponentInChildren<engine::Label>(true)) txtLanguage = label;
    if (txtVersion) txtVersion->SetValue(platform::Device::Version());
    languageListener = LocalizationController::AddLanguageChangedListener([self = engine::Ref<PopupSetting>(this)] {
        if (self) self->OnChangeLanguage();
    });
    if (giftCodeInputField)
        inputListener = giftCodeInputField->onValueChanged.AddListener(
            [self = engine::Ref<PopupSetting>(this)](const std::string& code) {
                if (self) self->OnInputCode(code);
            });
}

void PopupSetting::OnDestroy() {
    if (languageListener) LocalizationController::RemoveLanguageChangedListener(languageListener);
    languageListener = 0;
    if (inputListener && giftCodeInputField) giftCodeInputField->onValueChanged.RemoveListener(inputListener);
    inputListener = 0;
}

void PopupSetting::SShow() {
    PanelHome* home = PanelHome::gInstance();
    // The way home is offered when the home panel is missing or not showing, as during a level.
    if (btnHome) btnHome->SetActive(!(home && home->IsShow()));
    if (btnLanguage) btnLanguage->SetActive(RemoteConfigControl::active_localization != 0);
    // The label is refreshed on showing as well as by the listener, so it is right from the first
    // opening.
    if (RemoteConfigControl::active_localization != 0) OnChangeLanguage();
    if (btnPromoCode) btnPromoCode->SetActive(true);
    engine::Ref<PopupSetting> self(this);
    auto show = [self] {
        // Naming the base class keeps this from calling the override again without end.
        if (self) self->PopupUI<PopupSetting>::SShow();
    };
    GUIManager* gui = GUIManager::Instance();
    if (gui && panelGroup)
        gui->RebuildPopup(panelGroup.Get(), show);
    else
        show();
}

PopupSetting* PopupSetting::Open() {
    PopupSetting* popup = PopupWidgets::Obtain<PopupSetting>(TEMPLATE, &RegisterTemplate);
    if (popup) popup->SShow();
    return popup;
}

void PopupSetting::OnClickHome() {
    // An unset isSpecialLevel hook counts as an ordinary level, and an unset popup hook makes the
    // click do nothing.
    const bool special = SettingHooks::isSpecialLevel && SettingHooks::isSpecialLevel();
    auto& open = special ? SettingHooks::showPopupQuitSpecialLevel : SettingHooks::showPopupLeave;
    if (open) open();
}

void PopupSetting::OnClickLanguage() {
    PopupChangeLanguage::Open();
}

std::string PopupSetting::StoreLink() {
    return "market://details?id=" + platform::Device::ApplicationId();
}

void PopupSetting::OnClickContact() {
    platform::Device::OpenUrl(StoreLink());
}

void PopupSetting::OnClickGiftcode() {
    engine::CanvasGroup* group = popupGiftcode.Get();
    if (!group) return;
    group->GetGameObject()->SetActive(true);
    // Set to 0 in the same call that activates the panel, so the fade starts from invisible. The
    // tween holds a reference and checks it at each access, as the panel may go away before the
    // fade ends.
    group->alpha = 0;
    engine::Ref<engine::CanvasGroup> ref(group);
    engine::Tweens::To<float>([ref] { return ref ? ref->alpha : 0.0f; },
                              [ref](float a) {
                                  if (ref) ref->alpha = a;
                              },
                              1.0f, GIFTCODE_FADE_SECONDS, group);
}

void PopupSetting::OnInputCode(const std::string& code) {
    if (btnConfirm) btnConfirm->SetActive(!code.empty());
}

void PopupSetting::OnChangeLanguage() {
    if (txtLanguage) txtLanguage->SetText(LocalizationController::GetText(LocalizationController::CurrentLanguage()));
}

// On success this also sets matched and giftcodeID, which the redeem step reads right after; on
// failure both keep their old values. The id is stored one lower, so a record with id 5 gives 4.
bool PopupSetting::IsValidGiftCode(const std::string& code) {
    auto found = GiftCode::Find(RemoteConfigControl::listGiftcodeDatas, code);
    if (!found) return false;
    matched = *found;
    giftcodeID = RemoteConfigControl::listGiftcodeDatas[matched].id - 1;
    return true;
}

void PopupSetting::ParseGiftCodeUsed() {
    // With nothing saved yet the empty text parses to an empty list.
    giftCodeUsed = GiftCode::ParseUsed(PersistentData::GiftCodeUsed().Value().value_or(""));
}

// The order matters: match the code, refuse a used one, save it as used, then grant. Both refusals
// return before anything is saved and leave the popup open for another try.
void PopupSetting::OnClickRedeemGiftcode() {
    // The code exactly as typed: a stray space makes it a different code.
    const std::string code = giftCodeInputField ? giftCodeInputField->Text() : std::string();
    if (!IsValidGiftCode(code)) {
        SettingHooks::ShowText(LocalizationController::GetText("UI_WRONG_PROMO_CODE"));
        return;
    }
    // The matched record itself; its id only names it in the log.
    const auto record = RemoteConfigControl::listGiftcodeDatas[matched];
    const std::string upper = GiftCode::ToUpperAscii(code);
    // Read again from the saved data on each attempt, so a code redeemed earlier in the same
    // session is found too.
    ParseGiftCodeUsed();
    if (std::find(giftCodeUsed.begin(), giftCodeUsed.end(), upper) != giftCodeUsed.end()) {
        SettingHooks::ShowText(LocalizationController::GetText("UI_USED_PROMO_CODE"));
        return;
    }
    // Marked used before anything is granted, so a failure later can never grant twice.
    const std::string saved = PersistentData::GiftCodeUsed().Value().value_or("");
    // The raw saved text is extended, not the decoded list: ",ABC" plus "SUMMER 1" becomes
    // ",ABC,SUMMER%201".
    PersistentData::GiftCodeUsed().SetValue(GiftCode::AppendUsed(saved, upper));
    GameLog::Log(std::to_string(giftcodeID) + " " + std::to_string(record.drill) + " " + std::to_string(record.hammer) +
                 " " + std::to_string(record.magnet) + " " + std::to_string(record.extrabox) + " " +
                 std::to_string(record.remove_ads));
    const auto rewards = GiftCode::Rewards(record);
    // Removing ads is not among the listed rewards, so it is applied separately; any value above 0
    // counts the same.
    if (record.remove_ads > 0) {
        engine::PlayerPrefs::SetInt("Ads_Enable", 1);
        if (SettingHooks::removeAds) SettingHooks::removeAds();
    }
    // Also called when the list is empty, as for a record that grants nothing but ad removal.
    SettingHooks::ShowReward(-1, rewards, PLACEMENT);
    HHide();
}

}  // namespace nUI::nSetting
