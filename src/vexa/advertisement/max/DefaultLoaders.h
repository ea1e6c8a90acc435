#pragma once
// The default provider's loaders: each keeps its one ad unit loaded. It loads
// at once, reloads after every close, retries a failed load after 2, 4, 8, 16,
// 32, then 64 s of game time, and asks again every 60 s. A load in flight is
// never started again, at most one retry waits, and the periodic load does
// nothing while a load or a retry is pending.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Routine.h"
#include "vexa/advertisement/max/AdProviderBase.h"
#include "vexa/advertisement/max/AdUnit.h"

namespace Vexa::Advertisement::Max {

class DefaultLoaderBase : public AdProviderBase {
public:
    static constexpr float AUTO_LOAD_INTERVAL = 60.0f;

    ~DefaultLoaderBase() override;
    bool IsReady() { return Unit().IsReady(); }
    bool IsOpportunitySuccess() override { return IsReady(); }
    double Ecpm() { return Unit().Ecpm(); }
    std::vector<AdUnit*> AllIds() { return {&Unit()}; }
    int RetryCount() const { return retryCount; }
    bool RetryPending() const { return retryPending; }

    void Load();
    virtual AdUnit& Unit() = 0;

protected:
    // Opens the first opportunity, loads and starts the periodic load.
    void Start();
    void OnLoaded(const platform::AdInfo* adInfo);
    void OnLoadFailed(const platform::AdErrorInfo* errorInfo);
    void OnClosed();
    virtual void RunCloseContinuation() = 0;

    std::weak_ptr<int> Alive() const { return alive; }

private:
    int retryCount = 0;
    bool retryPending = false;
    engine::RoutineHandle autoLoad;
    std::shared_ptr<int> alive = std::make_shared<int>(0);
};

class InterstitialDefault : public DefaultLoaderBase {
public:
    explicit InterstitialDefault(const std::string& adUnitId);
    EAdFormat Format() const override { return EAdFormat::Interstitial; }
    AdUnit& Unit() override { return unit; }
    // `onClose` runs once: at once when nothing is shown, else when the ad closes or fails to display.
    bool Show(std::function<void()> onClose) {
        auto same = onClose;
        return Show(std::move(onClose), std::move(same));
    }
    // With a different continuation for an ad that failed to display or was not
    // shown at all (the compare rule: a reward is paid only for a closed ad).
    bool Show(std::function<void()> onClose, std::function<void()> onNotShown);

protected:
    void RunCloseContinuation() override;

private:
    AdUnitInterstitial unit;
    std::function<void()> onClosed;
    std::function<void()> onNotShown;
};

class RewardVideoDefault : public DefaultLoaderBase {
public:
    explicit RewardVideoDefault(const std::string& adUnitId);
    EAdFormat Format() const override { return EAdFormat::RewardedVideo; }
    AdUnit& Unit() override { return unit; }
    bool Show(std::function<void()> onReceive);
    void SetOnClose(std::function<void()> callback) { onClose = std::move(callback); }

protected:
    void RunCloseContinuation() override;

private:
    AdUnitRewarded unit;
    std::function<void()> onClose;
};

}  // namespace Vexa::Advertisement::Max
