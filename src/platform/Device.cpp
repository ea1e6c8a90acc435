/*
 * Keeps the device facts and small services in one static state that every Device method reads or
 * changes. Init settles the install time and id: it starts from fresh values, replaces them with
 * what install.json holds, and writes the file when it is new, damaged or lacks a valid id. Links,
 * toasts and review requests are recorded or passed to hooks the window or a test installs, with a
 * desktop answer when there is no hook.
 */
#include "platform/Device.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>

#include "engine/Log.h"
#include "engine/SafeJson.h"
#include "platform/MainThread.h"

namespace platform {

namespace {
// install.json holds one number.
constexpr engine::JsonLimits INSTALL_LIMITS{4096, 4};

struct DeviceState {
    engine::UtcTime installTime{};
    bool hasInstallTime = false;
    std::string installId;
    std::vector<std::string> toasts;
    std::vector<std::string> opened;
    std::function<bool(const std::string&)> opener;
    std::function<void(std::function<void(bool)>)> reviewFlow;
    bool internetReachable = true;
};
DeviceState& S() {
    static DeviceState s;
    return s;
}

constexpr int INSTALL_FILE_VERSION = 2;  // 1 had no install id

std::string NewInstallId() {
    std::random_device rd;
    std::string id;
    // Four 32-bit draws of 8 digits give the 32 characters IsInstallId expects. The zero padding
    // matters: a draw of 0x1f must become 0000001f, or the id would be too short and be replaced
    // at the next run.
    for (int i = 0; i < 4; ++i)
        id += fmt::format("{:08x}", static_cast<uint32_t>(rd()));
    return id;
}

bool IsInstallId(const std::string& s) {
    return s.size() == 32 &&
           std::all_of(s.begin(), s.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}
}  // namespace

const std::string& Device::ApplicationId() {
    static const std::string id = APPLICATION_ID;
    return id;
}

const std::string& Device::Version() {
    static const std::string v = "1.0.0";
    return v;
}

void Device::Init(const std::string& dataDir) {
    DeviceState& s = S();
    // Fresh values come first, so each early return below still leaves a usable time and id.
    s.installTime = engine::Clock::UtcNow();
    s.hasInstallTime = true;
    s.installId = NewInstallId();
    if (dataDir.empty()) return;
    std::string path = (std::filesystem::path(dataDir) / "install.json").string();
    std::error_code ec;
    // symlink_status looks at the entry itself, so a dangling link counts as present and goes
    // through the read and keep-aside steps.
    if (std::filesystem::exists(std::filesystem::symlink_status(path, ec))) {
        std::string error;
        auto doc = engine::ReadJsonFile(path, INSTALL_LIMITS, &error);
        std::optional<int64_t> first;
        if (doc && doc->is_object())
            if (auto it = doc->find("firstInstall"); it != doc->end()) first = engine::JsonAs<int64_t>(*it);
        if (doc && !first) error = "no firstInstall time";
        // An instant the clock cannot hold is as unreadable as a missing one.
        if (first && (*first < 0 || *first > engine::Clock::MAX_UNIX_SECONDS)) {
            error = "firstInstall " + std::to_string(*first) + " is out of range";
            first.reset();
        }
        if (first) {
            s.installTime = engine::Clock::FromUnixSeconds(*first);
            const std::string id = engine::JsonGet(*doc, "installId", "");
            if (IsInstallId(id)) {
                s.installId = id;
                return;
            }
            // An older file: keep its install time and give it an id.
        } else {
            std::string aside = engine::KeepAside(path);
            engine::Log::Warning("device: '{}' is unreadable ({}); {}the install starts again now", path, error,
                                 aside.empty() ? "" : "kept it as '" + aside + "', ");
            // The unreadable file could not be moved, so it is not overwritten: this run keeps its
            // new time and id in memory only.
            if (aside.empty()) return;
        }
    }
    std::ofstream out(path, std::ios::trunc);
    out << nlohmann::json{{"version", INSTALL_FILE_VERSION},
                          {"firstInstall", engine::Clock::UnixSeconds(s.installTime)},
                          {"installId", s.installId}}
               .dump();
}

engine::UtcTime Device::FirstInstallTime() {
    // Without an earlier Init the values are made here and last for this run; a later Init with a
    // data folder replaces them.
    if (!S().hasInstallTime) Init("");
    return S().installTime;
}

const std::string& Device::InstallId() {
    if (!S().hasInstallTime) Init("");
    return S().installId;
}

void Device::ShowToast(const std::string& text) {
    S().toasts.push_back(text);
    engine::Log::Info("toast: {}", text);
}

std::vector<std::string> Device::Toasts() {
    return S().toasts;
}

bool Device::OpenUrl(const std::string& url) {
    bool allowed = url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0 || url.rfind("market://", 0) == 0;
    if (!allowed) {
        engine::Log::Warning("device: refused to open '{}'", url);
        return false;
    }
    S().opened.push_back(url);
    // With no opener the link is only recorded and counts as opened; otherwise the opener's answer
    // is returned, and the link stays recorded even if that is false.
    return S().opener ? S().opener(url) : true;
}

void Device::SetUrlOpener(std::function<bool(const std::string&)> opener) {
    S().opener = std::move(opener);
}

std::vector<std::string> Device::OpenedUrls() {
    return S().opened;
}

void Device::RequestReview(std::function<void(bool)> done) {
    if (S().reviewFlow) {
        // The installed flow takes over `done` and decides when to call it.
        S().reviewFlow(std::move(done));
        return;
    }
    // The desktop has no review sheet: the flow fails, on a later frame, like a phone without the store.
    MainThread::Post([done = std::move(done)] { done(false); });
}

void Device::SetReviewFlow(std::function<void(std::function<void(bool)>)> flow) {
    S().reviewFlow = std::move(flow);
}

bool Device::IsInternetReachable() {
    return S().internetReachable;
}
void Device::SetInternetReachable(bool reachable) {
    S().internetReachable = reachable;
}

void Device::ResetForTests() {
    // Drops the opener and review flow as well, and the next read of the install time or id makes
    // new ones.
    S() = DeviceState{};
}

}  // namespace platform
