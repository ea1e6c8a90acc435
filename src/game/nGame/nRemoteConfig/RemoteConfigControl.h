#pragma once
// Every remotely tuned setting of the game, as a static value with a compiled
// default. At start it registers itself with the services SDK as its remote
// configuration reader, waits for the remote service to be usable, registers
// defaults for some keys, applies the values cached by the last successful
// fetch and fetches; once the fetched values are activated they are copied into
// the static fields one key at a time and cached again. A value that does not
// read keeps that key's current value (one log line) and the rest still apply.
//
// Features read the static fields directly; the SDK reads raw values by key.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/Tracker/AnalyticsRecords.h"
#include "game/nGame/nBoatRace/BoatRaceRemoteConfig.h"
#include "game/nGame/nCollection/CollectionRemoteConfig.h"
#include "game/nGame/nIceQuest/IceQuestRemoteConfig.h"
#include "game/nGame/nLuckyWheel/LuckyWheelRemoteConfig.h"
#include "game/nGame/nMissionControl/MissionControlRemoteConfig.h"
#include "game/nGame/nMissionPursuit/MissionPursuitRemoteConfig.h"
#include "game/nGame/nRemoteConfig/RemoteRecords.h"
#include "game/nGame/nShopSale/SaleCouponRemoteConfig.h"
#include "game/nGame/nTurboRace/TurboRaceRemoteConfig.h"
#include "lib/qvm/sSingleton.h"
#include "platform/RemoteConfigService.h"
#include "vexa/core/HookInterfaces.h"

namespace nGame::nRemoteConfig {

class RemoteConfigControl : public lib::qvm::sSingleton<RemoteConfigControl>, public Vexa::IRemoteConfig {
public:
    // Asset keys of the default texts (the level orders, the profiles, the revive prices).
    std::string jsonLevel = "data/remote/jsonLevel";
    std::string jsonHardLevel = "data/remote/jsonHardLevel";
    std::string jsonMonet = "data/remote/jsonMonet";
    std::string jsonRevive = "data/remote/jsonRevive";
    // Run at the end of every fetch completion.
    std::function<void()> OnFetchDone;
    // A fetch has succeeded and its values have been applied.
    bool isDataFetched = false;

    // Three ad unit ids of the game's ad account, joined by '|'.
    static constexpr const char* DEFAULT_ID_ADMOB_BIDDING =
        "screwpin/bidding/interstitial|screwpin/bidding/rewarded|screwpin/bidding/banner";

    // The settings, with their compiled defaults.
    static inline int interstitialAds_Interval = 20;
    static inline int minLevelShowForceAds = 8;
    static inline int levelShowAdsPlus = 3;
    static inline float taichi_Threshold = 0.01f;
    static inline std::string levelRateData = "3|8|15";
    static inline std::string id_Admob_Bidding = DEFAULT_ID_ADMOB_BIDDING;
    static inline int battle_pass = 0;
    static inline int screw_collector_active = 0;
    static inline int win_streak_active = 0;
    static inline int tournament_active = 18;
    static inline KRV::TurboRace::TurboRaceRemoteConfig turboRace;
    static inline KRV::IceQuest::IceQuestRemoteConfig iceQuest;
    static inline int endless_sale = 0;
    static inline KRV::ExtraEvent::LuckyWheel::LuckyWheelRemoteConfig luckyWheel;
    static inline KRV::BoatRaceRemoteConfig boatRace;
    static inline KRV::MissionControl::MissionControlRemoteConfig missioncontrol;
    static inline KRV::MissionPursuit::MissionPursuitRemoteConfig missionPursuit;
    static inline int bidFloor = 0;
    static inline KRV::Collection::CollectionRemoteConfig collection;
    static inline std::string cheatCode;
    static inline int ABTestingPrice = 0;
    static inline int segmentation_level_hard = 1;
    static inline int isHardCorePlayer = 0;
    static inline KRV::Sale::SaleCouponRemoteConfig saleCoupon;
    static inline int active_localization = 0;
    static inline std::string levelDataJson;
    static inline std::vector<LevelData> listLevelDatas;
    static inline std::string levelHardDataJson;
    static inline std::vector<LevelData> listLevelHardDatas;
    static inline std::string giftcodeJson;
    static inline std::vector<GiftcodeData> listGiftcodeDatas;
    static inline std::string monetAdsJson;
    static inline std::vector<MonetData> listMonetDatas;
    static inline std::string reviveDatasJson;
    static inline std::vector<ReviveRemote> reviveRemotes;
    static inline BlendedUserCountry blendedUserCountry;

    static inline std::vector<int> rateLevels;
    static inline std::vector<std::string> idsAdmobBidding;
    // The active profile and revive prices; the built-in ones until a profile is chosen.
    static inline MonetData monetData;
    static inline ReviveRemote reviveData;
    // Set by the campaign check.
    static inline bool setX2Coupon = false;

    // Keys whose values never reach a log.
    static bool IsSecretKey(const std::string& key) { return key == "cheat_code" || key == "giftcode"; }

    // The remote service this reader uses, installed by the program's start-up. Read before
    // that, it is a service with no server (platform::NullRemoteConfigService), reported once.
    static void SetService(std::shared_ptr<platform::IRemoteConfigService> service);
    static platform::IRemoteConfigService* Service();

    // The SDK's view.
    bool IsDataFetched() override { return isDataFetched; }
    std::string GetRemoteConfigData(const std::string& key, const std::string& defaultValue = {}) override;

    static bool IsHardCore() { return isHardCorePlayer == 1 && segmentation_level_hard == 1; }
    static const std::vector<LevelData>& ListLevelDatas() { return IsHardCore() ? listLevelHardDatas : listLevelDatas; }
    static bool IsX2Coupon();

    // Chooses the active monetization profile and revive prices.
    static void LoadMonetData();
    // The built-in profile and prices.
    static void InitMonetData();
    static bool IsApplyBlendedCountry();
    // Neither the first start nor the install lies more than `dayActive` days back.
    static bool IsInBlendedWindow(double dayActive);
    // Sets the "audience" user property and saves the same name as StrUserType.
    static void SetAudience(Analytics::USER_AUDIENCE_TYPE audience);
    // "audience_track" naming the hard (1) or the normal level order.
    static void SendAudienceTrack(Analytics::Feature_AUDIENCE_TRACK::ACTION_NAME action, int hardCore);
    // Waits (up to five times 2 s) for the catalogue holder, then rebuilds its catalogue.
    void LoadPriceSale();
    // Developer panel: switches every live event on, in memory only.
    static void ActiveAllEvent();

    // Diagnostics: every key and value the service holds (secrets redacted), and a raw read.
    void LogAllRemoteValues() const;
    std::string GetRawRemoteValue(const std::string& key) const;

    // Puts every static value back to its compiled default (a fresh run).
    static void ResetToCompiledDefaults();

protected:
    void Awake() override;
    void Start() override;

private:
    void Initialize();
    void Fetch();
    void OnFetchComplete(platform::TaskState state);
    void RefrectProperties();
    static void LoadCachedData();
    static void SaveCache();
    static void ParseRateLevels();
    static void ParseBiddingIds();
    static void ApplyLocalizationSwitch();
    engine::Routine WaitForCatalogue();
};

}  // namespace nGame::nRemoteConfig
