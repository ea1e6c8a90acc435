// The settings popup, its switches and the language picker, built from their
// templates under a game scene's canvases, on stepped frames; promo codes
// against a remote list.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "engine/PlayerPrefs.h"
#include "engine/Scene.h"
#include "engine/audio/AudioBackend.h"
#include "engine/ui/Canvas.h"
#include "game/nGame/nController/GameLogic.h"
#include "game/nGame/nController/GameManager.h"
#include "game/nGame/nController/SoundController.h"
#include "game/nGame/nController/Vibration.h"
#include "game/nGame/nRemoteConfig/RemoteConfigControl.h"
#include "game/nLocalization/LocalizationController.h"
#include "game/nUI/GUIManager.h"
#include "game/nUI/PanelHome.h"
#include "game/nUI/nSetting/GiftCode.h"
#include "game/nUI/nSetting/PopupChangeLanguage.h"
#include "game/nUI/nSetting/PopupSetting.h"
#include "game/nUI/nSetting/SettingHooks.h"
#include "game/nUI/nSetting/UIButtonSetting.h"
#include "lib/qvm/PanelHooks.h"
#include "platform/Device.h"
#include "platform/MainThread.h"
#include "platform/RemoteConfigService.h"

using namespace engine;
using namespace nUI::nSetting;
using nGame::nConfig::RewardDefinition;
using nGame::nConfig::TypeReward;
using nGame::nController::SoundController;
using nGame::nController::Vibration;
using nGame::nData::PersistentData;
using nGame::nRemoteConfig::GiftcodeData;
using nGame::nRemoteConfig::RemoteConfigControl;
using nLocalization::LocalizationController;

namespace {

// Sets only the id and the code; each test adds the rewards it needs. The reward fields left alone
// count as zero, so a record made by this call alone grants nothing.
GiftcodeData Code(int id, const std::string& code) {
    GiftcodeData g;
    g.id = id;
    g.giftcode = code;
    return g;
}

// Builds the small scene the popup needs: two canvases, a GUIManager that points at them, a
// SoundController and a GameLogic. Messages and reward popups go through hooks that record each
// call, so tests read toasts and rewardPopups instead of searching the screen for them.
class SettingsTest : public gametest::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // Hooks, remote values and device state are static and would outlive a test, so they are
        // put back here and again in TearDown.
        lib::qvm::PanelHooks::Clear();
        SettingHooks::Clear();
        platform::Device::ResetForTests();
        RemoteConfigControl::ResetToCompiledDefaults();
        backend = std::make_shared<RecordingAudioBackend>();
        AudioSystem::SetBackend(backend);
        // GUIManager::Create finds a panel by its template name, so the templates have to be
        // registered before the popup is made at the end of this method.
        PopupSetting::RegisterTemplate();
        PopupChangeLanguage::RegisterTemplate();

