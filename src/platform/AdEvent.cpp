/*
 * Passes an exception from an ad handler to the runtime's fault reporting.
 */
#include "platform/AdEvent.h"

#include "engine/Runtime.h"

namespace platform {

void ReportAdCallbackFault(std::exception_ptr error) {
    engine::Runtime::Get().ReportFault("ad network callback", nullptr, error);
}

}  // namespace platform
