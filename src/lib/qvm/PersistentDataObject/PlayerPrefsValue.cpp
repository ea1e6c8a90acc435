/*
 * Holds the process-wide handler for preference warnings, which starts out writing to the engine
 * log.
 */
#include "lib/qvm/PersistentDataObject/PlayerPrefsValue.h"

#include "engine/Log.h"

namespace lib::qvm::PersistentDataObject {
namespace {
void ConsoleWarning(const std::string& message) {
    engine::Log::Warning("{}", message);
}
PrefsWarningHandler gHandler = &ConsoleWarning;
}  // namespace

void SetPrefsWarningHandler(PrefsWarningHandler handler) {
    // Null restores the console handler, so PrefsWarning can call gHandler unchecked.
    gHandler = handler ? handler : &ConsoleWarning;
}

void PrefsWarning(const std::string& message) {
    gHandler(message);
}

}  // namespace lib::qvm::PersistentDataObject
