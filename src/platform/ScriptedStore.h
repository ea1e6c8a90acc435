#pragma once
// The store for tests: purchases answered from a queue (paid, cancelled,
// failed, or never), prices reported on the next frame, late (on
// ReportPrices) or never, and a journal of every call. Answers still come on
// a later frame, through the main-thread queue.
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "platform/Store.h"

namespace platform {

class ScriptedStore final : public IStore {
public:
    enum class Answer { Paid, Cancelled, Failed, Never };
    enum class Prices { NextFrame, Late, Never };

    void QueueAnswer(Answer answer) { answers.push_back(answer); }
    void SetPrices(Prices mode) { pricesMode = mode; }
    // Reports the products' prices now ("Late" mode), as the fallback text + " (store)".
    void ReportPrices() { reported = true; }
    // A paid transaction left over from an earlier run.
    void AddPaid(const std::string& storeId, const std::string& transactionId);
    void SetHasFinishedPurchase(bool on) { finishedBefore = on; }
    const std::vector<std::string>& Journal() const { return journal; }
    const std::vector<std::string>& Finished() const { return finished; }

    void Initialize(const std::vector<StoreProduct>& products) override;
    std::optional<std::string> Price(const std::string& storeId) const override;
    void Purchase(const std::string& storeId, std::function<void(const PurchaseResult&)> done) override;
    std::vector<StoreTransaction> Pending() const override;
    void Finish(const std::string& transactionId) override;
    bool HasFinishedPurchase() const override { return finishedBefore || !finished.empty(); }

private:
    std::deque<Answer> answers;
    Prices pricesMode = Prices::NextFrame;
    bool reported = false;
    bool finishedBefore = false;
    std::map<std::string, std::string> fallback;
    std::vector<StoreTransaction> pending;
    std::vector<std::string> journal, finished;
    int next = 1;
};

}  // namespace platform