        sound = SoundController::Create(nullptr, 2);
        GameObject::Create("GameLogic")->AddComponent<nGame::nController::GameLogic>();
        screen = GameObject::CreateUI("CanvasScreen")->AddComponent<Canvas>();
        popups = GameObject::CreateUI("CanvasPopup")->AddComponent<Canvas>();
        gui = GameObject::Create("GUIManager")->AddComponent<nUI::GUIManager>();
        gui->canvasScreen = screen;
        gui->canvasPopup = popups;
        SettingHooks::showText = [this](const std::string& t) { toasts.push_back(t); };
        SettingHooks::showPopupReward = [this](int chest, const std::vector<RewardDefinition>& r,
                                               const std::string& placement) {
            // Records the call, then grants the rewards itself. With this hook installed the
            // granting is left to it; without one the popup's own code does it, as
            // WithoutARewardPopupTheRewardsAreStillGranted checks.
            rewardPopups.push_back({chest, r, placement});
            PersistentData::CollectRewards(r, placement);
        };
        // Gives the components added above a frame to start before the GUIManager is asked for a
        // panel.
        Step();
        // The cast is unchecked and relies on this template building a PopupSetting. The popup is
        // created but not shown; a test that needs it open calls Open.
        setting = static_cast<PopupSetting*>(gui->Create(PopupSetting::TEMPLATE, true));
        ASSERT_NE(setting, nullptr);
        Step();
    }
    void TearDown() override {
        // The hooks capture this fixture, so they have to go before its members do.
        SettingHooks::Clear();
        lib::qvm::PanelHooks::Clear();
        RemoteConfigControl::ResetToCompiledDefaults();
        platform::Device::ResetForTests();
        AudioSystem::SetBackend(nullptr);
        GameFixture::TearDown();
    }

    // Shows the popup and lets its content rebuild finish.
    void Open() {
        setting->SShow();
        Step(3);
    }
    // Returns the first object in the subtree with this name, or that object's component when T is
    // given, and null when the name is not found. The search ends at the first match even if that
    // object has no such component, so names should be unique under the root.
    template <typename T = GameObject>
    static T* Child(GameObject* root, const std::string& name) {
        for (Transform* t : root->GetComponentsInChildren<Transform>(true))
            if (t->GetGameObject()->Name() == name) {
                // A GameObject is the node itself and not a component on it, so it needs its own
                // branch, chosen at compile time.
                if constexpr (std::is_same_v<T, GameObject>)
                    return t->GetGameObject();
                else
                    return t->GetGameObject()->GetComponent<T>();
            }
        return nullptr;
    }
    UIButtonSetting* Switch(const std::string& name) { return Child<UIButtonSetting>(setting->GetGameObject(), name); }
    // Goes through the pointer interface as a real click does, so c has to implement
    // IPointerClickHandler. Without the frames stepped afterwards, a second Click on the same
    // switch would fall within the debounce and be lost.
    void Click(Component* c) {
        PointerEventData e;
        dynamic_cast<IPointerClickHandler*>(c)->OnPointerClick(e);
        Step(20);  // past the click debounce
    }
    // Calls the handler directly, so the popup need not be open and no click debounce applies:
    // codes can be redeemed one after another without stepping a frame.
    void Redeem(const std::string& typed) {
        setting->giftCodeInputField->SetText(typed);
        setting->OnClickRedeemGiftcode();
    }
    // The saved list as raw text. A value that was never set reads as empty, so a new save and an
    // empty list look the same to the tests.
    std::string Used() { return PersistentData::GiftCodeUsed().Value().value_or(""); }
    // Reads the level from the mixer group itself, which shows that the controller acted on the
    // setting and not merely that the setting was saved.
    float MixerDb() {
        float db = 1;
        EXPECT_TRUE(sound->volumeGroup->GetFloat("Volume", db));
        return db;
    }

    struct RewardPopup {
        int chest;
        std::vector<RewardDefinition> rewards;
        std::string placement;
    };
    std::shared_ptr<RecordingAudioBackend> backend;
    SoundController* sound = nullptr;
    Canvas* screen = nullptr;
    Canvas* popups = nullptr;
    nUI::GUIManager* gui = nullptr;
    PopupSetting* setting = nullptr;
    // Kept in call order, so back() is the message of the latest attempt.
    std::vector<std::string> toasts;
    std::vector<RewardPopup> rewardPopups;
};

