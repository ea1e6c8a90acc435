#pragma once
// The mediation network for tests: each ad unit answers its loads from a queue
// the test fills (a fill with an eCPM and a latency, no fill with its messages,
// or no answer at all), every callback can be triggered by hand, and every call
// of the interface lands in a journal with its arguments and frame number.
//
// Answers still arrive on a later frame, after their latency. Triggers are the
// test acting as the network: they raise their callback at once.
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/AdNetworkBase.h"

namespace platform {

struct AdCall {
    int64_t frame = 0;
    std::string method;
    std::vector<std::string> args;

    // "ShowInterstitial(inter, Win, )"
    std::string Text() const;
};

class ScriptedAdNetwork final : public AdNetworkBase {
public:
    static constexpr const char* NETWORK_NAME = "Scripted Network";

    ScriptedAdNetwork() = default;

    // Answers, per ad unit id, taken one per load. With the queue empty the unit
    // uses its default answer, and without one it never answers.
    void Queue(const std::string& adUnitId, AdLoadAnswer answer);
    void SetDefaultAnswer(const std::string& adUnitId, AdLoadAnswer answer);
    size_t QueuedAnswers(const std::string& adUnitId) const;
    // Show answers, per ad unit id, taken one per show of a ready ad; Display when empty.
    void QueueShow(const std::string& adUnitId, AdShowAnswer answer);
    // A fill below the floor becomes no fill.
    void SetFloor(const std::string& adUnitId, double floor) { floors[adUnitId] = floor; }
    // A loaded ad of this unit is no longer ready `seconds` after it loaded.
    void SetExpiry(const std::string& adUnitId, double seconds) { expiries[adUnitId] = seconds; }
    void Expire(AdFormat format, const std::string& adUnitId) { Drop(format, adUnitId); }
    // InitializeSdk completes on the next frame unless this is off; then only TriggerInitialized does.
    void SetAutoInitialize(bool on) { autoInitialize = on; }

    // Triggers. Loaded holds the ad (ready); hidden ends the ad on screen when it is this unit's.
    void TriggerInitialized();
    void TriggerLoaded(AdFormat format, const std::string& adUnitId, double ecpm = 1.0);
    void TriggerLoadFailed(AdFormat format, const std::string& adUnitId, const AdErrorInfo& error);
    void TriggerDisplayed(AdFormat format, const std::string& adUnitId);
    void TriggerDisplayFailed(AdFormat format, const std::string& adUnitId, const AdErrorInfo& error);
    void TriggerHidden(AdFormat format, const std::string& adUnitId);
    void TriggerClicked(AdFormat format, const std::string& adUnitId);
    void TriggerRevenuePaid(AdFormat format, const std::string& adUnitId);
    void TriggerRewardReceived(const std::string& adUnitId, const AdReward& reward = {});
    void TriggerBannerExpanded(const std::string& adUnitId);
    void TriggerBannerCollapsed(const std::string& adUnitId);

    const std::vector<AdCall>& Journal() const { return journal; }
    std::vector<AdCall> Calls(std::string_view method) const;
    int CountOf(std::string_view method) const;
    void ClearJournal() { journal.clear(); }

protected:
    std::optional<double> AnswerInit() override;
    AdLoadAnswer AnswerLoad(AdFormat format, const std::string& adUnitId) override;
    AdShowAnswer AnswerShow(AdFormat format, const std::string& adUnitId) override;
    std::string DefaultNetworkName() const override { return NETWORK_NAME; }
    double FloorOf(const std::string& adUnitId) const override;
    double ExpiryOf(const std::string& adUnitId) const override;
    void Record(const std::string& method, std::vector<std::string> args) override;

private:
    std::map<std::string, std::deque<AdLoadAnswer>> answers;
    std::map<std::string, AdLoadAnswer> defaultAnswers;
    std::map<std::string, std::deque<AdShowAnswer>> showAnswers;
    std::map<std::string, double> floors;
    std::map<std::string, double> expiries;
    bool autoInitialize = true;
    std::vector<AdCall> journal;
};

}  // namespace platform
