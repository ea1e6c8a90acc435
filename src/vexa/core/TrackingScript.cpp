/*
 * Passes a tracking record to the global IFirebaseTracking, asking it for its name and parameters
 * at the moment of sending.
 */
#include "vexa/core/TrackingScript.h"

#include "vexa/core/HookInterfaces.h"

namespace Vexa {

void IFirebaseTracking::LogEvent(const ITrackingScript& trackingElement) {
    LogEvent(trackingElement.EventName(), trackingElement.Parameters());
}

void TrackingScriptBase::Track() const {
    if (IFirebaseTracking* tracking = IGlobalService<IFirebaseTracking>::Global()) tracking->LogEvent(*this);
}

}  // namespace Vexa