TEST_F(SettingsTest, SwitchesFlipTheirSavedSettingAndTheControllersFollow) {
    Open();
    UIButtonSetting* soundSwitch = Switch("BtnSound");
    UIButtonSetting* musicSwitch = Switch("BtnMusic");
    UIButtonSetting* vibrateSwitch = Switch("BtnVibration");
    ASSERT_TRUE(soundSwitch && musicSwitch && vibrateSwitch);
    // imgOff marks the off state, so it is hidden while the setting is on, as it is in a new save.
    EXPECT_FALSE(soundSwitch->imgOff->ActiveSelf());

    Click(soundSwitch);
    EXPECT_FALSE(PersistentData::Sound().Value());
    EXPECT_TRUE(soundSwitch->imgOff->ActiveSelf());
    EXPECT_EQ(soundSwitch->icon->color, soundSwitch->colorOff);
    EXPECT_EQ(MixerDb(), SoundController::VOLUME_OFF_DB);
    // The second click has to bring back the saved value, the icon colour and the mixer level
    // together. Checking only the way to off would miss a switch that cannot return.
    Click(soundSwitch);
    EXPECT_TRUE(PersistentData::Sound().Value());
    EXPECT_EQ(soundSwitch->icon->color, soundSwitch->colorOn);
    EXPECT_EQ(MixerDb(), SoundController::VOLUME_ON_DB);

    // The loop has to be playing first, or finding it stopped at the end would say nothing about
    // the switch.
    sound->PlayMusicLoop();
    ASSERT_TRUE(sound->musicLoop->IsPlaying());
    Click(musicSwitch);
    EXPECT_FALSE(PersistentData::Music().Value());
    Step(70);  // the loop fades out and stops
    EXPECT_FALSE(sound->musicLoop->IsPlaying());

    Click(vibrateSwitch);
    EXPECT_FALSE(PersistentData::Vibration().Value());
    // Pulses recorded before this point would hide the result. After clearing, an empty list means
    // that ScrewOutVibrate itself held back.
    Vibration::ClearPulses();
    Vibration::ScrewOutVibrate();
    EXPECT_TRUE(Vibration::Pulses().empty());

    // The choice is saved at once: a switch made later starts in the saved state.
    EXPECT_EQ(PlayerPrefs::GetString("Vibration"), "false");
    auto* again = GameObject::CreateUI("Again")->AddComponent<UIButtonSetting>();
    // The type and the overlay are set before the first frame is stepped, so the switch has them
    // when it draws itself from the saved value.
    again->typeSetting = TypeSetting::Vibrate;
    again->imgOff = GameObject::CreateUI("Off");
    Step();
    EXPECT_TRUE(again->imgOff->ActiveSelf());
}

TEST_F(SettingsTest, ASwitchOfNoKnownTypeCountsAsOnAndChangesNothingSaved) {
    auto* odd = GameObject::CreateUI("Odd")->AddComponent<UIButtonSetting>();
    // The cast gives a value outside the named types, so there is no saved setting behind this
    // switch. It reads as on, hides its overlay, and a click leaves it on with sound, music and
    // vibration untouched.
    odd->typeSetting = static_cast<TypeSetting>(7);
    odd->imgOff = GameObject::CreateUI("Off");
    Step();
    EXPECT_TRUE(odd->IsOn());
    EXPECT_FALSE(odd->imgOff->ActiveSelf());
    Click(odd);
    EXPECT_TRUE(odd->IsOn());
    EXPECT_TRUE(PersistentData::Sound().Value());
    EXPECT_TRUE(PersistentData::Music().Value());
    EXPECT_TRUE(PersistentData::Vibration().Value());
}

TEST_F(SettingsTest, ShowDecidesTheHomeAndLanguageButtonsAndShowsTheVersion) {
    // Checked before Open, so the version text is filled in while the popup is being set up and
    // does not wait for it to be shown.
    EXPECT_EQ(setting->txtVersion->label->Text(), "Version " + platform::Device::Version());

    // In a level: the way home shows; the language button needs the remote switch.
    Open();
    EXPECT_TRUE(setting->IsShow());
    // No home panel is showing yet and active_localization still has its compiled default. The
    // second half of the test changes both, and the two buttons change with them.
    EXPECT_TRUE(setting->btnHome->ActiveSelf());
    EXPECT_FALSE(setting->btnLanguage->ActiveSelf());
    EXPECT_TRUE(setting->btnPromoCode->ActiveSelf());
    setting->HHide();
    Step(2);

    // A bare home panel is enough: once it is showing, the popup counts the game as being at home
    // and hides the way there.
    Templates::Register("PanelHome", [](GameObject* parent) {
        GameObject* go = GameObject::CreateUI("PanelHome", parent);
        GameObject::CreateUI("Content", go);
        go->AddComponent<nUI::PanelHome>();
        return go;
    });
    gui->Create("PanelHome", false)->SShow();
    RemoteConfigControl::active_localization = 1;
    LocalizationController::SelectLanguage("German");
    // The popup was hidden above, so this call shows it again. Showing is the moment the buttons
    // and the language text are worked out, which is why the panel and the switch are set up
    // first.
    EXPECT_EQ(PopupSetting::Open(), setting);  // kept: one instance
    Step(3);
    EXPECT_TRUE(setting->IsShow());
    EXPECT_FALSE(setting->btnHome->ActiveSelf());
    EXPECT_TRUE(setting->btnLanguage->ActiveSelf());
    // Languages are selected by their English name but shown under their own: "German" gives
    // "Deutsch".
    EXPECT_EQ(setting->txtLanguage->Text(), "Deutsch");
}

