/*
 * Looks up the device's country over HTTP in one coroutine per manager and publishes it through
 * static fields. CheckChinaLocation finds or makes the manager and starts Lookup, which waits,
 * checks the address, then sends requests until Apply accepts a reply or the tries run out. Apply
 * stores the code before it asks AdsManager to segment the campaign again. The manager also
 * registers as the SDK's anti-cheat service, so it exists and answers "not in China" before any
 * reply arrives.
 */
#include "game/Ads/CheckLocationManager.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <memory>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "game/Ads/AdsManager.h"
#include "game/GameLog.h"
#include "platform/Http.h"
#include "platform/Settings.h"

namespace Ads {

namespace {

bool IsAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// A dotted quad whose first part is 127.
bool IsLoopbackV4(const std::string& host) {
    std::array<int, 4> parts{};
    const char* p = host.data();
    const char* end = host.data() + host.size();
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) {
            if (p == end || *p != '.') return false;
            ++p;
        }
        auto [next, ec] = std::from_chars(p, end, parts[i]);
        if (ec != std::errc{} || next == p || next - p > 3 || parts[i] > 255) return false;
        p = next;
    }
    return p == end && parts[0] == 127;
}

void LogFailure(const std::string& reason, bool lastTry) {
    engine::Log::Warning("Get location info false: {}{}", reason, lastTry ? "; no more tries this run" : "");
}

}  // namespace

void CheckLocationManager::DeclareSettings() {
    platform::Settings::Declare(URL_SETTING, "");
}

CheckLocationManager* CheckLocationManager::Instance() {
    if (CheckLocationManager* m = instance.Get()) return m;
    for (engine::GameObject* go : engine::Runtime::Get().AllGameObjects()) {
        // Skips a manager already being destroyed, so a dying one is not cached as the live one.
        if (auto* m = go->GetComponent<CheckLocationManager>(); m && !m->IsDestroying()) {
            instance = m;
            return m;
        }
    }
    return nullptr;
}

void CheckLocationManager::Awake() {
    CheckLocationManager* live = Instance();
    // The scan in Instance can return this very component, hence the comparison. A duplicate
    // leaves before registering, so the live manager stays the registered service.
    if (live && live != this) {
        engine::Destroy(GetGameObject());
        return;
    }
    instance = this;
    Vexa::IGlobalService<Vexa::IAntiCheat>::Register(this);
}

void CheckLocationManager::OnDestroy() {
    // A destroyed duplicate must not clear the reference to the live manager.
    if (instance.Get() == this) instance.Reset();
}

void CheckLocationManager::CheckChinaLocation() {
    GameLog::Log("Check location");
    CheckLocationManager* manager = Instance();
    if (!manager) manager = engine::GameObject::Create("CheckLocationManager")->AddComponent<CheckLocationManager>();
    engine::DontDestroyOnLoad(manager->GetGameObject());
    IsLocationChina = false;
    // The flag belongs to the manager, which survives scene loads, so a repeated call starts no
    // second lookup.
    if (manager->lookupStarted) return;
    manager->lookupStarted = true;
    manager->StartCoroutine(manager->Lookup());
}

