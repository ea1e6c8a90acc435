/*
 * Turns requests from all over the game into popups on screen. A static Show call tells the
 * observer, gets the popup from the live launcher, which finds or makes it, then hands it its data
 * and shows it; some popups do the last part in their own static Open or Show. A single launcher
 * is live at a time: Awake claims the place, then Start subscribes to the level's end and fills
 * the routes by which ads and settings reach the popups. Without a launcher, ShowPopupReward still
 * grants its rewards and ShowPopupPlaySpecialLevel still starts the level.
 */
#include "game/nUI/PopupManager.h"

#include "engine/PlayerPrefs.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "game/Ads/AdsManager.h"
#include "game/GameManager.h"
#include "game/nGame/nController/GameLogic.h"
#include "game/nGame/nController/LevelManager.h"
#include "game/nGame/nData/AllDataHandler.h"
#include "game/nGame/nData/PersistentData.h"
#include "game/nGame/nData/UserDataManager.h"
#include "game/nGame/nGameEvent/EventDispatcher.h"
#include "game/nRateSystem/RateGameController.h"
#include "game/nUI/GUIManager.h"
#include "game/nUI/GameHooks.h"
#include "game/nUI/UIIngame.h"
#include "game/nUI/nBooster/PopupBuyBooster.h"
#include "game/nUI/nBooster/PopupLoading.h"
#include "game/nUI/nBooster/PopupNewFeature.h"
#include "game/nUI/nBooster/PopupRename.h"
#include "game/nUI/nBooster/PopupUnlockBooster.h"
#include "game/nUI/nButtonCoin/CoinController.h"
#include "game/nUI/nHome/BannerSafeArea.h"
#include "game/nUI/nPopup/LevelEndHooks.h"
#include "game/nUI/nPopup/PopupCheat.h"
#include "game/nUI/nPopup/PopupLeave.h"
#include "game/nUI/nPopup/PopupLose.h"
#include "game/nUI/nPopup/PopupOutLive.h"
#include "game/nUI/nPopup/PopupWin.h"
#include "game/nUI/nSetting/PopupChangeLanguage.h"
#include "game/nUI/nSetting/PopupSetting.h"
#include "game/nUI/nSetting/PopupWidgets.h"
#include "game/nUI/nSetting/SettingHooks.h"
#include "game/nUI/nSpecial/PopupPlaySpecialLevel.h"
#include "game/nUI/nSpecial/PopupQuitSpecialLevel.h"
#include "game/nUI/nSpecial/PopupWinSpecialLevel.h"
#include "game/nUI/nTutorial/PanelTutorial.h"

