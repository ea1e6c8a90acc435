#include "game/nGame/nShop/IAPController.h"

#include <algorithm>

#include "engine/Json.h"
#include "engine/PlayerPrefs.h"
#include "game/Ads/AdsManager.h"
#include "game/GameLog.h"
#include "game/nGame/nConfig/RewardDefinitionExtension.h"
#include "game/nGame/nController/GameManager.h"
#include "game/nGame/nData/PersistentData.h"
#include "game/nGame/nGameEvent/EventDispatcher.h"
#include "game/nGame/nGameEvent/GameEvents.h"
#include "game/nGame/nRemoteConfig/RemoteConfigControl.h"
#include "game/nLocalization/LocalizationController.h"
#include "platform/Store.h"

namespace nGame::nShop {

using nData::PersistentData;

namespace {

std::map<std::string, IAPController::Grant>& Grants() {
    static std::map<std::string, IAPController::Grant> g;
    return g;
}

engine::Json ToJson(const PendingPurchase& p) {
    return {{"storeId", p.storeId},
            {"grant", p.grant},
            {"multiplier", p.multiplier},
            {"entryId", p.entryId},
            {"isSpecialOffer", p.isSpecialOffer},
            {"useCoupon", p.useCoupon},
            {"value", p.value},
            {"transactionId", p.transactionId}};
}

std::optional<PendingPurchase> FromJson(const engine::Json& j) {
    PendingPurchase p;
    p.storeId = engine::JsonGet(j, "storeId", "");
    if (p.storeId.empty()) return std::nullopt;
    p.grant = engine::JsonGet(j, "grant", "");
    p.multiplier = std::clamp(engine::JsonGet<int>(j, "multiplier", 1), 1, 3);
    p.entryId = engine::JsonGet<int>(j, "entryId", 0);
    p.isSpecialOffer = engine::JsonGet<bool>(j, "isSpecialOffer", false);
    p.useCoupon = engine::JsonGet<bool>(j, "useCoupon", false);
    p.value = std::max(0, engine::JsonGet<int>(j, "value", 0));
    p.transactionId = engine::JsonGet(j, "transactionId", "");
    return p;
}

engine::Json ReadArray(const char* key) {
    std::string text = engine::PlayerPrefs::GetString(key, "[]");
    std::optional<engine::Json> json = engine::ParseJson(text, key);
    if (json && json->is_array()) return *json;
    GameLog::LogError(std::string("IAPController: the saved ") + key + " is unreadable; read as empty");
    return engine::Json::array();
}

void SaveRecords(const std::vector<PendingPurchase>& records) {
    engine::Json a = engine::Json::array();
    for (const PendingPurchase& p : records)
        a.push_back(ToJson(p));
    engine::PlayerPrefs::SetString(IAPController::PENDING_KEY, engine::DumpJson(a));
}

void SaveDelivered(std::vector<std::string> ids) {
    if (ids.size() > IAPController::DELIVERED_KEPT)
        ids.erase(ids.begin(), ids.end() - static_cast<std::ptrdiff_t>(IAPController::DELIVERED_KEPT));
    engine::PlayerPrefs::SetString(IAPController::DELIVERED_KEY, engine::DumpJson(engine::Json(ids)));
}

void Toast(const std::string& key) {
    nController::GameManager::ShowText(nLocalization::LocalizationController::GetText(key));
}

void SetInIAP(bool on) {
    if (Ads::AdsManager* ads = Ads::AdsManager::Instance()) ads->isInIAP = on;
}

}  // namespace

std::vector<PendingPurchase> IAPController::PendingRecords() {
    std::vector<PendingPurchase> out;
    for (const engine::Json& j : ReadArray(PENDING_KEY))
        if (auto p = FromJson(j)) out.push_back(std::move(*p));
    return out;
}

std::vector<std::string> IAPController::DeliveredTransactions() {
    std::vector<std::string> out;
    for (const engine::Json& j : ReadArray(DELIVERED_KEY))
        if (j.is_string()) out.push_back(j.get<std::string>());
    return out;
}

void IAPController::RegisterGrant(const std::string& kind, Grant grant) {
    Grants()[kind] = std::move(grant);
}

void IAPController::Awake() {
    m_StoreConfigData = StoreConfigDatabase::Load();
}

void IAPController::Start() {
    instance = this;
    InitConfig();
    if (platform::IStore* store = platform::Store::Get()) {
        std::vector<platform::StoreProduct> products;
        for (const auto* list : {&m_StoreConfigData.totalConfig, &m_StoreConfigData.saleConfig})
            for (const StoreConfig& c : *list)
                products.push_back({c.store_id, nLocalization::LocalizationController::GetText("SALE_" + c.name),
                                    c.price, c.ProductType});
        store->Initialize(products);
    }
    DeliverLeftovers();
}

void IAPController::OnDestroy() {
    if (instance.Get() == this) instance.Reset();
}

void IAPController::InitConfig() {
    m_StoreConfigs.clear();
    m_StoreIdMapper.clear();
    // The lists were checked at load: ids and store ids are unique within each.
    for (const StoreConfig& c : m_StoreConfigData.Config()) {
        m_StoreConfigs[c.id] = c;
        m_StoreIdMapper[c.store_id] = c.id;
    }
}

const StoreConfig* IAPController::GetConfig(int id) {
    IAPController* self = m_Instance();
    if (!self) return nullptr;
    auto it = self->m_StoreConfigs.find(id);
    return it == self->m_StoreConfigs.end() ? nullptr : &it->second;
}

const StoreConfig* IAPController::GetConfig(const std::string& storeId) const {
    if (auto it = m_StoreIdMapper.find(storeId); it != m_StoreIdMapper.end())
        if (auto e = m_StoreConfigs.find(it->second); e != m_StoreConfigs.end()) return &e->second;
    for (const auto* list : {&m_StoreConfigData.totalConfig, &m_StoreConfigData.saleConfig})
        for (const StoreConfig& c : *list)
            if (c.store_id == storeId) return &c;
    return nullptr;
}

std::optional<std::string> IAPController::GetPrice(const std::string& productId) {
    platform::IStore* store = platform::Store::Get();
    if (!store) return std::nullopt;
    return store->Price(productId);
}

std::string IAPController::PriceLabel(const StoreConfig& entry) {
    std::optional<std::string> price = GetPrice(entry.store_id);
    return price && !price->empty() ? *price : entry.price;
}

bool IAPController::IsUserHasPurchase() const {
    platform::IStore* store = platform::Store::Get();
    return store && store->HasFinishedPurchase();
}

bool IAPController::BuyProductID(PendingPurchase purchase) {
    platform::IStore* store = platform::Store::Get();
    if (purchaseOpen) {
        Toast("PURCHASE_BUSY");
        return false;
    }
    // A paid purchase must be recorded before the store is asked; a read-only
    // save could not keep it, so the player would pay for nothing.
    if (engine::PlayerPrefs::IsReadOnly()) {
        Toast("PURCHASE_READ_ONLY");
        return false;
    }
    if (!store || !GetConfig(purchase.storeId)) {
        GameLog::LogError("IAPController: cannot sell '" + purchase.storeId + "'");
        Toast("PURCHASE_FAILED");
        return false;
    }
    purchase.transactionId.clear();
    {
        engine::PlayerPrefs::WriteBatch batch;
        std::vector<PendingPurchase> records = PendingRecords();
        records.push_back(purchase);
        SaveRecords(records);
        if (!batch.Commit()) {
            Toast("PURCHASE_FAILED");
            return false;
        }
    }
    KillPoint("record");
    purchaseOpen = true;
    SetInIAP(true);
    engine::Ref<IAPController> self(this);
    store->Purchase(purchase.storeId, [self](const platform::PurchaseResult& result) {
        if (IAPController* c = self.Get()) c->OnAnswer(result);
    });
    return true;
}

void IAPController::OnAnswer(const platform::PurchaseResult& result) {
    purchaseOpen = false;
    SetInIAP(false);
    if (result.outcome != platform::PurchaseOutcome::Paid) {
        // Nothing was paid: the record goes, and nothing is granted.
        engine::PlayerPrefs::WriteBatch batch;
        std::vector<PendingPurchase> records = PendingRecords();
        auto it = std::find_if(records.rbegin(), records.rend(), [&](const PendingPurchase& p) {
            return p.storeId == result.storeId && p.transactionId.empty();
        });
        if (it != records.rend()) records.erase(std::next(it).base());
        SaveRecords(records);
        batch.Commit();
        Toast(result.outcome == platform::PurchaseOutcome::Cancelled ? "PURCHASE_CANCELLED" : "PURCHASE_FAILED");
        return;
    }
    {
        // The record learns its transaction, so a restart matches them exactly.
        engine::PlayerPrefs::WriteBatch batch;
        std::vector<PendingPurchase> records = PendingRecords();
        auto it = std::find_if(records.begin(), records.end(), [&](const PendingPurchase& p) {
            return p.storeId == result.storeId && p.transactionId.empty();
        });
        if (it != records.end()) {
            it->transactionId = result.transactionId;
            SaveRecords(records);
        }
        batch.Commit();
    }
    KillPoint("paid");
    Deliver({result.transactionId, result.storeId, platform::StoreTransaction::State::Paid});
}

bool IAPController::Deliver(const platform::StoreTransaction& tx) {
    platform::IStore* store = platform::Store::Get();
    std::vector<std::string> delivered = DeliveredTransactions();
    if (std::find(delivered.begin(), delivered.end(), tx.transactionId) != delivered.end()) {
        if (store) store->Finish(tx.transactionId);
        return true;
    }
    const StoreConfig* product = GetConfig(tx.storeId);
    StoreConfig entry = product ? *product : StoreConfig{};
    if (!product) {
        entry.store_id = tx.storeId;
        GameLog::LogError("IAPController: paid product '" + tx.storeId + "' is not in the catalogue; delivered empty");
    }

    std::vector<PendingPurchase> records = PendingRecords();
    // The record of this very transaction, else the oldest one of its product not yet paid.
    auto rec = std::find_if(records.begin(), records.end(),
                            [&](const PendingPurchase& p) { return p.transactionId == tx.transactionId; });
    if (rec == records.end())
        rec = std::find_if(records.begin(), records.end(), [&](const PendingPurchase& p) {
            return p.storeId == tx.storeId && p.transactionId.empty();
        });
    PendingPurchase purchase;
    purchase.storeId = tx.storeId;
    if (rec != records.end()) purchase = *rec;
    purchase.transactionId = tx.transactionId;
    const Grant* grant = nullptr;
    if (auto g = Grants().find(purchase.grant); !purchase.grant.empty() && g != Grants().end()) grant = &g->second;

    {
        engine::PlayerPrefs::WriteBatch batch;
        if (grant && grant->stateChange) {
            grant->stateChange(purchase, entry);
        } else {
            std::vector<nConfig::RewardDefinition> rewards =
                nConfig::RewardDefinitionExtension::StoreConfigToRewards(entry);
            PersistentData::CollectRewards(rewards, "store_" + tx.storeId);
        }
        KillPoint("batch");
        PersistentData::IsPurchaseIAP().SetValue(true);
        if (rec != records.end()) records.erase(rec);
        SaveRecords(records);
        delivered.push_back(tx.transactionId);
        SaveDelivered(std::move(delivered));
        if (!batch.Commit()) {
            GameLog::LogError("IAPController: could not save the delivery of '" + tx.transactionId +
                              "'; it is delivered at the next start");
            return false;
        }
    }
    KillPoint("finish");
    if (store) store->Finish(tx.transactionId);
    if (grant && grant->present) grant->present(purchase, entry);
    nRemoteConfig::RemoteConfigControl::LoadMonetData();
    nGameEvent::EventIAPComplete done;
    done.storeConfig = product ? *product : StoreConfig{};
    nGameEvent::EventDispatcher::Raise(done);
    return true;
}

void IAPController::DeliverLeftovers() {
    platform::IStore* store = platform::Store::Get();
    if (!store) return;
    std::vector<platform::StoreTransaction> pending = store->Pending();
    for (const platform::StoreTransaction& tx : pending)
        if (tx.state == platform::StoreTransaction::State::Paid && !tx.transactionId.empty()) Deliver(tx);
    // A record whose product the store holds no open or paid purchase of was never paid.
    pending = store->Pending();
    std::vector<PendingPurchase> records = PendingRecords();
    std::vector<PendingPurchase> kept;
    for (const PendingPurchase& p : records) {
        bool known = std::any_of(pending.begin(), pending.end(),
                                 [&](const platform::StoreTransaction& t) { return t.storeId == p.storeId; });
        if (known)
            kept.push_back(p);
        else
            GameLog::Log("IAPController: dropped the unpaid purchase of " + p.storeId);
    }
    if (kept.size() != records.size()) SaveRecords(kept);
}

}  // namespace nGame::nShop
