#pragma once
// The attribution service the game reports milestones, purchases and ad
// revenue to. On the desktop there is no outside service: the file sink appends
// one JSON line per record to a log in the data folder, and the memory sink
// keeps them for tests. The app token is never written anywhere.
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

class IAttribution {
public:
    virtual ~IAttribution() = default;
    virtual void Start(const std::string& appToken, AttributionEnvironment environment,
                       AttributionLogLevel logLevel) = 0;
    virtual void TrackEvent(const AttributionEvent& event) = 0;
    virtual void TrackAdRevenue(const AttributionAdRevenue& record) = 0;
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
