#pragma once
// The base of every per-format loader: it opens opportunities of its format
// and reports their success, and a displayed or failed ad opens the next one.
#include "platform/AdNetwork.h"
#include "vexa/core/EAdFormat.h"

namespace Vexa::Advertisement::Max {

class AdProviderBase {
public:
    virtual ~AdProviderBase() = default;
    virtual EAdFormat Format() const = 0;
    // An ad of this loader is ready.
    virtual bool IsOpportunitySuccess() = 0;

    void StartOpportunity();
    void OpportunitySuccess(const platform::AdInfo* adInfo);
    void OpportunityShowSuccess(const platform::AdInfo* adInfo);
    // Without an error nothing happens.
    void OpportunityShowFail(const platform::AdErrorInfo* errorInfo);
    void CheckOpportunitySuccess();
};

}  // namespace Vexa::Advertisement::Max
