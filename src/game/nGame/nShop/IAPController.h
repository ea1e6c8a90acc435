#pragma once
// The shop's catalogue holder and the one way any buy button of the game sells
// something. A persistent component made at boot; its instance is set when it
// starts.
//
// Every paid product is delivered exactly once, whatever dies when:
//  - at the press, before the store is asked, a pending record is saved with
//    everything the grant depends on (the multiplier read then, the normal
//    product a sale product stands for, whether it ends the special offer);
//  - when the store says paid, the grant's state change, IsPurchaseIAP, the
//    record's removal and the transaction id in the delivered list are written
//    in one write batch; only then is the store told to finish the transaction,
//    and only then do the flights and popups show what was granted;
//  - when the controller starts, each paid transaction the store still holds is
//    delivered (one already in the delivered list is only finished), and
//    records the store knows no purchase for are dropped.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "game/nGame/nShop/StoreConfig.h"
#include "game/nGame/nShop/StoreConfigDatabase.h"

namespace platform {
class IStore;
struct PurchaseResult;
struct StoreTransaction;
}  // namespace platform

namespace nGame::nShop {

// What a purchase will grant, fixed at the press and saved until delivery.
struct PendingPurchase {
    std::string storeId;
    std::string grant;   // the grant kind (see RegisterGrant); empty: the product's own rewards
    int multiplier = 1;  // the gift coupon's multiplier read at the press
    int entryId = 0;     // the catalogue id whose contents are granted (a sale product grants its normal one's)
    bool isSpecialOffer = false;
    bool useCoupon = false;     // the grant spends the gift coupon
    int value = 0;              // the grant's own number, fixed at the press (piggy bank coins, endless pack index)
    std::string transactionId;  // set once the store said paid
};

class IAPController : public engine::Component {
public:
    static constexpr const char* PENDING_KEY = "IAPPendingPurchases";
    static constexpr const char* DELIVERED_KEY = "IAPDeliveredTransactions";
    // Delivered transaction ids kept; far more than can ever be in flight.
    static constexpr size_t DELIVERED_KEPT = 200;

    static IAPController* m_Instance() { return instance.Get(); }

    StoreConfigDatabase m_StoreConfigData;
    std::map<int, StoreConfig> m_StoreConfigs;
    std::map<std::string, int> m_StoreIdMapper;

    // Rebuilds both maps from the active list, in order.
    virtual void InitConfig();
    // The entry of a catalogue id; null when the active list at the last rebuild has none.
    static const StoreConfig* GetConfig(int id);
    // The entry of a store product id, looked up in both lists (the active one
    // first), so a purchase made before the price variant changed still resolves.
    const StoreConfig* GetConfig(const std::string& storeId) const;
    // The store's localized price of a product, nothing before prices are known.
    static std::optional<std::string> GetPrice(const std::string& productId);
    // What every price label shows: the localized price, else the entry's own text.
    static std::string PriceLabel(const StoreConfig& entry);
    // A finished purchase in the store, in this run or an earlier one.
    virtual bool IsUserHasPurchase() const;

    // A grant kind: the state change, written inside the delivery's write batch
    // (it must only change saved state), and what shows it afterwards (flights,
    // popups, analytics; the live screens may be gone, e.g. at a start-up delivery).
    struct Grant {
        std::function<void(const PendingPurchase&, const StoreConfig&)> stateChange;
        std::function<void(const PendingPurchase&, const StoreConfig&)> present;
    };
    static void RegisterGrant(const std::string& kind, Grant grant);

    // The one entry point of every buy button: `purchase.storeId` is sold and,
    // once paid, delivered with its grant. Sets AdsManager.isInIAP until the
    // store answers. Refused (false, with a toast) while another purchase is
    // open, when the product is unknown, or when its record cannot be saved.
    bool BuyProductID(PendingPurchase purchase);
    // A purchase is waiting for the store's answer.
    bool IsPurchaseOpen() const { return purchaseOpen; }

    // The saved records and delivered ids, for the checks and tests.
    static std::vector<PendingPurchase> PendingRecords();
    static std::vector<std::string> DeliveredTransactions();

    // Tests only: called at each step of a purchase ("record", "paid", "batch",
    // "finish"), so a test can end the process right there.
    static inline std::function<void(std::string_view)> killPoint;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OnAnswer(const platform::PurchaseResult& result);
    // Delivers one paid transaction; false when its write batch did not land.
    bool Deliver(const platform::StoreTransaction& tx);
    void DeliverLeftovers();
    static void KillPoint(std::string_view step) {
        if (killPoint) killPoint(step);
    }

    bool purchaseOpen = false;
    static inline engine::Ref<IAPController> instance;
};

}  // namespace nGame::nShop
