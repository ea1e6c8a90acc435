#pragma once
// The desktop's in-app store. A purchase opens a confirm dialog (product name,
// price, Buy, Cancel) that the window draws and a bot answers through
// StoreSetup. Prices are the catalogue's own texts, reported a frame after
// Initialize. A paid transaction is written to `<dataDir>/store.json` before
// "paid" is told, and stays there until the game finishes it, so a game that
// dies before delivering finds it again at its next start.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Store.h"

namespace platform {

class LocalStore final : public IStore {
public:
    static constexpr const char* FILE_NAME = "store.json";
    static constexpr int FORMAT_VERSION = 1;
    static constexpr uintmax_t MAX_FILE_BYTES = 1 << 20;

    // The file's path; empty keeps nothing across runs.
    explicit LocalStore(std::string path);

    void Initialize(const std::vector<StoreProduct>& products) override;
    std::optional<std::string> Price(const std::string& storeId) const override;
    void Purchase(const std::string& storeId, std::function<void(const PurchaseResult&)> done) override;
    std::vector<StoreTransaction> Pending() const override;
    void Finish(const std::string& transactionId) override;
    bool HasFinishedPurchase() const override { return finishedCount > 0; }

    // The dialog on screen, if any.
    struct Dialog {
        std::string storeId, title, price;
    };
    const Dialog* Shown() const { return dialog ? &dialog->shown : nullptr; }
    // The player's answer to the dialog; false when none shows.
    bool Confirm();
    bool Cancel();

private:
    struct Open {
        Dialog shown;
        std::function<void(const PurchaseResult&)> done;
    };
    struct Paid {
        std::string transactionId, storeId;
    };
    void Load();
    bool Save() const;
    static void Tell(std::function<void(const PurchaseResult&)> done, PurchaseResult result);

    std::string path;
    std::map<std::string, StoreProduct> products;
    std::shared_ptr<bool> pricesReported = std::make_shared<bool>(false);  // set by a posted action
    std::optional<Open> dialog;
    std::vector<Paid> paid;
    int64_t finishedCount = 0;
    int64_t nextTransaction = 1;
};

// For the window and the bots: the installed store's dialog, when it is the local store.
class StoreSetup {
public:
    static LocalStore* Local();
    static const LocalStore::Dialog* Shown();
    static bool Confirm();
    static bool Cancel();
};

}  // namespace platform
