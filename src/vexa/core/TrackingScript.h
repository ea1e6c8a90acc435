#pragma once
// The shape of an analytics record of the SDK (its event name and parameters)
// and the base the ad layer's records derive from.
#include <string>

#include "platform/Analytics.h"

namespace Vexa {

class ITrackingScript {
public:
    virtual ~ITrackingScript() = default;
    virtual std::string EventName() const = 0;
    virtual platform::AnalyticsParameters Parameters() const = 0;
};

class TrackingScriptBase : public ITrackingScript {
public:
    // Sends the record through the registered IFirebaseTracking; with none
    // registered the lookup logs its line and the record is dropped.
    void Track() const;
};

}  // namespace Vexa
