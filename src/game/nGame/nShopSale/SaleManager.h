#pragma once
// The sales around the home screen: it opens the shop, keeps the sale popups
// and their home icons, decides on every home visit which icons show and which
// popups join the home popup queue, gives and spends the gift coupon, and
// reacts to every delivered product. It sits on the persistent manager root
// made at boot, so its flags survive the game scene's reload after every
// level; the popups and icons are made anew in each scene, on first use.
#include <array>
#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "game/nGame/nGameEvent/GameEvents.h"

namespace lib::qvm {
class PanelUI;
}

namespace KRV::Sale {

class PopupShopOld;
class SaleHomeIcon;
class SaleDataHandler;

// The sale screens the manager keeps, each with its popup and home icon template.
enum class SaleScreen { PiggyBank, EndlessSale, RemoveAds, SpecialOffer, GiftCoupon };
inline constexpr size_t SALE_SCREEN_COUNT = 5;

class SaleManager : public engine::Component {
public:
    static SaleManager* Instance() { return instance.Get(); }

    static constexpr int PRIORITY_REMOVE_ADS = 9;
    static constexpr int PRIORITY_SPECIAL_OFFER = 8;
    static constexpr int PRIORITY_GIFT_COUPON = 1;
    static constexpr int COUPON_DAYS = 3;

    // Template names of each screen's popup and home icon.
    static const char* PopupTemplate(SaleScreen s);
    static const char* IconTemplate(SaleScreen s);

    // Set when unlimited lives were granted; read when the shop closes.
    bool isHeartUnlimitedPurchase = false;
    // Catalogue ids of the piggy bank and the special offer's normal and sale products.
    int piggyBankId = 30;
    int IDBundleSpecialOffer = 14;
    int IDBundleSpecialOfferSale = 15;
    // The remove-ads popup is due at the next home visit (set by a win, kept over the reload).
    bool isShowRemoveAdsInNextHome = false;
    // The special offer popup is due at this home visit.
    bool isShowSpecialOfferInNextHome = false;

    // Plays the home menu's hide first when home shows; 5 from the home tab, 17 elsewhere.
    void ShowPopupShop(int sortingOrder);
    bool IsShowPopupShop() const;
    void HideShop();
    void RefreshShop() {}
    // Spends the running gift coupon (its end moves 10 s into the past).
    void UseCoupon(const std::string& productID);

    void ShowPopupPiggyBank() { ShowPopup(SaleScreen::PiggyBank); }
    void ShowPopupEndlessSale() { ShowPopup(SaleScreen::EndlessSale); }
    void ShowPopupRemoveAds() { ShowPopup(SaleScreen::RemoveAds); }
    void ShowPopupSpecialOffer() { ShowPopup(SaleScreen::SpecialOffer); }
    // The live popup of a screen, made (and its coin button hiding registered) on first use.
    lib::qvm::PanelUI* GetPopup(SaleScreen s);
    // The live home icon of a screen, made on the home's right side when missing.
    SaleHomeIcon* GetIcon(SaleScreen s);
    // The live ones, or nullptr; nothing is made.
    lib::qvm::PanelUI* FindPopup(SaleScreen s) const;
    SaleHomeIcon* FindIcon(SaleScreen s) const;

    void AddRemoveAdsToQueue(bool isAdd);
    void AddSpecialOfferToQueue(bool isAdd);
    // Starts the player's 3-day coupon for the running event, unless one runs.
    void ActiveCoupon();
    // A developer's coupon event from now for 3 days, answered afresh.
    void CheatCoupon();
    void OpenHomeCoupon() { CheckGiftCoupon(); }
    void OnHideEndlessSale();
    void OnHideRemoveAds() { AddRemoveAdsToQueue(false); }
    void OnHideSpecialOffer() { AddSpecialOfferToQueue(false); }

    void OnIAPComplete(const nGame::nGameEvent::EventIAPComplete& e);
    void OnGetHeartUnlimited(const nGame::nGameEvent::EventGetHeartUnlimited& e);
    void OnPanelHomeOpen(const nGame::nGameEvent::EventHomeOpen& e);
    void OnPanelHide(const nGame::nGameEvent::EventHidePanel& e);
    void OnWinGame(const nGame::nGameEvent::EventWinGame& e);

    // The sales' state for the bots' event lines ("piggy=1 piggy_coins=300 ... coupon=0 multiply=1").
    static std::string StatusLine();
    // Makes the root's manager (once per run).
    static SaleManager* Create(engine::GameObject* root);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void ShowPopup(SaleScreen s);
    void CheckIcon(SaleScreen s);
    void DropIcon(SaleScreen s);
    void CheckGiftCoupon();
    static SaleDataHandler* Data();
    static bool IsAdsRemoved();

    std::array<engine::Ref<lib::qvm::PanelUI>, SALE_SCREEN_COUNT> popups;
    std::array<engine::Ref<SaleHomeIcon>, SALE_SCREEN_COUNT> icons;
    static inline engine::Ref<SaleManager> instance;
};

}  // namespace KRV::Sale
