#pragma once
// The bid-floor ladders: per full-screen format one default unit without a
// floor, always kept loaded, and floor-priced units that only fill when an ad
// pays at least their floor. Once the default has loaded, a pass tries up to
// LoadCount floor units above the default's eCPM, highest first, stepping down
// on each failure; no new pass starts until an ad of the ladder closes. A show
// takes the ready unit with the highest eCPM (ties: the default, then the
// lower floor).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Routine.h"
#include "vexa/advertisement/max/AdData.h"
#include "vexa/advertisement/max/AdProviderBase.h"
#include "vexa/advertisement/max/AdUnit.h"

namespace Vexa::Advertisement::Max {

class IAdsUnitProvider {
public:
    virtual ~IAdsUnitProvider() = default;
    virtual bool IsReady() = 0;
    virtual std::vector<AdUnit*> AllIds() = 0;
};

template <typename TAdUnit>
class AdUnitProviderBase : public AdProviderBase, public IAdsUnitProvider {
public:
    static constexpr float AUTO_LOAD_INTERVAL = 60.0f;
    static constexpr int MAX_RETRY_ATTEMPT = 6;
    static constexpr float BIDFLOOR_DELAY = 2.0f;

    ~AdUnitProviderBase() override = default;

    void Init(BFSuperAdUnitConfig config);
    bool IsReady() override;
    bool IsOpportunitySuccess() override { return IsReady(); }
    std::vector<AdUnit*> AllIds() override { return {allIds.begin(), allIds.end()}; }
    // The shown unit, or nullptr when none was ready or its show was refused.
    TAdUnit* Show(std::function<void()> onClose);

    void CheckLoadDefault();
    void CheckLoadBidfloor();
    double GetDefaultAdRevenue();
    int LoadCount() const { return Config.BidFloorLoadCount; }

    TAdUnit* DefaultAdUnit() { return defaultAdUnit.get(); }
    // Ascending floors.
    const std::vector<std::unique_ptr<TAdUnit>>& BidfloorAdUnits() const { return bidfloorAdUnits; }
    bool BidfloorPermission() const { return _flagBidfloorPermission; }
    int RetryAttempt() const { return _retryAttempt; }

    BFSuperAdUnitConfig Config;

protected:
    virtual bool CanLoad() = 0;
    virtual void DisableAutoRetry(const std::string& adUnitId) = 0;
    std::weak_ptr<int> Alive() const { return alive; }

private:
    TAdUnit& CreateAdUnit(std::unique_ptr<TAdUnit>& slot, const std::string& identifier, const std::string& id,
                          float failChance, double floor);
    void LoadDefaultFail();
    void LoadDefaultSuccess(const platform::AdInfo* info);
    void LoadBidfloor(int top, int bottom);
    void LoadBidfloorId(int i);
    void OnAdClosed();
    engine::Routine AutoLoad(std::weak_ptr<int> token);

    std::unique_ptr<TAdUnit> defaultAdUnit;
    std::vector<std::unique_ptr<TAdUnit>> bidfloorAdUnits;
    std::vector<TAdUnit*> allIds;
    bool _flagBidfloorPermission = true;
    int _retryAttempt = 0;
    std::function<void()> _onClose;
    int _botFloor = 0;
    engine::RoutineHandle autoLoad;
    std::shared_ptr<int> alive = std::make_shared<int>(0);
};

class InterstitialBidfloorSuper : public AdUnitProviderBase<AdUnitInterstitial> {
public:
    EAdFormat Format() const override { return EAdFormat::Interstitial; }
    bool Show(std::function<void()> onClose) { return AdUnitProviderBase::Show(std::move(onClose)) != nullptr; }

protected:
    bool CanLoad() override;
    void DisableAutoRetry(const std::string& adUnitId) override;
};

class RewardedBIdfloorSuper : public AdUnitProviderBase<AdUnitRewarded> {
public:
    EAdFormat Format() const override { return EAdFormat::RewardedVideo; }
    // `onReceive` is dropped when nothing is shown. `onEnd` (the ad service's
    // "video is over") runs when the ad closes, or at once when nothing is shown.
    bool Show(std::function<void()> onReceive, std::function<void()> onEnd = nullptr);

protected:
    bool CanLoad() override;
    void DisableAutoRetry(const std::string& adUnitId) override;
};

extern template class AdUnitProviderBase<AdUnitInterstitial>;
extern template class AdUnitProviderBase<AdUnitRewarded>;

}  // namespace Vexa::Advertisement::Max