TEST_F(SettingsTest, HomeLeadsToTheLeaveOrTheSpecialLevelConfirmation) {
    std::vector<std::string> opened;
    bool special = false;
    // The hook is asked at each click and its answer is not kept, so the same popup takes the
    // other path once the flag flips. The closures refer to locals of this test; TearDown clears
    // the hooks before anything can call them again.
    SettingHooks::isSpecialLevel = [&] { return special; };
    SettingHooks::showPopupLeave = [&] { opened.push_back("leave"); };
    SettingHooks::showPopupQuitSpecialLevel = [&] { opened.push_back("quit special"); };
    setting->OnClickHome();
    special = true;
    setting->OnClickHome();
    EXPECT_EQ(opened, (std::vector<std::string>{"leave", "quit special"}));
}

TEST_F(SettingsTest, ContactOpensOnlyTheStoreLinkOfTheApplication) {
    setting->OnClickContact();
    // The whole list of opened links is compared, so opening a second one would fail as well. The
    // market scheme is the one Android hands to the store application.
    EXPECT_EQ(platform::Device::OpenedUrls(),
              std::vector<std::string>{"market://details?id=" + platform::Device::ApplicationId()});
}

TEST_F(SettingsTest, ThePromoPanelFadesInAndConfirmShowsOnlyWithText) {
    Open();
    EXPECT_FALSE(setting->popupGiftcode->GetGameObject()->ActiveSelf());
    setting->OnClickGiftcode();
    EXPECT_TRUE(setting->popupGiftcode->GetGameObject()->ActiveSelf());
    // Read before any frame is stepped: the panel is active at once but starts fully transparent.
    EXPECT_EQ(setting->popupGiftcode->alpha, 0.0f);
    // Six frames land inside the fade and sixteen past its end. Both bounds below are strict, so a
    // panel that jumped straight from 0 to 1 would fail here.
    Step(6);
    EXPECT_GT(setting->popupGiftcode->alpha, 0.0f);
    EXPECT_LT(setting->popupGiftcode->alpha, 1.0f);
    Step(10);
    EXPECT_EQ(setting->popupGiftcode->alpha, 1.0f);

    EXPECT_FALSE(setting->btnConfirm->ActiveSelf());
    // No frame is stepped between the text and the check, so the button has to follow the change
    // of text itself and not a later update.
    setting->giftCodeInputField->SetText("a");
    EXPECT_TRUE(setting->btnConfirm->ActiveSelf());
    setting->giftCodeInputField->SetText("");
    EXPECT_FALSE(setting->btnConfirm->ActiveSelf());
    // Typed text is never read as tags.
    EXPECT_FALSE(setting->giftCodeInputField->textComponent->richText);
}

