/*
 * Drives the cycle of ad opportunities for one format. Starting one records it and at once records
 * its success if the derived loader has an ad ready.
 */
#include "vexa/advertisement/max/AdProviderBase.h"

#include "vexa/advertisement/max/AdTrack.h"

namespace Vexa::Advertisement::Max {

void AdProviderBase::StartOpportunity() {
    AdTrack::StartOpportunity(Format());
    if (IsOpportunitySuccess()) OpportunitySuccess(nullptr);
}

void AdProviderBase::OpportunitySuccess(const platform::AdInfo*) {
    AdTrack::OpportunitySuccess(Format());
}

void AdProviderBase::OpportunityShowSuccess(const platform::AdInfo*) {
    StartOpportunity();
}

void AdProviderBase::OpportunityShowFail(const platform::AdErrorInfo* errorInfo) {
    if (!errorInfo) return;
    AdTrackMax::TrackAdShowFailEvent(Format(), errorInfo);
    StartOpportunity();
}

// Records a success without opening an opportunity, for an ad that became ready after
// StartOpportunity had looked.
void AdProviderBase::CheckOpportunitySuccess() {
    if (IsOpportunitySuccess()) OpportunitySuccess(nullptr);
}

}  // namespace Vexa::Advertisement::Max
