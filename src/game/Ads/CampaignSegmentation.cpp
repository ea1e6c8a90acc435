/*
 * Turns one attribution answer into a saved audience, a user type of 0 or 1, and the hard-core and
 * coupon switches in the remote-config control. Apply can run several times in a run, so it
 * compares the saved audience before and after and reloads the monetization profile on a
 * difference alone.
 */
#include "game/Ads/CampaignSegmentation.h"

#include <algorithm>
#include <cctype>

#include "game/GameLog.h"
#include "game/Tracker/Tracker.h"
#include "game/nGame/nData/PersistentData.h"
#include "game/nGame/nRemoteConfig/RemoteConfigControl.h"

namespace Ads {

namespace {
using Analytics::USER_AUDIENCE_TYPE;
using nGame::nData::PersistentData;
using Control = nGame::nRemoteConfig::RemoteConfigControl;

// With no monetization profile the blended window never closes.
constexpr double NO_PROFILE_DAY_ACTIVE = 9999;

void SetAudience(USER_AUDIENCE_TYPE audience, int userType) {
    PersistentData::UserType().SetValue(userType);
    Control::SetAudience(audience);
}

// Apply calls this while the flag is 0; setting it to 1 keeps later answers in the run from
// sending the switch again.
void MarkHardCore() {
    Control::isHardCorePlayer = 1;
    Analytics::Tracker::SetUserProperties(
        {Analytics::USER_PROPERTIES_TYPE::audience_level, Analytics::Name(Analytics::AUDIENCE_LEVEL::level_hard)});
    Control::SendAudienceTrack(Analytics::Feature_AUDIENCE_TRACK::ACTION_NAME::_switch, 1);
}
}  // namespace

bool CampaignSegmentation::CampaignContains(const std::string& campaign, const std::string& part) {
    // An empty part needs its own test, since std::search finds an empty sequence at the start of
    // any text.
    if (campaign.empty() || part.empty()) return false;
    auto sameLetter = [](char a, char b) {
        // The cast matters because std::tolower is undefined for negative char values other than
        // EOF.
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    };
    return std::search(campaign.begin(), campaign.end(), part.begin(), part.end(), sameLetter) != campaign.end();
}

void CampaignSegmentation::Apply(const std::optional<platform::AttributionInfo>& info, bool& isCheckedAdjust) {
    const std::string before = PersistentData::StrUserType().Value().value_or("");
    if (!info) {
        GameLog::Log("Campaign Info NULL");
        // An audience that a delivered answer (or the profile choice after it) saved
        // stands: an answer missing in one check must not flip the player's profile.
        if (before.empty() || before == Analytics::Name(USER_AUDIENCE_TYPE::no_info))
            SetAudience(USER_AUDIENCE_TYPE::no_info, 0);
    } else {
        const std::string& campaign = info->campaign;
        GameLog::Log("Campaign: " + campaign);
        if ((CampaignContains(campaign, "MTG") || CampaignContains(campaign, "Minte")) &&
            Control::isHardCorePlayer == 0)
            MarkHardCore();
        // The first match wins, so a campaign named "Blended_IAP" is treated as blended and does
        // not reach the IAP branch.
        if (CampaignContains(campaign, "BLENDED") || CampaignContains(campaign, "HYBRID")) {
            const double limit =
                Control::listMonetDatas.empty() ? NO_PROFILE_DAY_ACTIVE : Control::listMonetDatas[0].day_active;
            const bool countryApplies = Control::IsApplyBlendedCountry();
            if (Control::IsInBlendedWindow(limit) && countryApplies)
                SetAudience(USER_AUDIENCE_TYPE::blended, 1);
            else
                SetAudience(USER_AUDIENCE_TYPE::blended_ads, 0);
            // Depends on the country and not on the window: a player past the limit becomes
            // blended_ads with type 0 but still gets this switch.
            if (countryApplies) Control::setX2Coupon = true;
        } else if (CampaignContains(campaign, "IAP")) {
            SetAudience(USER_AUDIENCE_TYPE::iap, 1);
            Control::setX2Coupon = true;
        } else {
            SetAudience(USER_AUDIENCE_TYPE::ads, 0);
        }
        isCheckedAdjust = true;
    }
    // Comes last so that the reload sees the new audience; a repeated answer giving the same
    // audience costs no reload.
    if (PersistentData::StrUserType().Value().value_or("") != before) Control::LoadMonetData();
}

}  // namespace Ads
