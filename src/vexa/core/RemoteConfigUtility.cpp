/*
 * Reads remote configuration through the registered IRemoteConfig and lets a coroutine wait for
 * its fetch.
 */
#include "vexa/core/RemoteConfigUtility.h"

#include "engine/Time.h"
#include "vexa/core/Debugger.h"
#include "vexa/core/HookInterfaces.h"

namespace Vexa {

bool RemoteConfigUtility::Exist() {
    return IGlobalService<IRemoteConfig>::Exist();
}

std::string RemoteConfigUtility::GetRemoteConfigData(const std::string& key, const std::string& defaultValue) {
    if (!Exist()) {
        Debugger::LogError(NOT_EXIST_MESSAGE);
        return defaultValue;
    }
    return IGlobalService<IRemoteConfig>::Global()->GetRemoteConfigData(key, defaultValue);
}

engine::Routine RemoteConfigUtility::WaitForRemoteConfig() {
    // Without a reader at the start the routine ends at once; one that vanishes during the loop is
    // waited for until the deadline.
    if (!Exist()) {
        Debugger::LogError(NOT_EXIST_MESSAGE);
        co_return;
    }
    const double deadline = engine::Time::RealtimeSinceStartup() + FETCH_TIMEOUT_SECONDS;
    while (true) {
        // Looked up anew each time: the reader is a component and may be gone.
        if (Exist() && IGlobalService<IRemoteConfig>::Global()->IsDataFetched()) co_return;
        // Tested after the fetch check, so data that arrived during the last wait still counts and
        // no timeout is logged.
        if (engine::Time::RealtimeSinceStartup() > deadline) {
            Debugger::LogError("RemoteConfig data fetch timeout.");
            co_return;
        }
        co_await engine::WaitForSecondsRealtime{1.0f};
    }
}

}  // namespace Vexa
