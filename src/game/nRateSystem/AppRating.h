#pragma once
// Hands a five-star rating to the store's in-app review flow: the review
// information is requested once when the component starts, a launch uses it
// up, and the next launch requests it again first. When the flow fails the
// game's page on the store's web site opens instead (on a failed request only
// when the request was made for a launch).
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/Component.h"
#include "engine/Routine.h"

namespace nRateSystem {

// The store's review client, as the game sees it: a request that yields the
// review information or fails, and a launch with that information.
class IReviewManager {
public:
    struct ReviewInfo {
        int token = 0;
    };
    virtual ~IReviewManager() = default;
    // done(info) on success, done(none) on an error; may answer on a later frame.
    virtual void RequestReviewFlow(std::function<void(std::optional<ReviewInfo>)> done) = 0;
    // done(true) when the review flow ran, done(false) on an error.
    virtual void LaunchReviewFlow(std::optional<ReviewInfo> info, std::function<void(bool)> done) = 0;
};

class AppRating : public engine::Component {
public:
    static constexpr const char* STORE_WEB_HOST = "https://play.google.com";
    static constexpr const char* STORE_WEB_PATH = "/store/apps/details";

    // What AppRating creates on first use; by default the device's review flow.
    static inline std::function<std::unique_ptr<IReviewManager>()> createReviewManager;

    std::unique_ptr<IReviewManager> _reviewManager;
    std::optional<IReviewManager::ReviewInfo> _playReviewInfo;
    engine::RoutineHandle _coroutine;

    void RateAndReview();
    void DirectlyOpen();
    // The store's web page of the game.
    static std::string StoreWebLink();

protected:
    void Start() override;

private:
    engine::Routine InitReview(bool force);
    engine::Routine LaunchReview();
    static void Log(const std::string& message);
};

}  // namespace nRateSystem
