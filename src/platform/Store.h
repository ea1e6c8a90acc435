#pragma once
// The phone's in-app store, as the game sees it: localized prices that arrive
// on a later frame, a purchase that ends paid (with a transaction id),
// cancelled or failed, and the paid transactions the game has not finished
// yet, which the store keeps across runs until the game says it delivered
// them. Every answer reaches the game on the main thread, on a later frame.
//
// LocalStore is the desktop's store: a confirm dialog that the window draws
// (or a bot answers through StoreSetup), transactions kept in a file of the
// data folder. ScriptedStore answers from a queue for tests.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

struct StoreProduct {
    std::string storeId;
    std::string title;          // shown in the confirm dialog
    std::string fallbackPrice;  // the catalogue's price text; the local store quotes it
    std::string type;           // "Consumable", "NonConsumable" or "Subscription"
};

enum class PurchaseOutcome { Paid, Cancelled, Failed };

struct PurchaseResult {
    PurchaseOutcome outcome = PurchaseOutcome::Failed;
    std::string storeId;
    std::string transactionId;  // Paid only
    std::string error;          // Failed only
};

// A purchase the store knows of and the game has not finished.
struct StoreTransaction {
    enum class State { Open, Paid };
    std::string transactionId;  // empty while open
    std::string storeId;
    State state = State::Paid;
};

class IStore {
public:
    virtual ~IStore() = default;
    // The products the game sells; their prices are reported on a later frame.
    virtual void Initialize(const std::vector<StoreProduct>& products) = 0;
    // The localized price text of a product; nothing before the store reported
    // prices, or for a product it does not know.
    virtual std::optional<std::string> Price(const std::string& storeId) const = 0;
    // Asks the store to sell one product. `done` runs once, on a later frame;
    // it may never run (the player walked away from the store's sheet).
    virtual void Purchase(const std::string& storeId, std::function<void(const PurchaseResult&)> done) = 0;
    // Open and paid purchases not finished yet, oldest first.
    virtual std::vector<StoreTransaction> Pending() const = 0;
    // The game delivered this transaction: the store forgets it.
    virtual void Finish(const std::string& transactionId) = 0;
    // The player has finished at least one purchase, in any run.
    virtual bool HasFinishedPurchase() const = 0;
};

// The store the game talks to; none installed: no store (purchases fail).
class Store {
public:
    static void Set(std::shared_ptr<IStore> store);
    static IStore* Get();
};

}  // namespace platform
