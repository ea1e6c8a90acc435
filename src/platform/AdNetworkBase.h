#pragma once
// The bookkeeping both of our mediation networks share: held ads per unit with
// their expiry, the full-screen ad on screen with its countdown, the banners,
// extra parameters, the debugger screen, and delivery of every callback on a
// later frame. The two networks differ only in how they answer a start-up, a
// load and a show: the simulated one draws from its ad profile, the scripted
// one takes what a test queued.
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/AdNetwork.h"

namespace platform {

// The clock that load latency and ad expiry run on. Wall time keeps going while
// the game is paused at time scale 0; game time stops with it.
enum class AdClock { Wall, Game };

// How the network answers one load request.
struct AdLoadAnswer {
    enum class Kind { Fill, NoFill, Never };
    Kind kind = Kind::Fill;
    double ecpm = 1.0;             // US dollars per thousand impressions
    double latency = 0.0;          // seconds on the network's clock; 0 answers on the next frame
    AdErrorInfo error;             // for NoFill
    std::string networkName;       // for Fill; empty takes the network's default
    std::string networkPlacement;  // for Fill; empty derives one from the ad unit id

    static AdLoadAnswer Fill(double ecpm, double latency = 0.0, std::string networkName = "",
                             std::string networkPlacement = "");
    static AdLoadAnswer NoFill(std::string message = "No Fill", std::string networkMessage = "", double latency = 0.0);
    static AdLoadAnswer Never();
};

// How the network answers one show of a ready ad.
struct AdShowAnswer {
    enum class Kind { Display, Fail, Silent };
    Kind kind = Kind::Display;
    AdErrorInfo error;  // for Fail

    static AdShowAnswer Display() { return {}; }
    static AdShowAnswer Fail(std::string message, std::string networkMessage = "");
    static AdShowAnswer Silent() { return {Kind::Silent, {}}; }
};

// The countdown of a full-screen test ad. A rewarded ad pays only when its
// countdown has run out before it is closed.
struct AdScreenRules {
    double countdown = 0.0;  // seconds of wall time
    bool closeDuringCountdown = true;
};

// The full-screen ad on screen, for the window to draw.
struct AdShowing {
    AdFormat format = AdFormat::Interstitial;
    std::string adUnitId;
    std::string placement;
    AdInfo info;
    AdScreenRules rules;
    double startedAt = 0.0;  // wall clock

    double SecondsLeft() const;
    bool CountdownDone() const { return SecondsLeft() <= 0.0; }
    bool CanClose() const { return rules.closeDuringCountdown || CountdownDone(); }
};

enum class AdBannerStatus { None, Created, Shown, Hidden, Destroyed };
const char* ToString(AdBannerStatus status);

// One banner, for the window to draw while it is shown.
struct AdBannerState {
    std::string adUnitId;
    AdBannerStatus status = AdBannerStatus::None;
    AdBannerPosition position = AdBannerPosition::BottomCenter;
    double height = 0.0;  // canvas units of the 1080 x 1920 reference
    bool loaded = false;
    AdInfo info;

    bool Visible() const { return status == AdBannerStatus::Shown; }
};

class AdNetworkBase : public IAdNetwork {
public:
    ~AdNetworkBase() override;
    AdNetworkBase(const AdNetworkBase&) = delete;
    AdNetworkBase& operator=(const AdNetworkBase&) = delete;

    AdNetworkCallbacks& Callbacks() override { return callbacks; }

    void SetTestDeviceAdvertisingIds(const std::vector<std::string>& ids) override;
    void SetExtraParameter(const std::string& key, const std::string& value) override;
    void InitializeSdk() override;
    bool IsInitialized() const override { return initialized; }

    void LoadInterstitial(const std::string& adUnitId) override;
    bool IsInterstitialReady(const std::string& adUnitId) override;
    void ShowInterstitial(const std::string& adUnitId, const std::string& placement = "",
                          const std::string& customData = "") override;
    void SetInterstitialExtraParameter(const std::string& adUnitId, const std::string& key,
                                       const std::string& value) override;

    void LoadRewardedAd(const std::string& adUnitId) override;
    bool IsRewardedAdReady(const std::string& adUnitId) override;
    void ShowRewardedAd(const std::string& adUnitId, const std::string& placement = "",
                        const std::string& customData = "") override;
    void SetRewardedAdExtraParameter(const std::string& adUnitId, const std::string& key,
                                     const std::string& value) override;

    void CreateBanner(const std::string& adUnitId, AdBannerPosition position) override;
    void SetBannerExtraParameter(const std::string& adUnitId, const std::string& key,
                                 const std::string& value) override;
    void ShowBanner(const std::string& adUnitId) override;
    void HideBanner(const std::string& adUnitId) override;
    void DestroyBanner(const std::string& adUnitId) override;