TEST_F(SettingsTest, CodesMatchInAnyCaseOnceAndGrantTheMatchedRecord) {
    GiftcodeData a = Code(1, "SPRING");
    a.coin = 100;
    a.heart_time = 1800;
    a.drill = 1;
    a.hammer = 2;
    a.magnet = 3;
    a.extrabox = 4;
    // Listed out of position: the rewards still come from the record that matched.
    GiftcodeData b = Code(5, "Gift");
    b.hammer = 7;
    RemoteConfigControl::listGiftcodeDatas = {a, b};
    const int coins = PersistentData::Coin().Value();
    Open();

    // Typed in lower case, listed in upper case. Both sides are compared in upper case, and that
    // form is what goes into the saved list.
    Redeem("spring");
    ASSERT_EQ(rewardPopups.size(), 1u);
    EXPECT_EQ(rewardPopups[0].chest, -1);
    EXPECT_EQ(rewardPopups[0].placement, "giftcode");
    // The rewards come in a fixed order, with heart_time given as heart_unlimited and extrabox as
    // toolbox. Fields at zero are left out, which is why the second code below yields a single
    // entry.
    EXPECT_EQ(rewardPopups[0].rewards, (std::vector<RewardDefinition>{{TypeReward::coin, 100},
                                                                      {TypeReward::heart_unlimited, 1800},
                                                                      {TypeReward::drill, 1},
                                                                      {TypeReward::hammer, 2},
                                                                      {TypeReward::magnet, 3},
                                                                      {TypeReward::toolbox, 4}}));
    // Exactly 100 more: if the popup granted the coins besides the hook, the total would be up by
    // 200.
    EXPECT_EQ(PersistentData::Coin().Value(), coins + 100);
    // A comma goes before each code, the first one included, so the parsed list begins with an
    // empty piece.
    EXPECT_EQ(Used(), ",SPRING");
    EXPECT_FALSE(setting->IsShow());
    EXPECT_EQ(setting->giftcodeID, 0);

    // The used list is checked without regard to case, and a used code gets its own message, not
    // the one for a wrong code.
    for (const char* again : {"SPRING", "Spring"}) {
        Redeem(again);
        EXPECT_EQ(toasts.back(), LocalizationController::GetText("UI_USED_PROMO_CODE")) << again;
    }
    EXPECT_EQ(rewardPopups.size(), 1u);

    Redeem("GIFT");
    ASSERT_EQ(rewardPopups.size(), 2u);
    EXPECT_EQ(rewardPopups[1].rewards, (std::vector<RewardDefinition>{{TypeReward::hammer, 7}}));
    // giftcodeID is the record's id less one, not its place in the list: this record has id 5 and
    // sits at index 1, yet the result is 4. For SPRING, with id 1, it was 0.
    EXPECT_EQ(setting->giftcodeID, 4);
    EXPECT_EQ(Used(), ",SPRING,GIFT");
}

TEST_F(SettingsTest, WrongCodesChangeNothing) {
    RemoteConfigControl::listGiftcodeDatas = {Code(1, "SPRING")};
    // The text is neither trimmed nor matched by its beginning, and an empty field is answered as
    // a wrong code instead of being ignored.
    for (const char* wrong : {"SPRING ", " SPRING", "SPRIN", ""}) {
        Redeem(wrong);
        EXPECT_EQ(toasts.back(), LocalizationController::GetText("UI_WRONG_PROMO_CODE")) << '"' << wrong << '"';
    }
    EXPECT_EQ(Used(), "");
    EXPECT_TRUE(rewardPopups.empty());

    // No remote list: every code is wrong.
    RemoteConfigControl::listGiftcodeDatas.clear();
    Redeem("SPRING");
    // Four attempts in the loop and one here, so each wrong code gives exactly one message.
    EXPECT_EQ(toasts.size(), 5u);
    EXPECT_EQ(Used(), "");

    // With no screen of its own installed, the message is the game's toast.
    SettingHooks::showText = {};
    // Cleared first, so the text read below can only come from this attempt.
    nGame::nController::GameManager::ClearText();
    Redeem("NOPE");
    EXPECT_EQ(nGame::nController::GameManager::LastText(), LocalizationController::GetText("UI_WRONG_PROMO_CODE"));
}

