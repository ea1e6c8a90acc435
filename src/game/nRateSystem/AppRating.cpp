#include "game/nRateSystem/AppRating.h"

#include "engine/Ref.h"
#include "game/GameLog.h"
#include "platform/Device.h"
#include "platform/MainThread.h"

namespace nRateSystem {

namespace {
// The device's flow: the information is always at hand, the launch is the device's review sheet.
class DeviceReviewManager : public IReviewManager {
public:
    void RequestReviewFlow(std::function<void(std::optional<ReviewInfo>)> done) override {
        platform::MainThread::Post([done = std::move(done)] { done(ReviewInfo{1}); });
    }
    void LaunchReviewFlow(std::optional<ReviewInfo>, std::function<void(bool)> done) override {
        platform::Device::RequestReview(std::move(done));
    }
};
}  // namespace

void AppRating::Start() {
    _coroutine = StartCoroutine(InitReview(false));
}

engine::Routine AppRating::InitReview(bool force) {
    if (!_reviewManager)
        _reviewManager = createReviewManager ? createReviewManager() : std::make_unique<DeviceReviewManager>();
    auto result = std::make_shared<std::optional<std::optional<IReviewManager::ReviewInfo>>>();
    engine::Ref<AppRating> self(this);
    _reviewManager->RequestReviewFlow([self, result](std::optional<IReviewManager::ReviewInfo> info) {
        if (self) *result = info;
    });
    // The wait holds a plain pointer: the frame's own `result` keeps it alive while the routine waits.
    co_await engine::WaitUntil{[raw = result.get()] { return raw->has_value(); }};
    if (result->value()) {
        _playReviewInfo = result->value();
    } else if (force) {
        DirectlyOpen();
    }
}

void AppRating::RateAndReview() {
    Log("RateAndReview");
    StartCoroutine(LaunchReview());
}

engine::Routine AppRating::LaunchReview() {
    if (!_playReviewInfo) {
        if (_coroutine) StopCoroutine(_coroutine);
        _coroutine = {};
        co_await InitReview(true);
        // The request failed and the store page is already open: launching without information would open it twice.
        if (!_playReviewInfo) co_return;
    }
    auto result = std::make_shared<std::optional<bool>>();
    engine::Ref<AppRating> self(this);
    _reviewManager->LaunchReviewFlow(_playReviewInfo, [self, result](bool ok) {
        if (self) *result = ok;
    });
    co_await engine::WaitUntil{[raw = result.get()] { return raw->has_value(); }};
    // Review information is good for one launch.
    _playReviewInfo.reset();
    if (!result->value()) DirectlyOpen();
}

std::string AppRating::StoreWebLink() {
    return std::string(STORE_WEB_HOST) + STORE_WEB_PATH + "?id=" + platform::Device::ApplicationId();
}

void AppRating::DirectlyOpen() {
    Log("DirectlyOpen");
    platform::Device::OpenUrl(StoreWebLink());
}

void AppRating::Log(const std::string& message) {
    GameLog::Log("LogRate:" + message);
}

}  // namespace nRateSystem
