#pragma once
// Facts and small services of the device: the application id and version,
// the first-install time (saved at the first run), a short toast, external
// links and the store's in-app review flow.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Clock.h"

namespace platform {

class Device {
public:
    static constexpr const char* APPLICATION_ID = "com.screwpin.puzzle";
    static const std::string& ApplicationId();
    static const std::string& Version();

    // The first-install time and the install id, kept in `<dataDir>/install.json`,
    // written at the first run. Without a data folder they belong to this run only.
    static void Init(const std::string& dataDir);
    static engine::UtcTime FirstInstallTime();
    // A random 128-bit id (32 lower-case hex digits) made at the first run. It names
    // this install to the analytics service; it is never a device identifier.
    static const std::string& InstallId();

    // A short message at the bottom of the screen; the window draws the newest one.
    static void ShowToast(const std::string& text);
    static std::vector<std::string> Toasts();

    // Opens a link in the system's browser or store; the window installs the opener.
    // Only http(s) and market links are opened; anything else is refused with a log line.
    static bool OpenUrl(const std::string& url);
    static void SetUrlOpener(std::function<bool(const std::string&)> opener);
    static std::vector<std::string> OpenedUrls();

    // The store's review flow: `done(true)` when the review sheet was shown.
    static void RequestReview(std::function<void(bool)> done);
    static void SetReviewFlow(std::function<void(std::function<void(bool)>)> flow);

    // Whether the device reports any network reachability; the desktop always
    // has, tests switch it off.
    static bool IsInternetReachable();
    static void SetInternetReachable(bool reachable);

    static void ResetForTests();
};

}  // namespace platform