TEST_F(SettingsTest, AZeroRecordCountsAsRedeemedAndRemoveAdsLeavesAdsRemoved) {
    GiftcodeData empty = Code(1, "NOTHING");
    GiftcodeData noAds = Code(2, "NOADS");
    noAds.remove_ads = 1;
    RemoteConfigControl::listGiftcodeDatas = {empty, noAds};
    int adsRemoved = 0;
    SettingHooks::removeAds = [&] { ++adsRemoved; };

    // A match counts even when it grants nothing: the reward popup is still asked for, with an
    // empty list, and the code is used up.
    Redeem("nothing");
    ASSERT_EQ(rewardPopups.size(), 1u);
    EXPECT_TRUE(rewardPopups[0].rewards.empty());
    EXPECT_EQ(Used(), ",NOTHING");
    // The key reads backwards: 1 means that ads are removed. It is still 0 after a code without
    // remove_ads and becomes 1 after NOADS.
    EXPECT_EQ(PlayerPrefs::GetInt("Ads_Enable", 0), 0);

    Redeem("noads");
    EXPECT_EQ(PlayerPrefs::GetInt("Ads_Enable", 0), 1);
    EXPECT_EQ(adsRemoved, 1);
    ASSERT_EQ(rewardPopups.size(), 2u);
    // Removing ads is not a reward entry, so the list stays empty. The effect goes through the
    // saved flag and the removeAds hook instead.
    EXPECT_TRUE(rewardPopups[1].rewards.empty());
}

TEST_F(SettingsTest, CodesWithSpacesOrCommasCanNeverBeRedeemedTwice) {
    GiftcodeData spaced = Code(1, "BIG SALE");
    spaced.coin = 5;
    // The comma also separates the saved codes, and spaces are dropped from codes saved in the
    // plain form. Written as they are, "A,B" would come back as two codes and "BIG SALE" as
    // "BIGSALE", and neither would be recognised as used.
    GiftcodeData comma = Code(2, "A,B");
    comma.coin = 5;
    // Differs from "A,B" by the comma alone, so a saved form that merely dropped the comma would
    // refuse this code as already used.
    GiftcodeData plain = Code(3, "ABC");
    plain.coin = 5;
    RemoteConfigControl::listGiftcodeDatas = {spaced, comma, plain};
    for (const char* code : {"big sale", "a,b", "abc"})
        Redeem(code);
    ASSERT_EQ(rewardPopups.size(), 3u);
    for (const char* code : {"BIG SALE", "A,B", "ABC"}) {
        Redeem(code);
        EXPECT_EQ(toasts.back(), LocalizationController::GetText("UI_USED_PROMO_CODE")) << code;
    }
    EXPECT_EQ(rewardPopups.size(), 3u);
    // AppendUsed and ParseUsed have to stay a matching pair: whatever form the first one writes,
    // the second gives back the full code, space and comma included.
    EXPECT_EQ(GiftCode::ParseUsed(Used()), (std::vector<std::string>{"", "BIG SALE", "A,B", "ABC"}));
}

TEST_F(SettingsTest, UsedListsFromOlderSavesAndUpperCasing) {
    // A save written by the plain form: spaces are dropped and empty pieces kept.
    EXPECT_EQ(GiftCode::ParseUsed(",AB C,,D"), (std::vector<std::string>{"", "ABC", "", "D"}));
    // No text gives no entries at all, not one empty piece, although a leading comma does give
    // one.
    EXPECT_TRUE(GiftCode::ParseUsed("").empty());
    EXPECT_EQ(GiftCode::AppendUsed("", "X"), ",X");
    // The last two bytes are one accented letter in UTF-8 and pass through unchanged. Codes that
    // differ only in the case of such a letter are therefore different codes.
    EXPECT_EQ(GiftCode::ToUpperAscii("abz-09\xc3\xa9"), "ABZ-09\xc3\xa9");  // only ASCII letters change
}

TEST_F(SettingsTest, WithoutARewardPopupTheRewardsAreStillGranted) {
    SettingHooks::showPopupReward = {};
    GiftcodeData a = Code(1, "COINS");
    a.coin = 40;
    RemoteConfigControl::listGiftcodeDatas = {a};
    const int coins = PersistentData::Coin().Value();
    Redeem("COINS");
    // With no hook to hand the rewards to, they are collected directly, and just once: 40 coins,
    // not 80.
    EXPECT_EQ(PersistentData::Coin().Value(), coins + 40);
}

