/*
 * Matches game progress, closed interstitials and granted products against fixed milestones and
 * sends a token for each match. The trigger methods pick a milestone name, Token turns it into the
 * configured token, and LogAdjustEvent delivers it. DeclareSettings has to run before those
 * lookups, and Install connects the ad callback that drives the interstitial count.
 */
#include "game/Tracker/AdjustEventTracking.h"

#include <utility>

#include "engine/Log.h"
#include "game/Ads/AdsManager.h"
#include "game/nGame/nData/PersistentData.h"
#include "platform/Attribution.h"
#include "platform/Settings.h"

namespace Analytics {

namespace {
using Pack = AdjustEventTracking::AdjustIAPPackTracking;

// Name, placeholder default.
constexpr std::pair<const char*, const char*> TOKENS[] = {
    {"level_win_15", "unset1"},
    {"level_win_30", "unset2"},
    {"fs_level_finish_39", "unset3"},
    {"level_win_60", "unset4"},
    {"level_win_120", "unset5"},
    {"level_win_200", "unset6"},
    {"fs_force_ad_24", "unset7"},
    {"fs_force_ad_30", "unset8"},
    {"purchase_coin_pack_1", "unset9"},
    {"purchase_coin_pack_2", "unseta"},
    {"purchase_lose_offer_1", "unsetb"},
    {"purchase_piggy_bank", "unsetc"},
    {"purchase_remove_ads_bundle", "unsetd"},
};

// The names must also stand in TOKENS, since that table is what gets declared as settings; a new
// milestone needs a row in both.
constexpr std::pair<int, const char*> LEVEL_TOKENS[] = {
    {15, "level_win_15"}, {30, "level_win_30"},   {39, "fs_level_finish_39"},
    {60, "level_win_60"}, {120, "level_win_120"}, {200, "level_win_200"},
};

// The left side is a fragment looked for anywhere in a product id, so a store prefix in front of
// it does not matter.
constexpr std::pair<const char*, Pack> PACKS[] = {
    {"coin_pack_1", Pack::purchase_coin_pack_1},
    {"coin_pack_2", Pack::purchase_coin_pack_2},
    {"lose_offer_1", Pack::purchase_lose_offer_1},
    {"piggy_bank", Pack::purchase_piggy_bank},
    {"remove_ads_bundle", Pack::purchase_remove_ads_bundle},
};
}  // namespace

// The text doubles as the token's name, so it must equal the TOKENS entry letter for letter. A
// value outside the enum gives an empty name.
const char* ToString(AdjustEventTracking::AdjustIAPPackTracking track) {
    switch (track) {
        case Pack::purchase_coin_pack_1:
            return "purchase_coin_pack_1";
        case Pack::purchase_coin_pack_2:
            return "purchase_coin_pack_2";
        case Pack::purchase_lose_offer_1:
            return "purchase_lose_offer_1";
        case Pack::purchase_piggy_bank:
            return "purchase_piggy_bank";
        case Pack::purchase_remove_ads_bundle:
            return "purchase_remove_ads_bundle";
    }
    return "";
}

void AdjustEventTracking::DeclareSettings() {
    for (const auto& [name, placeholder] : TOKENS)
        platform::Settings::Declare(std::string(SETTING_PREFIX) + name, placeholder);
}

void AdjustEventTracking::Install() {
    Ads::AdsManager::onForceAdsSuccess = [] { OnForceAdsSuccess(); };
}

std::string AdjustEventTracking::Token(const std::string& name) {
    return platform::Settings::GetString(SETTING_PREFIX + name);
}

void AdjustEventTracking::LogAdjustEvent(const std::string& token) {
    // Without an attribution service the event is dropped, not queued.
    if (auto* service = platform::Attribution::Get()) service->TrackEvent(platform::AttributionEvent::Token(token));
}

void AdjustEventTracking::OnWinLevel(int level) {
    // The match is exact: winning level 30 sends level_win_30 alone, and level 31 sends nothing.
    for (const auto& [milestone, name] : LEVEL_TOKENS)
        if (level == milestone) LogAdjustEvent(Token(name));
}

void AdjustEventTracking::OnForceAdsSuccess() {
    engine::Log::Info("OnForceAdsSuccess");
    // Held by reference so that SetValue updates the shared counter, not a local copy.
    auto& count = nGame::nData::PersistentData::CountInterAds();
    const int now = count.Value() + 1;
    count.SetValue(now);
    // Compared with the new total: a stored 23 becomes 24 and sends this token, while the next ad
    // makes 25 and sends none.
    if (now == 24) LogAdjustEvent(Token("fs_force_ad_24"));
    if (now == 30) LogAdjustEvent(Token("fs_force_ad_30"));
}

void AdjustEventTracking::TrackingSpecialIAP(AdjustIAPPackTracking track) {
    LogAdjustEvent(Token(ToString(track)));
}

void AdjustEventTracking::OnPackGranted(const std::string& productId) {
    for (const auto& [substring, pack] : PACKS)
        if (productId.find(substring) != std::string::npos) TrackingSpecialIAP(pack);
}

}  // namespace Analytics
