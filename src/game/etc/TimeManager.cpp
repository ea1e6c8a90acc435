/*
 * Fetches a date-time over HTTP and turns the outcome, good or bad, into one log line. Both fetch
 * methods take the address from Address, then pass the reply through LogLineFor, which relies on
 * ReadReply to check and parse it. The error prefix on that line is also what Log uses to choose
 * the error level, so both must keep using the same constant.
 */
#include "game/etc/TimeManager.h"

#include "game/Ads/CheckLocationManager.h"
#include "game/GameLog.h"
#include "game/etc/JsonRecord.h"
#include "platform/Settings.h"

namespace etc {

void from_json(const RecordJson& j, TimeManager::TimeData& d) {
    ReadMember(j, "datetime", d.datetime);
}

namespace {
const std::string ERROR_PREFIX = "Error fetching internet time: ";

void Log(const std::string& line) {
    if (line.rfind(ERROR_PREFIX, 0) == 0)
        GameLog::LogError(line);
    else
        GameLog::Log(line);
}

// The configured address, or nothing while off or not allowed (that one logged).
std::optional<std::string> Address(std::string& refused) {
    // Declared here as well, so the read doesn't depend on an earlier call to DeclareSettings.
    TimeManager::DeclareSettings();
    const std::string url = platform::Settings::GetString(TimeManager::URL_SETTING);
    // `refused` stays empty here, which is how callers tell a switched-off setting from a refused
    // address.
    if (url.empty()) return std::nullopt;
    if (!Ads::CheckLocationManager::IsAllowedUrl(url)) {
        // The address stays out of the log: it may carry an access key.
        refused = ERROR_PREFIX + "the world time address must be https (or http to this machine)";
        return std::nullopt;
    }
    return url;
}
}  // namespace

void TimeManager::DeclareSettings() {
    platform::Settings::Declare(URL_SETTING, "");
}

std::optional<DateTime> TimeManager::ReadReply(const platform::HttpResponse& reply, std::string& error) {
    // The checks run from transport to content, so the error names the first stage that failed: no
    // answer at all, a bad status, the size, the JSON and finally the date text.
    if (reply.status == 0) {
        error = reply.error.empty() ? "no reply" : reply.error;
        return std::nullopt;
    }
    if (!reply.Ok()) {
        error = "Failed to fetch internet time. Status code: " + std::to_string(reply.status);
        return std::nullopt;
    }
    if (reply.body.size() > MAX_REPLY_BYTES) {
        error = "the reply is larger than " + std::to_string(MAX_REPLY_BYTES) + " bytes";
        return std::nullopt;
    }
    TimeData data;
    if (!ParseRecord(reply.body, data, error)) return std::nullopt;
    std::optional<DateTime> at = DateTimeText::Parse(data.datetime);
    if (!at) error = "the reply's datetime does not read as a date-time";
    return at;
}

std::string TimeManager::LogLineFor(const platform::HttpResponse& reply) {
    std::string error;
    std::optional<DateTime> at = ReadReply(reply, error);
    return at ? "Current time (from internet): " + DateTimeText::Format(*at) : ERROR_PREFIX + error;
}

bool TimeManager::GetInternetTime(std::function<void(const std::string&)> done) {
    std::string refused;
    std::optional<std::string> url = Address(refused);
    if (!url) {
        if (!refused.empty()) {
            Log(refused);
            if (done) done(refused);
        }
        return false;
    }
    // `done` is copied into the callback, since the reply can arrive after this method has
    // returned; true means only that a request was started.
    platform::Http::Get(*url, platform::HttpLimits{TIMEOUT_SECONDS, MAX_REPLY_BYTES},
                        [done](platform::HttpResponse reply) {
                            const std::string line = LogLineFor(reply);
                            Log(line);
                            if (done) done(line);
                        });
    return true;
}

std::optional<std::string> TimeManager::GetInternetTimeBlocking(double timeoutSeconds) {
    std::string refused;
    std::optional<std::string> url = Address(refused);
    if (!url) {
        // A refusal comes back as the logged line, so an empty result means only that the setting
        // is empty.
        if (refused.empty()) return std::nullopt;
        Log(refused);
        return refused;
    }
    const std::string line =
        LogLineFor(platform::Http::GetBlocking(*url, platform::HttpLimits{timeoutSeconds, MAX_REPLY_BYTES}));
    Log(line);
    return line;
}

}  // namespace etc