TEST_F(SettingsTest, ChangingTheLanguageRedrawsTheTextsAtOnceAndSurvivesARestart) {
    RemoteConfigControl::active_localization = 1;
    Open();
    setting->OnClickLanguage();
    Step(3);
    PopupChangeLanguage* picker = PopupChangeLanguage::gInstance();
    ASSERT_NE(picker, nullptr);
    EXPECT_TRUE(picker->IsShow());
    const auto& languages = LocalizationController::ListLanguages();
    ASSERT_EQ(picker->toggles.size(), languages.size());
    std::vector<std::string> labels;
    for (size_t i = 0; i < picker->toggles.size(); ++i) {
        auto* toggle = picker->toggles[i].Get();
        // The id is the index into ListLanguages, and OnChangeLanguage takes the same index, so
        // the order of the options must follow that list.
        EXPECT_EQ(toggle->id, static_cast<int>(i));
        EXPECT_EQ(toggle->toggleUI->ActiveSelf(), i == 0);  // English is current
        labels.push_back(toggle->GetGameObject()->GetComponentInChildren<Label>(true)->Text());
    }
    // Each language is listed under its own name whatever the current one is, so that players can
    // find theirs in a language they cannot read.
    EXPECT_EQ(labels, (std::vector<std::string>{"English", "Deutsch", "Русский", "日本語", "Français", "Polski",
                                                "Español", "Italiano"}));

    // A label of the settings popup, not of the picker: it shows that texts already on screen
    // elsewhere are redrawn by the change, without reopening anything.
    auto* title = Child<Label>(setting->GetGameObject(), "Title");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->Text(), "Settings");
    Click(picker->toggles[1].Get());  // German
    EXPECT_EQ(LocalizationController::CurrentLanguage(), "German");
    EXPECT_EQ(title->Text(), "Einstellungen");
    EXPECT_EQ(setting->txtLanguage->Text(), "Deutsch");
    EXPECT_TRUE(picker->toggles[1]->toggleUI->ActiveSelf());
    EXPECT_FALSE(picker->toggles[0]->toggleUI->ActiveSelf());

    // Reopening pools the same options and marks the new language.
    picker->HHide();
    Step(2);
    PopupChangeLanguage::Open();
    Step(3);
    // The eight options are used again. If opening the picker added new ones each time, there
    // would be sixteen here.
    EXPECT_EQ(picker->toggles.size(), languages.size());
    EXPECT_TRUE(picker->toggles[1]->toggleUI->ActiveSelf());

    // The current language again: nothing happens.
    int changes = 0;
    int id = LocalizationController::AddLanguageChangedListener([&] { ++changes; });
    // Index 1 is German, already current, so listeners must not be called and no text needs
    // redrawing.
    picker->OnChangeLanguage(1);
    EXPECT_EQ(changes, 0);
    // The listener refers to a local of this test, so it must not stay registered once the test
    // ends.
    LocalizationController::RemoveLanguageChangedListener(id);

    // A restart: English until the remote switch is known to be on, then German again.
    Runtime::Reset();
    // Only what was saved carries over from here. The picker and the fixture's scene pointers
    // belong to the time before the reset and are not used again in this test.
    PersistentData::Init();
    // With false passed in, the current language falls back to English, but the player's saved
    // choice is left alone so that it can be restored later.
    LocalizationController::InitLocalization(false);
    EXPECT_EQ(LocalizationController::CurrentLanguage(), "English");
    EXPECT_EQ(LocalizationController::UserLanguage().Value(), "German");
    platform::MainThread::Install();
    auto service = std::make_shared<platform::FakeRemoteConfigService>();
    // The server's "localization" value is what turns active_localization on once it has been
    // fetched.
    service->serverValues = {{"localization", "1"}};
    // The test set active_localization to 1 at its start. Without this reset the switch would
    // already be on, and the return to German would not show that the fetched value caused it.
    RemoteConfigControl::ResetToCompiledDefaults();
    RemoteConfigControl::SetService(service);
    GameObject::Create("RemoteConfigControl")->AddComponent<RemoteConfigControl>();
    Step(6);
    EXPECT_EQ(LocalizationController::CurrentLanguage(), "German");
    // The service is held statically, so the fake is taken out here to keep later tests from
    // reading it.
    RemoteConfigControl::SetService(nullptr);
}

}  // namespace
