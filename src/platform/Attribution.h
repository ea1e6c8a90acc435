#pragma once
// The attribution service the game reports milestones, purchases and ad
// revenue to. On the desktop there is no outside service: the file sink appends
// one JSON line per record to a log in the data folder, and the memory sink
// keeps them for tests. The app token is never written anywhere.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/JsonLinesFile.h"

namespace platform {

enum class AttributionEnvironment { Sandbox, Production };
const char* ToString(AttributionEnvironment environment);
enum class AttributionLogLevel { Verbose, Debug, Info, Warn, Error, Assert, Suppress };

// One event, identified by its token; the rest is optional.
struct AttributionEvent {
    std::string token;
    std::optional<double> revenue;
    std::string currency;
    std::string productId;
    std::string transactionId;
    std::string purchaseToken;
    std::vector<std::pair<std::string, std::string>> callbackParameters;

    static AttributionEvent Token(std::string token) {
        AttributionEvent e;
        e.token = std::move(token);
        return e;
    }
};

struct AttributionAdRevenue {
    std::string source;  // the mediation SDK's identifier at the service
    double revenue = 0.0;
    std::string currency;
    std::string network;
    std::string adUnit;
    std::string placement;
};

// Where the install came from, as the service reports it.
struct AttributionInfo {
    std::string network;
    std::string campaign;
    bool operator==(const AttributionInfo&) const = default;
};
using AttributionCallback = std::function<void(std::optional<AttributionInfo>)>;

// The desktop has no install referrer: the settings "attribution_network" and
// "attribution_campaign" stand for it, both empty (no attribution) by default.
inline constexpr const char* ATTRIBUTION_NETWORK_SETTING = "attribution_network";
inline constexpr const char* ATTRIBUTION_CAMPAIGN_SETTING = "attribution_campaign";
// Declares both with their defaults; call before Settings::Load.
void DeclareAttributionSettings();

class IAttribution {
public:
    virtual ~IAttribution() = default;
    virtual void Start(const std::string& appToken, AttributionEnvironment environment,
                       AttributionLogLevel logLevel) = 0;
    virtual void TrackEvent(const AttributionEvent& event) = 0;
    virtual void TrackAdRevenue(const AttributionAdRevenue& record) = 0;
    // The install's attribution, answered on the main thread on a later frame; nothing
    // when the install has none. By default it is read from the settings above.
    virtual void RequestAttribution(AttributionCallback done);
};

struct AttributionRecord {
    enum class Kind { Start, Event, AdRevenue };
    Kind kind = Kind::Event;
    AttributionEnvironment environment = AttributionEnvironment::Production;  // Start
    bool hasAppToken = false;                                                 // Start
    AttributionEvent event;                                                   // Event
    AttributionAdRevenue adRevenue;                                           // AdRevenue
};

class MemoryAttribution final : public IAttribution {
public:
    void Start(const std::string& appToken, AttributionEnvironment environment, AttributionLogLevel logLevel) override;
    void TrackEvent(const AttributionEvent& event) override;
    void TrackAdRevenue(const AttributionAdRevenue& record) override;

    const std::vector<AttributionRecord>& Records() const { return records; }
    // The tokens of the events, in order.
    std::vector<std::string> EventTokens() const;
    std::vector<AttributionAdRevenue> AdRevenues() const;
    void Clear() { records.clear(); }

private:
    std::vector<AttributionRecord> records;
};

// Appends JSON lines to `path`, each flushed as written.
class FileAttribution final : public IAttribution {
public:
    explicit FileAttribution(std::string path);
    void Start(const std::string& appToken, AttributionEnvironment environment, AttributionLogLevel logLevel) override;
    void TrackEvent(const AttributionEvent& event) override;
    void TrackAdRevenue(const AttributionAdRevenue& record) override;
    bool IsOpen() const { return file.IsOpen(); }

private:
    JsonLinesFile file;
};

// The service in use; none until the app (or a test) installs one, and then
// records are dropped (logged once).
class Attribution {
public:
    static void Set(std::shared_ptr<IAttribution> service);
    static IAttribution* Get();
    static constexpr const char* FILE_NAME = "attribution.jsonl";
};

}  // namespace platform