    void ShowMediationDebugger() override;

    // Settings of the network itself.
    void SetLatencyClock(AdClock clock) { latencyClock = clock; }
    AdClock LatencyClock() const { return latencyClock; }
    void SetScreenRules(AdFormat format, AdScreenRules rules);
    void SetBannerHeight(double height) { bannerHeight = height; }

    // The player's side of a full-screen ad. Close is refused while nothing is
    // shown or the countdown forbids it; both answer through callbacks on a later frame.
    const AdShowing* CurrentAd() const { return showing ? &*showing : nullptr; }
    bool Close();
    bool Click();

    const AdBannerState* Banner(const std::string& adUnitId) const;
    const AdBannerState* ShownBanner() const;
    bool ClickBanner();

    bool IsMediationDebuggerOpen() const { return debuggerOpen; }
    int MediationDebuggerOpenCount() const { return debuggerOpenCount; }
    void CloseMediationDebugger() { debuggerOpen = false; }

    // What the ad layer has set.
    const std::vector<std::string>& TestDeviceAdvertisingIds() const { return testDevices; }
    std::optional<std::string> ExtraParameter(const std::string& key) const;
    std::optional<std::string> UnitExtraParameter(AdFormat format, const std::string& adUnitId,
                                                  const std::string& key) const;

protected:
    AdNetworkBase();

    // Seconds until start-up completes; none: it never completes by itself.
    virtual std::optional<double> AnswerInit() = 0;
    virtual AdLoadAnswer AnswerLoad(AdFormat format, const std::string& adUnitId) = 0;
    virtual AdShowAnswer AnswerShow(AdFormat format, const std::string& adUnitId) = 0;
    virtual std::string DefaultNetworkName() const = 0;
    // A fill below the unit's floor is no fill.
    virtual double FloorOf(const std::string& adUnitId) const;
    // Seconds after which a loaded ad is no longer ready; 0 keeps it.
    virtual double ExpiryOf(const std::string& adUnitId) const;
    // Every call of the interface, with its arguments.
    virtual void Record(const std::string& method, std::vector<std::string> args);

    // Runs `action` on the main thread on a later frame, `delay` seconds of the
    // latency clock from now at the earliest. Dropped if the network is gone.
    void Deliver(double delay, std::function<void()> action);
    double Now() const;

    AdFullscreenEvents& FullscreenEvents(AdFormat format);
    void MarkInitialized();
    void Hold(AdFormat format, const std::string& adUnitId, const AdInfo& info);
    void Drop(AdFormat format, const std::string& adUnitId);
    // The info the network last gave for this unit, or a bare one.
    AdInfo InfoFor(const std::string& adUnitId) const;
    // Clears the ad on screen when it is this unit's; returns whether it was.
    bool EndShowing(const std::string& adUnitId);
    AdBannerState* MutableBanner(const std::string& adUnitId);

    AdNetworkCallbacks callbacks;

private:
    struct HeldAd {
        AdInfo info;
        double loadedAt = 0.0;
    };
    struct BannerSlot {
        AdBannerState state;
        uint64_t generation = 0;
    };

    void Load(AdFormat format, const std::string& adUnitId);
    bool IsReady(AdFormat format, const std::string& adUnitId);
    void Show(AdFormat format, const std::string& adUnitId, const std::string& placement,
              const std::string& customData);
    HeldAd* ReadyAd(AdFormat format, const std::string& adUnitId);
    AdLoadAnswer DecideLoad(AdFormat format, const std::string& adUnitId);
    AdInfo MakeInfo(const std::string& adUnitId, const AdLoadAnswer& answer) const;
    void CompleteLoad(AdFormat format, const std::string& adUnitId, const AdLoadAnswer& answer);
    void CompleteBannerLoad(const std::string& adUnitId, uint64_t generation, const AdLoadAnswer& answer);
    void PayBannerImpression(const std::string& adUnitId);
    static size_t Slot(AdFormat format) { return format == AdFormat::Rewarded ? 1 : 0; }

    std::shared_ptr<int> alive = std::make_shared<int>(0);
    bool initialized = false;
    AdClock latencyClock = AdClock::Wall;
    std::array<AdScreenRules, 2> screenRules{};
    double bannerHeight = 150.0;
    std::vector<std::string> testDevices;
    std::map<std::string, std::string> globalExtras;
    std::array<std::map<std::string, std::map<std::string, std::string>>, 3> unitExtras;
    std::array<std::map<std::string, HeldAd>, 2> held;
    std::map<std::string, AdInfo> lastInfo;
    std::optional<AdShowing> showing;
    bool showPending = false;
    std::map<std::string, BannerSlot> banners;
    bool debuggerOpen = false;
    int debuggerOpenCount = 0;
};

}  // namespace platform
