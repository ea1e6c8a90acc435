#pragma once
// The SDK's handle on one full-screen ad unit id of the mediation network: it
// asks to load and to show, keeps its state and the eCPM of the loaded ad, and
// hands each outcome to a one-shot callback its loader set (cleared when run).
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/AdNetwork.h"
#include "vexa/core/EAdFormat.h"

namespace Vexa::Advertisement::Max {

enum class EAdUnitState {
    None = 0,
    Loading = 1,
    Loaded = 2,
    LoadFailed = 3,
    Showing = 4,
    Displayed = 5,
    DisplayFailed = 6,
    Hidden = 7  // declared; nothing enters it
};
const char* ToString(EAdUnitState state);

class AdUnit {
public:
    using InfoCallback = std::function<void(const platform::AdInfo*)>;
    using ErrorCallback = std::function<void(const platform::AdErrorInfo*)>;

    // Set only in the authoring editor (never on a device or this desktop build):
    // loads fail at random and eCPMs are drawn from the floor.
    static inline bool simulationMode = false;

    virtual ~AdUnit() = default;

    void SetAdId(std::string id) { adId = std::move(id); }
    void SetIdentifier(std::string identifier) { this->identifier = std::move(identifier); }
    void SetBidfloor(double floor) { bidfloor = floor; }
    void SetEditorLoadFailChange(float chance) { editorLoadFailChange = chance; }

    // Registers the handlers; once, after SetAdId.
    void Init() { RegisterCallback(); }
    void Load(InfoCallback onSuccess, ErrorCallback onFail);
    // Never before the first load, and not while the unit's ad is being shown.
    bool IsReady();
    bool Show();
    // True while the close callback runs because the ad failed to display.
    bool ClosingOnDisplayFailure() const { return closingOnDisplayFailure; }

    void SetOnClose(std::function<void()> callback) { onClose = std::move(callback); }
    void SetOnShowSuccess(InfoCallback callback) { onShowSuccess = std::move(callback); }
    void SetOnShowFail(ErrorCallback callback) { onShowFail = std::move(callback); }

    const std::string& AdId() const { return adId; }
    const std::string& Identifier() const { return identifier; }
    EAdUnitState State() const { return state; }
    double Ecpm() const { return ecpm; }
    const std::optional<platform::AdInfo>& AdInfo() const { return adInfo; }
    bool IsLoading() const { return isLoading; }
    double Bidfloor() const { return bidfloor; }

    virtual EAdFormat Format() const = 0;

protected:
    virtual bool IsReadyInternal() = 0;
    virtual void InternalLoad() = 0;
    virtual void InternalShow() = 0;
    virtual float ShowDelay() const { return 0.0f; }
    virtual void RegisterCallback();

    std::weak_ptr<int> Alive() const { return alive; }

    void OnLoaded(const platform::AdInfo& info);
    void OnLoadFailed(const platform::AdErrorInfo* error);
    void OnShowSuccess();
    void OnDisplayFailed(const platform::AdErrorInfo& error);
    void OnHidden(const platform::AdInfo& info);
    void OnClicked(const platform::AdInfo& info);

    std::string adId;
    std::string identifier;

private:
    EAdUnitState state = EAdUnitState::None;
    double ecpm = 0.0;
    std::optional<platform::AdInfo> adInfo;
    bool isLoading = false;
    double bidfloor = 0.0;
    bool firstLoad = false;
    float editorLoadFailChange = 0.0f;
    bool closingOnDisplayFailure = false;
    InfoCallback onLoadSuccess;
    ErrorCallback onLoadFail;
    InfoCallback onShowSuccess;
    ErrorCallback onShowFail;
    std::function<void()> onClose;
    std::shared_ptr<int> alive = std::make_shared<int>(0);
};

class AdUnitInterstitial : public AdUnit {
public:
    EAdFormat Format() const override { return EAdFormat::Interstitial; }

protected:
    bool IsReadyInternal() override;
    void InternalLoad() override;
    void InternalShow() override;
};

class AdUnitRewarded : public AdUnit {
public:
    EAdFormat Format() const override { return EAdFormat::RewardedVideo; }
    void SetOnReceived(std::function<void()> callback) { onReceived = std::move(callback); }

protected:
    bool IsReadyInternal() override;
    void InternalLoad() override;
    void InternalShow() override;
    void RegisterCallback() override;

private:
    void OnReceived();
    std::function<void()> onReceived;
};

}  // namespace Vexa::Advertisement::Max