bool CheckLocationManager::IsAllowedUrl(const std::string& url) {
    const bool https = url.rfind("https://", 0) == 0;
    const bool http = url.rfind("http://", 0) == 0;
    if (!https && !http) return false;
    const size_t start = https ? 8 : 7;
    // With no delimiter, find_first_of gives npos and the length is still large enough for substr
    // to run to the end of the address.
    const std::string authority = url.substr(start, url.find_first_of("/?#", start) - start);
    if (authority.empty() || authority.find('@') != std::string::npos) return false;
    if (https) return true;
    std::string host;
    if (authority.front() == '[') {
        // A bracketed IPv6 host contains colons, so it is cut at the bracket instead. Without a
        // closing bracket, npos + 1 wraps to 0 and the empty host is refused.
        host = authority.substr(0, authority.find(']') + 1);
    } else {
        host = authority.substr(0, authority.find(':'));
    }
    std::transform(host.begin(), host.end(), host.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return host == "localhost" || host == "[::1]" || IsLoopbackV4(host);
}

double CheckLocationManager::RetryDelay(int failedTries) {
    double delay = FIRST_RETRY_SECONDS;
    // Doubles once per failure after the first: 1 gives 30 s, 2 gives 60 s, 5 gives 480 s, and 6
    // reaches 960 s, which the min below lowers to 900 s. Stopping at the cap keeps the value
    // bounded for large counts.
    for (int i = 1; i < failedTries && delay < MAX_RETRY_SECONDS; ++i)
        delay *= 2;
    return std::min(delay, MAX_RETRY_SECONDS);
}

std::optional<CountryData> CheckLocationManager::ParseCountry(const std::string& body, std::string& error) {
    if (body.empty()) {
        error = "empty reply";
        return std::nullopt;
    }
    // With exceptions turned off, malformed text yields a discarded value, which the next test
    // catches.
    auto doc = nlohmann::json::parse(body, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        error = "the reply is not a JSON object";
        return std::nullopt;
    }
    auto it = doc.find("country");
    if (it == doc.end() || !it->is_string()) {
        error = "the reply has no country";
        return std::nullopt;
    }
    const std::string& country = it->get_ref<const std::string&>();
    if (country.size() != 2 || !IsAsciiLetter(country[0]) || !IsAsciiLetter(country[1])) {
        error = "the country is not a two-letter code";
        return std::nullopt;
    }
    return CountryData{country};
}

bool CheckLocationManager::Apply(const platform::HttpResponse& reply, std::string& error) {
    // Status 0 stands for a request that got no HTTP answer, so the transport's own error text is
    // preferred when there is one.
    if (reply.status == 0) {
        error = reply.error.empty() ? "no reply" : reply.error;
        return false;
    }
    if (!reply.Ok()) {
        error = "status " + std::to_string(reply.status);
        return false;
    }
    if (reply.body.size() > MAX_REPLY_BYTES) {
        error = "the reply is larger than " + std::to_string(MAX_REPLY_BYTES) + " bytes";
        return false;
    }
    std::optional<CountryData> data = ParseCountry(reply.body, error);
    if (!data) return false;
    std::string code = data->country;
    std::transform(code.begin(), code.end(), code.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // The comparison needs the lower-cased code: a reply of "CN" becomes "cn" and sets the flag.
    IsLocationChina = code == "cn";
    LocationCode = code;
    GameLog::Log("Location: " + code);
    if (AdsManager* ads = AdsManager::Instance()) ads->GetCampaignInfo();
    return true;
}

engine::Routine CheckLocationManager::Lookup() {
    co_await engine::WaitForSeconds{FIRST_WAIT_SECONDS};
    // Read when the request is due, so a setting overridden after boot still counts.
    const std::string url = platform::Settings::GetString(URL_SETTING);
    if (url.empty()) co_return;
    if (!IsAllowedUrl(url)) {
        // The address itself stays out of the log: it may carry an access key.
        LogFailure("the geolocation address must be https (or http to this machine)", true);
        co_return;
    }
    while (tries < MAX_TRIES) {
        // Counted before sending, so a timeout or a refused reply uses up a try as well.
        ++tries;
        // Each try has its own slot: a late reply to an abandoned try finds it gone.
        auto reply = std::make_shared<std::optional<platform::HttpResponse>>();
        std::weak_ptr<std::optional<platform::HttpResponse>> slot = reply;
        platform::Http::Get(url, platform::HttpLimits{TIMEOUT_SECONDS, MAX_REPLY_BYTES},
                            [slot](platform::HttpResponse r) {
                                if (auto s = slot.lock()) *s = std::move(r);
                            });
        // The client's own timeouts are per read; this bounds the whole exchange.
        const double deadline = engine::Time::UnscaledTime() + TIMEOUT_SECONDS;
        waitingForReply = true;
        // Capturing reply by reference works because the coroutine frame keeps it alive while
        // suspended.
        co_await engine::WaitUntil{
            [&reply, deadline] { return reply->has_value() || engine::Time::UnscaledTime() >= deadline; }};
        waitingForReply = false;
        std::string error = "no reply within " + std::to_string(static_cast<int>(TIMEOUT_SECONDS)) + " s";
        // Apply replaces the timeout text with its own reason when it refuses a reply; if none
        // came, the timeout text is what gets logged.
        if (reply->has_value() && Apply(**reply, error)) co_return;
        LogFailure(error, tries >= MAX_TRIES);
        if (tries >= MAX_TRIES) co_return;
        // Real time keeps the retry spacing independent of the game's time scale.
        co_await engine::WaitForSecondsRealtime{static_cast<float>(RetryDelay(tries))};
    }
}

}  // namespace Ads
