/*
 * Simulates a store whose purchases take their outcomes from a queue. A paid purchase enters the
 * pending list and stays there until Finish moves its id to the finished list, which is also what
 * HasFinishedPurchase looks at. Outcomes reach the caller through the main thread queue, after
 * Purchase has returned.
 */
#include "platform/ScriptedStore.h"

#include <algorithm>
#include <memory>

#include "platform/MainThread.h"

namespace platform {

void ScriptedStore::AddPaid(const std::string& storeId, const std::string& transactionId) {
    pending.push_back({transactionId, storeId, StoreTransaction::State::Paid});
}

void ScriptedStore::Initialize(const std::vector<StoreProduct>& products) {
    journal.push_back("Initialize " + std::to_string(products.size()));
    for (const StoreProduct& p : products)
        fallback[p.storeId] = p.fallbackPrice;
    // The mode is read here, so SetPrices has to come before Initialize to have an effect.
    if (pricesMode == Prices::NextFrame) MainThread::Post([this] { reported = true; });
}

std::optional<std::string> ScriptedStore::Price(const std::string& storeId) const {
    // No price is known for any product until the report, even though the fallback texts are
    // already stored. Afterwards "0.99" reads as "0.99 (store)", which lets a test tell it from
    // the fallback.
    if (!reported) return std::nullopt;
    auto it = fallback.find(storeId);
    if (it == fallback.end()) return std::nullopt;
    return it->second + " (store)";
}

void ScriptedStore::Purchase(const std::string& storeId, std::function<void(const PurchaseResult&)> done) {
    journal.push_back("Purchase " + storeId);
    // An empty queue behaves like a queued Never.
    Answer answer = Answer::Never;
    if (!answers.empty()) {
        answer = answers.front();
        answers.pop_front();
    }
    PurchaseResult result{PurchaseOutcome::Failed, storeId, "", ""};
    switch (answer) {
        case Answer::Never:
            // Stays open without a transaction id, and done is dropped uncalled.
            pending.push_back({"", storeId, StoreTransaction::State::Open});
            return;
        case Answer::Paid:
            result.outcome = PurchaseOutcome::Paid;
            result.transactionId = "tx" + std::to_string(next++);
            // Added before the callback is posted, so done can already find the transaction and
            // pass its id to Finish. Ids run tx1, tx2 and so on, counting paid answers only.
            pending.push_back({result.transactionId, storeId, StoreTransaction::State::Paid});
            break;
        case Answer::Cancelled:
            result.outcome = PurchaseOutcome::Cancelled;
            break;
        case Answer::Failed:
            // The outcome was Failed from the start, so only the message is missing.
            result.error = "scripted failure";
            break;
    }
    MainThread::Post([done = std::move(done), result] {
        if (done) done(result);
    });
}

std::vector<StoreTransaction> ScriptedStore::Pending() const {
    // A copy, so a caller can loop over it while calling Finish, which erases from the stored
    // list.
    return pending;
}

void ScriptedStore::Finish(const std::string& transactionId) {
    journal.push_back("Finish " + transactionId);
    auto it = std::find_if(pending.begin(), pending.end(),
                           [&](const StoreTransaction& t) { return t.transactionId == transactionId; });
    // An unknown or already finished id is journaled but changes nothing else, so finishing twice
    // doesn't record it twice.
    if (it == pending.end()) return;
    pending.erase(it);
    finished.push_back(transactionId);
}

}  // namespace platform
