#include "platform/LocalStore.h"

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <system_error>

#include "engine/Json.h"
#include "engine/Log.h"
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
    if (path.empty()) return;
    std::error_code ec;
    if (!fs::exists(path, ec)) return;
    if (!fs::is_regular_file(path, ec) || fs::file_size(path, ec) > MAX_FILE_BYTES || ec) {
        engine::Log::Error("Store: '{}' is not a store file of ours; its transactions are ignored", path);
        return;
    }
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    std::optional<engine::Json> json = engine::ParseJson(text.str(), path);
    if (!json || !json->is_object()) return;
    finishedCount = engine::JsonGet<int64_t>(*json, "finished", 0);
    nextTransaction = std::max<int64_t>(1, engine::JsonGet<int64_t>(*json, "next", 1));
    auto list = json->find("paid");
    if (list == json->end() || !list->is_array()) return;
    for (const engine::Json& row : *list) {
        if (!row.is_object()) continue;
        Paid p{engine::JsonGet(row, "transactionId", ""), engine::JsonGet(row, "storeId", "")};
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
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << engine::DumpJson(json, 1) << '\n';
        out.flush();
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
    MainThread::Post([done = std::move(done), result = std::move(result)] { done(result); });
}

void LocalStore::Initialize(const std::vector<StoreProduct>& list) {
    for (const StoreProduct& p : list)
        products[p.storeId] = p;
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
    if (dialog) out.push_back({"", dialog->shown.storeId, StoreTransaction::State::Open});
    return out;
}

void LocalStore::Finish(const std::string& transactionId) {
    for (auto it = paid.begin(); it != paid.end(); ++it) {
        if (it->transactionId != transactionId) continue;
        paid.erase(it);
        ++finishedCount;
        Save();
        return;
    }
}

bool LocalStore::Confirm() {
    if (!dialog) return false;
    Open open = std::move(*dialog);
    dialog.reset();
    // A random part too: ids must never repeat, even if the file was lost, or a new purchase would read as delivered.
    Paid p{"local-" + std::to_string(nextTransaction++) + "-" + std::to_string(std::random_device{}() & 0xffffff),
           open.shown.storeId};
    paid.push_back(p);
    // Paid is only told once the transaction is on disk: that is what lets a restart deliver it.
    if (!Save()) {
        paid.pop_back();
        Tell(std::move(open.done), {PurchaseOutcome::Failed, p.storeId, "", "the store could not record the purchase"});
        return true;
    }
    Tell(std::move(open.done), {PurchaseOutcome::Paid, p.storeId, p.transactionId, ""});
    return true;
}

bool LocalStore::Cancel() {
    if (!dialog) return false;
    Open open = std::move(*dialog);
    dialog.reset();
    Tell(std::move(open.done), {PurchaseOutcome::Cancelled, open.shown.storeId, "", ""});
    return true;
}

LocalStore* StoreSetup::Local() {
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
