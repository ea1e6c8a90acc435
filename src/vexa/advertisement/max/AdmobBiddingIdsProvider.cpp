/*
 * Keeps a list of bidding ids taken from a remote value and answers whether an id is on it. Ids
 * and ContainsId both refresh the list before using it, so the stored copy only carries over while
 * no remote configuration is registered.
 */
#include "vexa/advertisement/max/AdmobBiddingIdsProvider.h"

#include <algorithm>
#include <cctype>

namespace Vexa::Advertisement::Max {

namespace {
bool EqualsIgnoreCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}
}  // namespace

std::optional<std::vector<std::string>> AdmobBiddingIdsProvider::Parse(const std::string& value) {
    std::string compact;
    for (char c : value)
        if (c != ' ') compact += c;
    if (compact.empty()) return std::nullopt;
    std::vector<std::string> ids;
    size_t start = 0;
    while (start <= compact.size()) {
        size_t bar = compact.find('|', start);
        if (bar == std::string::npos) bar = compact.size();
        // Empty pieces are skipped: "a||b" gives two ids. A value of only "|" gives an empty list,
        // not nullopt, so HasList is still true for it.
        if (bar > start) ids.push_back(compact.substr(start, bar - start));
        start = bar + 1;
    }
    return ids;
}

void AdmobBiddingIdsProvider::CheckAdmobBiddingIds() {
    auto* remote = IRemoteConfig::Global();
    if (!remote) return;  // keep the last list
    // An empty remote value replaces an earlier list with nullopt; only a null reader keeps it.
    _admobBiddingIds = Parse(remote->GetRemoteConfigData(KEY_ADMOB_BIDDING_IDS, ""));
}

std::vector<std::string> AdmobBiddingIdsProvider::Ids() {
    CheckAdmobBiddingIds();
    return _admobBiddingIds.value_or(std::vector<std::string>{});
}

bool AdmobBiddingIdsProvider::ContainsId(const std::string& id) {
    CheckAdmobBiddingIds();
    if (!_admobBiddingIds) return false;
    return std::any_of(_admobBiddingIds->begin(), _admobBiddingIds->end(),
                       [&](const std::string& listed) { return EqualsIgnoreCase(listed, id); });
}

}  // namespace Vexa::Advertisement::Max
