/*
 * Serves lookups from one process-wide map; a load replaces it whole, with no merging of old keys.
 */
#include "game/nLocalization/LocalizationTable.h"

namespace nLocalization {
namespace {
std::unordered_map<std::string, std::string>& Texts() {
    // Built on first use, so code running during static initialization can already call it.
    static std::unordered_map<std::string, std::string> t;
    return t;
}
}  // namespace

std::string LocalizationTable::GetText(const std::string& key) {
    auto it = Texts().find(key);
    return it == Texts().end() ? key : it->second;
}

void LocalizationTable::SetTexts(std::unordered_map<std::string, std::string> texts) {
    Texts() = std::move(texts);
}

void LocalizationTable::Clear() {
    Texts().clear();
}

}  // namespace nLocalization
