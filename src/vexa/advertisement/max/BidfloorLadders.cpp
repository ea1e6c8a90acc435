/*
 * Loads and shows full-screen ads from one default unit and a row of floor-priced units, for
 * interstitials and rewarded videos alike. Init creates the units and starts a routine that keeps
 * asking for the default; its success schedules a pass over the floor units, and each failure
 * there moves one floor down. Show picks among the ready units, and OnAdClosed starts the loading
 * again. The passes are gated by _flagBidfloorPermission, and delayed work checks the alive token
 * before it touches the provider.
 */
#include "vexa/advertisement/max/BidfloorLadders.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <sstream>

#include "vexa/advertisement/max/AdProviderHooks.h"
#include "vexa/advertisement/max/AdTrack.h"
#include "vexa/advertisement/max/MaxSdk.h"
#include "vexa/core/Debugger.h"
#include "vexa/core/HookFacades.h"
#include "vexa/core/VexaGo.h"

namespace Vexa::Advertisement::Max {

namespace {
const char* FormatName(EAdFormat format) {
    return format == EAdFormat::Interstitial ? "Interstitial" : "RewardedVideo";
}

std::string Number(double value) {
    std::ostringstream out;
    out << value;
    return out.str();
}
}  // namespace

template <typename TAdUnit>
void AdUnitProviderBase<TAdUnit>::Init(BFSuperAdUnitConfig config) {
    Config = std::move(config);
    const std::string format = FormatName(Format());
    // The default enters allIds first, which lets it win ties in Show.
    CreateAdUnit(defaultAdUnit, format + "Default", Config.DefaultId, 0.0f, 0.0);

    auto* ecpm = IAdEcpmProvider::Global();
    auto floorOf = [ecpm](const std::string& id) { return ecpm ? ecpm->GetEcpm(id) : 0.0; };
    // Sorting comes before the units are created, so that a higher index means an equal or higher
    // floor. CheckLoadBidfloor and the i - 1 step in LoadBidfloorId both depend on that. An id
    // without a known floor counts as 0.
    std::sort(Config.BidfloorIds.begin(), Config.BidfloorIds.end(),
              [&](const std::string& a, const std::string& b) { return floorOf(a) < floorOf(b); });
    const size_t n = Config.BidfloorIds.size();
    bidfloorAdUnits.resize(n);
    for (size_t i = 0; i < n; ++i) {
        const std::string& id = Config.BidfloorIds[i];
        const double floor = floorOf(id);
        // Rises with the floor from 0.5 and stays below 1: with four units it is 0.5, 0.625, 0.75
        // and 0.875. The casts avoid an integer division, which would give 0 for each i.
        const float failChance = static_cast<float>(i) / static_cast<float>(n) * 0.5f + 0.5f;
        CreateAdUnit(bidfloorAdUnits[i], format + "Bidfloor" + std::to_string(i) + "_" + Number(floor), id, failChance,
                     floor);
        if (!Config.BidFloorAutoRetry) DisableAutoRetry(id);
    }

    _flagBidfloorPermission = true;
    StartOpportunity();
    autoLoad = VexaGo::SStartCoroutine(AutoLoad(alive));
}

template <typename TAdUnit>
TAdUnit& AdUnitProviderBase<TAdUnit>::CreateAdUnit(std::unique_ptr<TAdUnit>& slot, const std::string& identifier,
                                                   const std::string& id, float failChance, double floor) {
    slot = std::make_unique<TAdUnit>();
    slot->SetIdentifier(identifier);
    slot->SetAdId(id);
    slot->SetEditorLoadFailChange(failChance);
    slot->SetBidfloor(floor);
    slot->Init();
    allIds.push_back(slot.get());
    AdDebugger::Log("AdUnit Created: " + identifier + ", AdId: " + id + ", Bidfloor: " + Number(floor));
    return *slot;
}

// Checks at once and then every AUTO_LOAD_INTERVAL seconds. Holding only a weak token, the routine
// does not keep the provider alive and ends at its next wake-up after the provider is gone.
template <typename TAdUnit>
engine::Routine AdUnitProviderBase<TAdUnit>::AutoLoad(std::weak_ptr<int> token) {
    while (!token.expired()) {
        CheckLoadDefault();
        co_await engine::WaitForSeconds{AUTO_LOAD_INTERVAL};
    }
}

template <typename TAdUnit>
bool AdUnitProviderBase<TAdUnit>::IsReady() {
    for (auto* unit : allIds)
        if (unit->IsReady()) return true;
    return false;
}

template <typename TAdUnit>
void AdUnitProviderBase<TAdUnit>::CheckLoadDefault() {
    if (defaultAdUnit->IsReady()) {
        AdDebugger::Log("Default ad unit is ready, no need to load.");
        return;
    }
    // A forbidden load counts as a failure, so the question is asked again after the retry delay.
    if (!CanLoad()) {
        LoadDefaultFail();
        return;
    }
    AdDebugger::Log("Load Default");
    // The callbacks capture a bare this, which may be gone when they run. The token dies with the
    // provider, so it has to be tested before any member is used.
    auto weak = Alive();
    defaultAdUnit->Load(
        [this, weak](const platform::AdInfo* info) {
            if (!weak.expired()) LoadDefaultSuccess(info);
        },
        [this, weak](const platform::AdErrorInfo*) {
            if (!weak.expired()) LoadDefaultFail();
        });
}

template <typename TAdUnit>
void AdUnitProviderBase<TAdUnit>::LoadDefaultFail() {
    // The counter goes up before the power is taken, so the waits are 2, 4, 8, 16, 32 and then 64
    // seconds until a success resets it.
    _retryAttempt = std::min(_retryAttempt + 1, MAX_RETRY_ATTEMPT);
    const float delay = static_cast<float>(std::pow(2.0, _retryAttempt));
    VexaGo::Instance()->InvokeDelay(
        [this, weak = Alive()] {
            if (!weak.expired()) CheckLoadDefault();
        },
        delay);
}

template <typename TAdUnit>
void AdUnitProviderBase<TAdUnit>::LoadDefaultSuccess(const platform::AdInfo* info) {
    _retryAttempt = 0;
    VexaGo::Instance()->InvokeDelay(
        [this, weak = Alive()] {
            if (!weak.expired()) CheckLoadBidfloor();
        },
        BIDFLOOR_DELAY);
    OpportunitySuccess(info);
}

template <typename TAdUnit>
double AdUnitProviderBase<TAdUnit>::GetDefaultAdRevenue() {
    return defaultAdUnit->IsReady() ? defaultAdUnit->Ecpm() : 0.0;
}

// Finds the lowest floor above the default's eCPM and starts LoadCount - 1 units higher. With
// floors 1, 2, 5, 9, a default at 1.5 and a LoadCount of 2, bottom is 1 and top is 2, so 5 is
// tried and then 2. When no floor is higher, nothing loads and the permission stays.
template <typename TAdUnit>
void AdUnitProviderBase<TAdUnit>::CheckLoadBidfloor() {
    if (!_flagBidfloorPermission) return;
    for (auto& unit : bidfloorAdUnits)
        if (unit->IsReady()) return;
    const double r = GetDefaultAdRevenue();
    const int n = static_cast<int>(bidfloorAdUnits.size());
    for (int bottom = 0; bottom < n; ++bottom) {
        if (bidfloorAdUnits[bottom]->Bidfloor() > r) {
            LoadBidfloor(bottom + LoadCount() - 1, bottom);
            return;
        }
    }
}

template <typename TAdUnit>
void AdUnitProviderBase<TAdUnit>::LoadBidfloor(int top, int bottom) {
    _flagBidfloorPermission = false;
    _botFloor = bottom;
    // Near the top of the row the range is cut: with four units, bottom 3 and LoadCount 2, top
    // would be 4 and becomes 3.
    LoadBidfloorId(std::min(top, static_cast<int>(bidfloorAdUnits.size()) - 1));
}

template <typename TAdUnit>
void AdUnitProviderBase<TAdUnit>::LoadBidfloorId(int i) {
    if (!CanLoad() || i < _botFloor || i < 0 || i >= static_cast<int>(bidfloorAdUnits.size())) return;
    TAdUnit& unit = *bidfloorAdUnits[i];
    // Checked anew at each step, since the default's revenue may have changed while the unit above
    // was loading. Stopping here is enough for the price test, as the units further down have no
    // higher floor.
    if (unit.IsLoading() || unit.IsReady() || unit.Bidfloor() <= GetDefaultAdRevenue()) return;
    auto weak = Alive();
    unit.Load(
        [this, weak](const platform::AdInfo* info) {
            if (!weak.expired()) OpportunitySuccess(info);
        },
        [this, weak, i](const platform::AdErrorInfo*) {
            // Only a failure steps down; a filled unit ends the pass.
            if (!weak.expired()) LoadBidfloorId(i - 1);
        });
}

template <typename TAdUnit>
TAdUnit* AdUnitProviderBase<TAdUnit>::Show(std::function<void()> onClose) {
    TAdUnit* chosen = nullptr;
    for (auto* unit : allIds) {
        if (!unit->IsReady()) continue;
        // The strict comparison keeps the earlier unit on equal eCPM.
        if (!chosen || unit->Ecpm() > chosen->Ecpm()) chosen = unit;
    }
    if (!chosen) {
        AdDebugger::LogWarning("No ad unit is ready to show.");
        // Runs at once so that a caller waiting for the close can go on.
        if (onClose) onClose();
        return nullptr;
    }
    // The close callback and the handlers are in place before the unit is told to show, so that
    // none of its events is missed.
    _onClose = std::move(onClose);
    auto weak = Alive();
    chosen->SetOnClose([this, weak] {
        if (!weak.expired()) OnAdClosed();
    });
    chosen->SetOnShowSuccess([this, weak](const platform::AdInfo* i) {
        if (!weak.expired()) OpportunityShowSuccess(i);
    });
    chosen->SetOnShowFail([this, weak](const platform::AdErrorInfo* e) {
        if (!weak.expired()) OpportunityShowFail(e);
    });
    return chosen->Show() ? chosen : nullptr;
}

template <typename TAdUnit>
void AdUnitProviderBase<TAdUnit>::OnAdClosed() {
    // Taken out and cleared before the call, because the callback may start another Show, whose
    // new _onClose must not be wiped afterwards.
    auto taken = std::move(_onClose);
    _onClose = nullptr;
    if (taken) taken();
    _flagBidfloorPermission = true;
    // With the default still ready the pass can start directly; otherwise it follows from the
    // default's next successful load.
    if (defaultAdUnit->IsReady())
        CheckLoadBidfloor();
    else
        CheckLoadDefault();
}

// The member bodies live in this source file, so both unit types are instantiated here to match
// the extern declarations in the header.
template class AdUnitProviderBase<AdUnitInterstitial>;
template class AdUnitProviderBase<AdUnitRewarded>;

namespace {
template <typename Set>
void SetDisableAutoRetries(const std::string& adUnitId, Set set) {
    auto* network = MaxSdk::Network();
    if (!network) return;
    // A std::exception from the network becomes a warning, so Init goes on with the remaining
    // units.
    try {
        set(*network, adUnitId);
    } catch (const std::exception& e) {
        AdDebugger::LogWarning(e.what());
    }
}
}  // namespace

bool InterstitialBidfloorSuper::CanLoad() {
    return AdLoadPermission::CanLoadInterstitial();
}

void InterstitialBidfloorSuper::DisableAutoRetry(const std::string& adUnitId) {
    SetDisableAutoRetries(adUnitId, [](platform::IAdNetwork& n, const std::string& id) {
        n.SetInterstitialExtraParameter(id, "disable_auto_retries", "true");
    });
}

bool RewardedBIdfloorSuper::CanLoad() {
    return AdLoadPermission::CanLoadRewarded();
}

void RewardedBIdfloorSuper::DisableAutoRetry(const std::string& adUnitId) {
    SetDisableAutoRetries(adUnitId, [](platform::IAdNetwork& n, const std::string& id) {
        n.SetRewardedAdExtraParameter(id, "disable_auto_retries", "true");
    });
}

bool RewardedBIdfloorSuper::Show(std::function<void()> onReceive, std::function<void()> onEnd) {
    AdUnitRewarded* shown = AdUnitProviderBase::Show(std::move(onEnd));
    if (!shown) return false;
    // Set only after the base Show has returned, as that is what tells which unit is running.
    shown->SetOnReceived(std::move(onReceive));
    return true;
}

}  // namespace Vexa::Advertisement::Max