namespace nUI {

using nGame::nController::GameLogic;
using nGame::nData::PersistentData;

namespace {
// The ad layer's loading screen between an ad request and the ad.
class LoadingPopupAdapter final : public Ads::IAdsLoadingPopup {
public:
    // Only remembered here; Show passes it on. It keeps its value from one showing to the next
    // until it is set again.
    void SetupAdsBreak(bool value) override { isAdBreak = value; }
    void Show() override {
        PopupManager* m = PopupManager::Instance();
        // The launcher's popup comes first; without a launcher, or if it cannot make one, the
        // popup class opens its own.
        nBooster::PopupLoading* popup = m ? m->PopupLoading() : nullptr;
        if (!popup) {
            nBooster::PopupLoading::Open(isAdBreak);
            return;
        }
        popup->SetupAdsBreak(isAdBreak);
        popup->SShow();
    }
    void Hide() override { nBooster::PopupLoading::Close(); }

private:
    bool isAdBreak = false;
};

// Holds the observer in a function static, and on first use registers the hook that empties it at
// a runtime reset. Awake calls this for that side effect alone, so the reset also clears the
// level-end hooks when no observer was ever set.
PopupManager::Observer& TheObserver() {
    static PopupManager::Observer observer;
    static bool hooked = false;
    if (!hooked) {
        hooked = true;
        engine::Runtime::RegisterResetHook("PopupManager", [] {
            observer = nullptr;
            nPopup::LevelEndHooks::Clear();
            // Only the adapter made here is dropped; a loading popup installed by someone else
            // stays in place.
            if (std::dynamic_pointer_cast<LoadingPopupAdapter>(Ads::AdsManager::loadingPopup))
                Ads::AdsManager::loadingPopup.reset();
        });
    }
    return observer;
}

// How a popup stands with the coin button: entered in CoinController's show list, in its hide
// list, or in neither.
enum class CoinList { None, Show, Hide };

// The live popup of type T, or one made from its template through the screen registry.
template <typename T>
T* Obtain(const std::string& templateName, void (*registerTemplate)(), CoinList list) {
    // An existing popup is returned as it is. The template and coin list steps below run only when
    // one is made, so a popup is not entered in a list again on each call.
    if (T* live = T::gInstance()) return live;
    if (registerTemplate) registerTemplate();
    lib::qvm::PanelUI* panel = nullptr;
    if (GUIManager* gui = GUIManager::Instance()) {
        // The registry is used whenever there is one, and a failure there is final. Direct
        // instantiation serves scenes without a registry, and has to disable the new panel itself.
        panel = gui->Create(templateName, true);
    } else if (engine::GameObject* go = engine::Templates::Instantiate(templateName)) {
        panel = go->GetComponent<lib::qvm::PanelUI>();
        if (panel) panel->DisablePanel();
    }
    // A template whose panel is of another type gives null here, as does a failed creation, so
    // callers have just one case to check.
    T* popup = dynamic_cast<T*>(panel);
    if (!popup) return nullptr;
    if (auto* coin = nButtonCoin::CoinController::gInstance()) {
        if (list == CoinList::Show) coin->AddShowPanel(popup);
        if (list == CoinList::Hide) coin->AddHidePanel(popup);
    }
    return popup;
}
}  // namespace

// Replaces the previous observer; an empty function removes it.
void PopupManager::SetObserver(Observer observer) {
    TheObserver() = std::move(observer);
}

// Does nothing when no observer is set. Many Show methods call this before looking for a launcher,
// so a notice means the popup was asked for, not that it appeared; the win and lose popups notify
// only after their checks pass.
void PopupManager::Notify(const std::string& popup, int arg) {
    if (auto& o = TheObserver()) o(popup, arg);
}

void PopupManager::RegisterTemplates() {
    nPopup::PopupWin::RegisterTemplate();
    nPopup::PopupLose::RegisterTemplate();
    nPopup::PopupOutLive::RegisterTemplate();
    nPopup::PopupLeave::RegisterTemplate();
    nPopup::PopupCheat::RegisterTemplate();
}

// Claims the launcher's place if it is free. A second launcher stays inert: Start returns early
// for it, and since it never subscribes, OnDestroy leaves the live one's routes alone.
void PopupManager::Awake() {
    TheObserver();
    // Static, so the reset hook is registered once however many launchers wake up.
    static bool hooked = false;
    if (!hooked) {
        hooked = true;
        // Handles do not survive a runtime reset; drop ours so it never aliases a new object.
        engine::Runtime::RegisterResetHook("PopupManager.instance", [] { instance.Reset(); });
    }
    if (Instance()) return;  // the live launcher keeps the place
    instance = this;
    GameHooks::InstallPanelHooks();
}

void PopupManager::Start() {
    // Only the launcher that won the place in Awake goes on; two subscribers would answer each
    // level end twice.
    if (Instance() != this) return;
    nGame::nGameEvent::EventDispatcher::AddListener(this, &PopupManager::OnWinGame);
    nGame::nGameEvent::EventDispatcher::AddListener(this, &PopupManager::OnLevelEnded);
    // Tells OnDestroy that there are listeners to remove and a banner route to clear.
    subscribed = true;
    // The settings popup reaches the leave popup and the reward popup through the launcher.
    nSetting::SettingHooks::showPopupLeave = [] { ShowPopupLeave(); };
    // A loading popup set earlier is kept; the adapter only fills an empty place.
    if (!Ads::AdsManager::loadingPopup) Ads::AdsManager::loadingPopup = std::make_shared<LoadingPopupAdapter>();
    nSetting::SettingHooks::isSpecialLevel = [] { return nGame::nController::LevelManager::IsSpecialLevel(-1); };
    nSetting::SettingHooks::showPopupQuitSpecialLevel = [] { ShowPopupQuitSpecialLevel(); };
    // A remove-ads promo code takes effect at once, not at the next start.
    nSetting::SettingHooks::removeAds = [] {
        if (Ads::AdsManager* ads = Ads::AdsManager::Instance()) ads->RemoveAds();
        // Once ads are removed the space kept for the banner goes too, without waiting for the ad
        // layer to ask.
        ShowBannerPlaceholder(false);
    };
    Ads::AdsManager::setBannerPlaceholderVisible = [](bool visible) { ShowBannerPlaceholder(visible); };
    nSetting::SettingHooks::showPopupReward = [](int chest, const std::vector<nGame::nConfig::RewardDefinition>& r,
                                                 const std::string& placement) {
        // Settings pass no completion callback, so nothing further runs when the reward popup is
        // done.
        ShowPopupReward(chest, r, placement, nullptr);
    };
}

// Keeps two things in step: the HUD's strip at the bottom and the safe area that makes room for
// it. Either may be missing from the scene, and the other is still updated.
void PopupManager::ShowBannerPlaceholder(bool visible) {
    if (UIIngame* hud = UIIngame::Instance())
        if (engine::GameObject* placeholder = hud->bannerBottom.Get()) placeholder->SetActive(visible);
    if (engine::GameObject* area = engine::GameObject::Find("BannerSafeArea"))
        if (auto* safe = area->GetComponent<nHome::BannerSafeArea>()) safe->UpdatePosition(visible);
}

void PopupManager::OnDestroy() {
    if (subscribed) {
        nGame::nGameEvent::EventDispatcher::RemoveListener(this, &PopupManager::OnWinGame);
        nGame::nGameEvent::EventDispatcher::RemoveListener(this, &PopupManager::OnLevelEnded);
        Ads::AdsManager::setBannerPlaceholderVisible = nullptr;
    }
    subscribed = false;
}

// A loss is decided first, so the special flag matters only for a won level. The Show methods
// called here can still refuse, for instance a win while a loss is on screen.
void PopupManager::OnLevelEnded(const nGame::nGameEvent::EventLevelEnded& e) {
    if (!e.won)
        ShowPopupLose(e.loseReason);
    else if (e.special)
        ShowPopupWinSpecialLevel();
    else
        ShowPopupWin();
}

nGame::nData::UserDataManager* PopupManager::DataManager() {
    return nGame::nData::UserDataManager::Instance();
}

// Handles what goes with a win besides its popup, which comes through OnLevelEnded: the rating
// request and the way back home ahead of a special level.
void PopupManager::OnWinGame(const nGame::nGameEvent::EventWinGame&) {
    if (auto* data = DataManager())
        if (data->AllDataHandler().CheckShowRateGame()) ShowRateGame();
    // The home screen comes first before the special level.
    if (nGame::nController::LevelManager::IsSpecialLevel(PersistentData::PlayingLevel().Value() + 1))
        ::GameManager::isBackToHome = true;
}

// --- lazy getters ----------------------------------------------------------

nSetting::PopupSetting* PopupManager::PopupSetting() {
    return Obtain<nSetting::PopupSetting>(popupSetting, &nSetting::PopupSetting::RegisterTemplate, CoinList::None);
}
// The one popup entered in the coin button's hide list; the reward, win and lose popups go in the
// show list.
nPopup::PopupCheat* PopupManager::PopupCheat() {
    return Obtain<nPopup::PopupCheat>(popupCheat, &nPopup::PopupCheat::RegisterTemplate, CoinList::Hide);
}
nReward::PopupReward* PopupManager::PopupReward() {
    return Obtain<nReward::PopupReward>(popupReward, &nReward::PopupReward::RegisterTemplates, CoinList::Show);
}
nRateSystem::RateGameController* PopupManager::RateGameController() {
    return Obtain<nRateSystem::RateGameController>(rateGameController,
                                                   &nRateSystem::RateGameController::RegisterTemplate, CoinList::None);
}
nSetting::PopupChangeLanguage* PopupManager::PopupChangeLanguage() {
    return Obtain<nSetting::PopupChangeLanguage>(popupChangeLanguage, &nSetting::PopupChangeLanguage::RegisterTemplate,
                                                 CoinList::None);
}
nPopup::PopupWin* PopupManager::PopupWin() {
    return Obtain<nPopup::PopupWin>(popupWin, &nPopup::PopupWin::RegisterTemplate, CoinList::Show);
}
nPopup::PopupOutLive* PopupManager::PopupOutLive() {
    return Obtain<nPopup::PopupOutLive>(popupOutLive, &nPopup::PopupOutLive::RegisterTemplate, CoinList::None);
}
nPopup::PopupLose* PopupManager::PopupLose() {
    return Obtain<nPopup::PopupLose>(popupLose, &nPopup::PopupLose::RegisterTemplate, CoinList::Show);
}
nPopup::PopupLeave* PopupManager::PopupLeave() {
    return Obtain<nPopup::PopupLeave>(popupLeave, &nPopup::PopupLeave::RegisterTemplate, CoinList::None);
}

namespace {
// The popups whose classes make their own instance: the launcher's getter is the same instance.
template <typename T>
T* ObtainOwn(const std::string& templateName) {
    // Goes through the settings widgets' own Obtain, so no coin list is involved and the popup's
    // static Open or Show can share the same instance.
    return nSetting::PopupWidgets::Obtain<T>(templateName.c_str(), &T::RegisterTemplate);
}
}  // namespace

nBooster::PopupRename* PopupManager::PopupRename() {
    return ObtainOwn<nBooster::PopupRename>(popupRename);
}
nBooster::PopupLoading* PopupManager::PopupLoading() {
    return ObtainOwn<nBooster::PopupLoading>(popupLoading);
}
nBooster::PopupNewFeature* PopupManager::PopupNewFeature() {
    return ObtainOwn<nBooster::PopupNewFeature>(popupNewFeature);
}
nBooster::PopupBuyBooster* PopupManager::PopupBuyBooster() {
    return ObtainOwn<nBooster::PopupBuyBooster>(popupBuyBooster);
}
nBooster::PopupUnlockBooster* PopupManager::PopupUnlockBooster() {
    return ObtainOwn<nBooster::PopupUnlockBooster>(popupUnlockBooster);
}
// The tutorial panel finds or makes itself, so it has no template name here.
nTutorial::PanelTutorial* PopupManager::PanelTutorial() {
    return nTutorial::PanelTutorial::Get();
}
nSpecial::PopupPlaySpecialLevel* PopupManager::PopupPlaySpecialLevel() {
    return ObtainOwn<nSpecial::PopupPlaySpecialLevel>(popupPlaySpecialLevel);
}
nSpecial::PopupQuitSpecialLevel* PopupManager::PopupQuitSpecialLevel() {
    return ObtainOwn<nSpecial::PopupQuitSpecialLevel>(popupQuitSpecialLevel);
}
nSpecial::PopupWinSpecialLevel* PopupManager::PopupWinSpecialLevel() {
    return ObtainOwn<nSpecial::PopupWinSpecialLevel>(popupWinSpecialLevel);
}

// --- the level-end popups --------------------------------------------------

void PopupManager::ShowPopupWin() {
    auto* logic = GameLogic::gInstance();
    // A loss already on screen stands, and a win that arrives after it is ignored.
    if (logic && logic->isLoseShow) return;
    if (PopupManager* m = Instance()) {
        nPopup::PopupWin* popup = m->PopupWin();
        // A repeated call while the popup shows is dropped before Notify, so the observer hears of
        // one win only once.
        if (!popup || popup->IsShow()) return;
        Notify("win", 0);
        popup->SShow();
    }
}

void PopupManager::ShowPopupWinSpecialLevel() {
    auto* logic = GameLogic::gInstance();
    if (logic && logic->isLoseShow) return;
    if (!Instance()) return;
    Notify("win_special", 0);
    nSpecial::PopupWinSpecialLevel::Show();
}

void PopupManager::ShowPopupLose(int loseId) {
    auto* logic = GameLogic::gInstance();
    if (PopupManager* m = Instance()) {
        nPopup::PopupLose* popup = m->PopupLose();
        // One loss at a time: the first reason stands.
        if (!popup || popup->IsBusy() || (logic && logic->isLoseShow)) return;
        Notify("lose", loseId);
        popup->Show(loseId);
    }
}

void PopupManager::ShowPopupOutOfLive() {
    // The observer hears of the request even when no launcher is there to show the popup.
    Notify("out_of_live", 0);
    if (PopupManager* m = Instance())
        if (nPopup::PopupOutLive* popup = m->PopupOutLive()) popup->SShow();
}

void PopupManager::ShowPopupLeave() {
    Notify("leave", 0);
    if (PopupManager* m = Instance())
        if (nPopup::PopupLeave* popup = m->PopupLeave()) popup->SShow();
}

bool PopupManager::IsShowOutOfLive() {
    // Asks the existing instance only, so a mere question never creates the popup.
    nPopup::PopupOutLive* popup = nPopup::PopupOutLive::gInstance();
    return popup && popup->IsShow();
}

// --- the other popups ------------------------------------------------------

void PopupManager::ShowPopupReward(int type, const std::vector<nGame::nConfig::RewardDefinition>& rewards,
                                   const std::string& position, std::function<void()> onComplete,
                                   std::function<void()> onClaim) {
    Notify("reward", type);
    if (PopupManager* m = Instance()) {
        if (nReward::PopupReward* popup = m->PopupReward()) {
            // The data goes in before the popup is shown. The callbacks are moved only on this
            // branch, so the fallback below still holds them intact.
            popup->SetDatas(type, rewards, position, std::move(onComplete), std::move(onClaim));
            popup->SShow();
            return;
        }
    }
    // Nothing to show it on: the rewards are still granted, and the caller goes on.
    {
        // The rewards and whatever onClaim saves go into one batch, so the claim and its rewards
        // are stored together. onComplete waits until after the commit and so acts on saved data.
        engine::PlayerPrefs::WriteBatch batch;
        PersistentData::CollectRewards(rewards, position);
        if (onClaim) onClaim();
        batch.Commit();
    }
    if (onComplete) onComplete();
}

// For rewards that are already in the player's account. With no popup to show, it simply returns,
// since there is nothing left to grant.
void PopupManager::ShowPopupRewardGranted(const std::vector<nGame::nConfig::RewardDefinition>& rewards,
                                          const std::string& position) {
    Notify("reward", -1);
    PopupManager* m = Instance();
    nReward::PopupReward* popup = m ? m->PopupReward() : nullptr;
    if (!popup) return;
    popup->SetDatas(-1, rewards, position, nullptr);
    // Set after SetDatas and before SShow, so the popup knows when it opens that it must not hand
    // the rewards out again.
    popup->alreadyGranted = true;
    popup->SShow();
}

const nReward::PopupReward::RewardSpawn* PopupManager::GetSpawnConfigOfReward(int count) {
    PopupManager* m = Instance();
    // With a launcher the popup is made if need be, just to read its layout; without one only an
    // existing popup can answer. Null means there is no popup or it has no matching layout.
    nReward::PopupReward* popup = m ? m->PopupReward() : nReward::PopupReward::gInstance();
    return popup ? popup->GetSpawnConfig(count) : nullptr;
}

void PopupManager::ShowPopupSetting() {
    Notify("setting", 0);
    if (PopupManager* m = Instance())
        if (nSetting::PopupSetting* popup = m->PopupSetting()) popup->SShow();
}

void PopupManager::ShowPopupChangeLanguage() {
    Notify("change_language", 0);
    if (PopupManager* m = Instance())
        if (nSetting::PopupChangeLanguage* popup = m->PopupChangeLanguage()) popup->SShow();
}

void PopupManager::ShowRateGame() {
    Notify("rate_game", 0);
    if (PopupManager* m = Instance())
        if (nRateSystem::RateGameController* popup = m->RateGameController()) popup->SShow();
}

void PopupManager::ShowPopupCheat() {
    Notify("cheat", 0);
    if (PopupManager* m = Instance())
        if (nPopup::PopupCheat* popup = m->PopupCheat()) popup->SShow();
}

// Needs no launcher, unlike most of its neighbours: the tutorial panel makes itself.
void PopupManager::ShowPanelTutorial() {
    Notify("tutorial", 0);
    nTutorial::PanelTutorial::ShowPanelTutorial();
}

bool PopupManager::IsShowTutorial() {
    return nTutorial::PanelTutorial::IsShowTutorial();
}

void PopupManager::ShowPopupRename(lib::qvm::PanelUI* panelUI, std::function<void()> onComplete) {
    Notify("rename", 0);
    if (Instance()) nBooster::PopupRename::Open(panelUI, std::move(onComplete));
}

void PopupManager::ShowPopupNewFeature(int typeFeature) {
    Notify("new_feature", typeFeature);
    if (Instance()) nBooster::PopupNewFeature::Open(static_cast<nGame::nConfig::TypeFeature>(typeFeature));
}

void PopupManager::ShowPopupBuyBooster(nGame::nConfig::TypeBooster booster) {
    Notify("buy_booster", static_cast<int>(booster));
    if (Instance()) nBooster::PopupBuyBooster::Open(booster);
}

void PopupManager::ShowPopupUnlockBooster() {
    Notify("unlock_booster", 0);
    if (Instance()) nBooster::PopupUnlockBooster::Open();
}

void PopupManager::ShowPopupPlaySpecialLevel(std::function<void()> onPlay) {
    Notify("play_special", 0);
    // onPlay is copied here, not moved, because the next line needs it when Show reports that it
    // could not offer the level.
    if (Instance() && nSpecial::PopupPlaySpecialLevel::Show(onPlay)) return;
    if (onPlay) onPlay();  // no screens to offer it on: play straight away
}

void PopupManager::OnClickPlaySpecialLevel() {
    Notify("click_play_special", 0);
    // Acts only on an offer that already exists; it does not create the popup in order to press
    // its button.
    if (auto* popup = nSpecial::PopupPlaySpecialLevel::gInstance()) popup->Play();
}

void PopupManager::ShowPopupQuitSpecialLevel() {
    Notify("quit_special", 0);
    if (Instance()) nSpecial::PopupQuitSpecialLevel::Show();
}

bool PopupManager::IsPopupPlaySpecialLevelShow() {
    // Reads the existing instance, so asking does not build the popup.
    auto* popup = nSpecial::PopupPlaySpecialLevel::gInstance();
    return popup && popup->IsShow();
}

}  // namespace nUI
