/*
 * Simulates a store's purchases locally. Purchase opens the single dialog, Confirm or Cancel
 * closes it, and the outcome is posted to the main thread. A confirmed purchase is saved in the
 * paid list before success is told, and Pending keeps returning it, even after a restart, until
 * Finish removes it. Each save rewrites the whole file from memory. StoreSetup passes calls on
 * when the installed store is a LocalStore and otherwise answers null or false.
 */
#include "platform/LocalStore.h"

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <system_error>

#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/SafeJson.h"
#include "platform/MainThread.h"

namespace platform {

namespace fs = std::filesystem;

namespace {
std::shared_ptr<IStore>& Installed() {
    static std::shared_ptr<IStore> s;
    return s;
}
}  // namespace

void Store::Set(std::shared_ptr<IStore> store) {
    Installed() = std::move(store);
}
IStore* Store::Get() {
    return Installed().get();
}

LocalStore::LocalStore(std::string path_) : path(std::move(path_)) {
    Load();
}

void LocalStore::Load() {
    // An empty path means a store in memory only: nothing is loaded, and Save reports success
    // without writing.
    if (path.empty()) return;
    std::error_code ec;
    if (!fs::exists(path, ec)) return;
    std::string error;
    std::optional<engine::Json> json = engine::ReadJsonFile(path, {MAX_FILE_BYTES, 8}, &error);
    if (!json || !json->is_object()) {
        // Kept aside, not overwritten: whoever looks into a lost purchase still has the file.
        std::string aside = engine::KeepAside(path);
        engine::Log::Error("Store: cannot read '{}' ({}); kept aside as '{}', its transactions are ignored", path,
                           json ? "not a JSON object" : error, aside.empty() ? "(could not move it)" : aside);
        return;
    }
    finishedCount = engine::JsonGet<int64_t>(*json, "finished", 0);
    // Numbering never starts below 1: a stored 0 or -5 becomes 1.
    nextTransaction = std::max<int64_t>(1, engine::JsonGet<int64_t>(*json, "next", 1));
    auto list = json->find("paid");
    if (list == json->end() || !list->is_array()) return;
    for (const engine::Json& row : *list) {
        if (!row.is_object()) continue;
        Paid p{engine::JsonGet(row, "transactionId", ""), engine::JsonGet(row, "storeId", "")};
        // A row needs both values: Finish matches on the transaction id, and Pending reports which
        // product was bought.
        if (p.transactionId.empty() || p.storeId.empty()) continue;
        paid.push_back(std::move(p));
    }
}

bool LocalStore::Save() const {
    if (path.empty()) return true;
    engine::Json json{{"version", FORMAT_VERSION}, {"finished", finishedCount}, {"next", nextTransaction}};
    engine::Json list = engine::Json::array();
    for (const Paid& p : paid)
        list.push_back({{"transactionId", p.transactionId}, {"storeId", p.storeId}});
    json["paid"] = std::move(list);
    // Written aside and renamed over the file, so a kill mid-write leaves the old file whole.
    const std::string temp = path + ".tmp";
    {
        // The inner scope closes this stream before the rename below.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << engine::DumpJson(json, 1) << '\n';
        out.flush();
        // Checked after the flush because the stream buffers: a full disk may show up only then.
        if (!out) {
            engine::Log::Error("Store: cannot write '{}'", temp);
            return false;
        }
    }
    std::error_code ec;
    fs::rename(temp, path, ec);
    if (ec) {
        engine::Log::Error("Store: cannot replace '{}': {}", path, ec.message());
        return false;
    }
    return true;
}

void LocalStore::Tell(std::function<void(const PurchaseResult&)> done, PurchaseResult result) {
    if (!done) return;
    // Posted even when the result is known at once, so `done` does not run inside Purchase,
    // Confirm or Cancel.
    MainThread::Post([done = std::move(done), result = std::move(result)] { done(result); });
}

void LocalStore::Initialize(const std::vector<StoreProduct>& list) {
    for (const StoreProduct& p : list)
        products[p.storeId] = p;
    // Prices count as reported only once this task runs, so Price gives nothing until then. The
    // task captures the flag's pointer and not `this`, so it does not reach through the store.
    MainThread::Post([reported = pricesReported] { *reported = true; });
}

std::optional<std::string> LocalStore::Price(const std::string& storeId) const {
    if (!*pricesReported) return std::nullopt;
    auto it = products.find(storeId);
    if (it == products.end() || it->second.fallbackPrice.empty()) return std::nullopt;
    return it->second.fallbackPrice;
}

void LocalStore::Purchase(const std::string& storeId, std::function<void(const PurchaseResult&)> done) {
    auto it = products.find(storeId);
    if (it == products.end()) {
        Tell(std::move(done), {PurchaseOutcome::Failed, storeId, "", "unknown product"});
        return;
    }
    // One dialog at a time: a second purchase fails and leaves the first one's dialog and callback
    // as they were.
    if (dialog) {
        Tell(std::move(done), {PurchaseOutcome::Failed, storeId, "", "another purchase is open"});
        return;
    }
    const StoreProduct& p = it->second;
    dialog = Open{Dialog{storeId, p.title.empty() ? storeId : p.title, p.fallbackPrice}, std::move(done)};
}

std::vector<StoreTransaction> LocalStore::Pending() const {
    std::vector<StoreTransaction> out;
    for (const Paid& p : paid)
        out.push_back({p.transactionId, p.storeId, StoreTransaction::State::Paid});
    // The open purchase comes last and has no transaction id yet, since Confirm makes one. Two
    // paid rows and a dialog give three entries.
    if (dialog) out.push_back({"", dialog->shown.storeId, StoreTransaction::State::Open});
    return out;
}

void LocalStore::Finish(const std::string& transactionId) {
    // An unknown or already finished id changes nothing, so a repeated call does not raise the
    // count twice.
    for (auto it = paid.begin(); it != paid.end(); ++it) {
        if (it->transactionId != transactionId) continue;
        paid.erase(it);
        ++finishedCount;
        Save();
        return;
    }
}

// Returns whether a dialog was open, not whether the purchase succeeded: a failed save also gives
// true, and the caller learns the outcome through `done`.
bool LocalStore::Confirm() {
    if (!dialog) return false;
    Open open = std::move(*dialog);
    dialog.reset();
    // A random part too: ids must never repeat, even if the file was lost, or a new purchase would read as delivered.
    Paid p{"local-" + std::to_string(nextTransaction++) + "-" + std::to_string(std::random_device{}() & 0xffffff),
           open.shown.storeId};
    // With nextTransaction at 7 and a random draw of 0x12345678, the id is local-7-3430008. The
    // counter is then 8, and the save below stores it together with the row.
    paid.push_back(p);
    // Paid is only told once the transaction is on disk: that is what lets a restart deliver it.
    if (!Save()) {
        // Takes the row back so Pending does not offer a purchase that was reported as failed. The
        // counter stays advanced, so its number is not used again.
        paid.pop_back();
        Tell(std::move(open.done), {PurchaseOutcome::Failed, p.storeId, "", "the store could not record the purchase"});
        return true;
    }
    Tell(std::move(open.done), {PurchaseOutcome::Paid, p.storeId, p.transactionId, ""});
    return true;
}

bool LocalStore::Cancel() {
    if (!dialog) return false;
    // Nothing needs saving here, because an open purchase is not in the paid list.
    Open open = std::move(*dialog);
    dialog.reset();
    Tell(std::move(open.done), {PurchaseOutcome::Cancelled, open.shown.storeId, "", ""});
    return true;
}

LocalStore* StoreSetup::Local() {
    // Null both when no store is installed and when it is of another kind, which is why the
    // callers below check it.
    return dynamic_cast<LocalStore*>(Store::Get());
}
const LocalStore::Dialog* StoreSetup::Shown() {
    LocalStore* s = Local();
    return s ? s->Shown() : nullptr;
}
bool StoreSetup::Confirm() {
    LocalStore* s = Local();
    return s && s->Confirm();
}
bool StoreSetup::Cancel() {
    LocalStore* s = Local();
    return s && s->Cancel();
}

}  // namespace platform
