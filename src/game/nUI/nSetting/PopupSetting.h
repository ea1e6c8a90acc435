#pragma once
// The settings popup, over the home screen or a running level: the sound,
// music and vibration switches, the way home from a level, the language
// picker (while remote localization is on), the store link, the version, and
// the promo code panel that redeems codes from the remote "giftcode" list.
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "game/nLocalization/LocalizedTextMeshPro.h"
#include "lib/qvm/PopupUI.h"

namespace nUI::nSetting {

class PopupSetting : public lib::qvm::PopupUI<PopupSetting> {
public:
    static constexpr const char* TEMPLATE = "PopupSetting";
    static constexpr const char* PLACEMENT = "giftcode";
    static constexpr float GIFTCODE_FADE_SECONDS = 0.2f;

    engine::Ref<engine::GameObject> btnHome;
    engine::Ref<engine::GameObject> btnLanguage;
    engine::Ref<engine::Label> txtLanguage;  // the label among btnLanguage's children unless set
    engine::Ref<engine::GameObject> btnPromoCode;
    engine::Ref<nLocalization::LocalizedTextMeshPro> txtVersion;
    engine::Ref<engine::InputField> giftCodeInputField;
    engine::Ref<engine::CanvasGroup> popupGiftcode;
    engine::Ref<engine::GameObject> btnConfirm;

    std::vector<std::string> giftCodeUsed;
    int giftcodeID = 0;

    void SShow() override;

    void OnClickHome();
    void OnClickLanguage();
    void OnClickContact();
    void OnClickGiftcode();
    void OnInputCode(const std::string& code);
    void OnClickRedeemGiftcode();
    void OnChangeLanguage();

    // The store link the contact button opens.
    static std::string StoreLink();

    // Shows the popup, creating it on first use.
    static PopupSetting* Open();
    // The popup from code, in the game's look (idempotent).
    static void RegisterTemplate();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    bool IsValidGiftCode(const std::string& code);
    void ParseGiftCodeUsed();

    size_t matched = 0;  // position of the record the last valid code matched
    int languageListener = 0;
    int inputListener = 0;
};

}  // namespace nUI::nSetting
