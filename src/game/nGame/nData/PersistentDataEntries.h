#pragma once
// The table of every saved value: X(type, entry name, store key, default).
// The store key is the entry's name except for TurboRaceStartTime and
// IceQuestPlayerWin, which keep the keys earlier versions wrote them under.
// `now` stands for the current UTC instant when Init runs, as time text;
// time texts are ISO-8601 UTC, and an empty or null text means never set.
// Kept as one table so the registry, its tests and its benchmark cannot drift.

// clang-format off
#define PERSISTENT_DATA_ENTRIES(X) \
    /* Sessions, days and activity */ \
    X(int, SessionCount, "SessionCount", 0) \
    X(int, DayActive, "DayActive", 1) \
    X(Text, FirstActiveTime, "FirstActiveTime", now) \
    X(Text, LastActiveTime, "LastActiveTime", now) \
    /* Coins and boosters */ \
    X(int, Coin, "Coin", 200) \
    X(int, CountBoosterDrill, "CountBoosterDrill", 0) \
    X(int, CountBoosterHammer, "CountBoosterHammer", 0) \
    X(int, CountBoosterExtraBox, "CountBoosterExtraBox", 0) \
    X(int, CountBoosterMagnet, "CountBoosterMagnet", 0) \
    /* Lives */ \
    X(int, Live, "Live", 5) \
    X(int, LiveMax, "LiveMax", 5) \
    X(int, LiveCounter, "LiveCounter", 0) \
    X(Text, LiveUnlimitedEnd, "LiveUnlimitedEnd", Text{""}) \
    /* Level progress */ \
    X(int, PlayingLevel, "PlayingLevel", 0) \
    X(int, TutorialLevel, "TutorialLevel", 0) \
    X(bool, CheckPlayLevel51to80, "CheckPlayLevel51to80", false) \
    X(bool, IsPass343Level, "IsPass343Level", false) \
    X(bool, CheckPass343Level, "CheckPass343Level", false) \
    X(int, LevelOver343, "LevelOver343", 0) \
    X(int, LevelFrom344, "LevelFrom344", 0) \
    X(int, SpecialLevelID, "SpecialLevelID", 1) \
    X(int, SpecialLevel, "SpecialLevel", 10) \
    X(int, SpecialLevelInterval, "SpecialLevelInterval", 5) \
    X(int, LastGameLose, "LastGameLose", -1) \
    /* Settings and profile */ \
    X(bool, Sound, "Sound", true) \
    X(bool, Music, "Music", true) \
    X(bool, Vibration, "Vibration", true) \
    X(Text, UserName, "UserName", Text{}) \
    X(int, UserType, "UserType", 0) \
    X(Text, StrUserType, "StrUserType", Text{""}) \
    X(bool, IsPurchaseIAP, "IsPurchaseIAP", false) \
    X(Text, GiftCodeUsed, "GiftCodeUsed", Text{""}) \
    /* Ads, free claims and daily caps */ \
    X(int, CountInterAds, "CountInterAds", 0) \
    X(int, CountRewardHeartDaily, "CountRewardHeartDaily", 0) \
    X(int, CountRewardWinDaily, "CountRewardWinDaily", 0) \
    X(int, CountRewardBoosterDaily, "CountRewardBoosterDaily", 0) \
    X(int, CountRewardCoinShopDaily, "CountRewardCoinShopDaily", 0) \
    X(int, CountRewardBoosterOfferDaily, "CountRewardBoosterOfferDaily", 0) \
    X(int, CountDailyReward, "CountDailyReward", 0) \
    X(int, CurrentBoosterOfferLevel, "CurrentBoosterOfferLevel", 0) \
    X(Text, NextFreeCoinTime, "NextFreeCoinTime", Text{""}) \
    X(Text, NextFreeDailyRewardTime, "NextFreeDailyRewardTime", Text{""}) \
    /* Sales */ \
    X(int, CurrentPiggyCoin, "CurrentPiggyCoin", 0) \
    X(Text, LastPiggyBankPurchaseTime, "LastPiggyBankPurchaseTime", Text{""}) \
    X(bool, IsSpecialOfferActive, "IsSpecialOfferActive", false) \
    X(Text, SpecialOfferEnd, "SpecialOfferEnd", now) \
    X(Text, EndlessSaleEnd, "EndlessSaleEnd", Text{}) \
    X(int, EndlessSaleProgress, "EndlessSaleProgress", 0) \
    X(Text, GiftCouponEnd, "GiftCouponEnd", Text{}) \
    X(Text, GiftCouponEventEnd, "GiftCouponEventEnd", Text{}) \
    X(int, GiftCouponMultiply, "GiftCouponMultiply", 1) \
    /* Win streak */ \
    X(int, WinStreak, "WinStreak", 0) \
    X(int, WinStreakMax, "WinStreakMax", 0) \
    X(int, WinStreakChestOpened, "WinStreakChestOpened", 0) \
    X(bool, ShowWinStreakToday, "ShowWinStreakToday", false) \
    X(Text, WinStreakEndDate, "WinStreakEndDate", Text{""}) \
    /* Battle pass */ \
    X(int, CurBattlePassUnlock, "CurBattlePassUnlock", 0) \
    X(int, CurBattlePassProgress, "CurBattlePassProgress", 0) \
    X(bool, IsPurchaseBattlePass, "IsPurchaseBattlePass", false) \
    X(Text, BattlePassEnd, "BattlePassEnd", now) \
    X(int, FlyBattlePassItem, "FlyBattlePassItem", 0) \
    X(IntPair, BattlePassLastOpenProgress, "BattlePassLastOpenProgress", IntPair(1, 0)) \
    /* Screw collection */ \
    X(bool, IsScrewCollectionActive, "IsScrewCollectionActive", false) \
    X(Text, ScrewCollectionEnd, "ScrewCollectionEnd", now) \
    X(int, CurScrewCollectionUnlock, "CurScrewCollectionUnlock", 0) \
    X(int, CurScrewCollectionProgress, "CurScrewCollectionProgress", 0) \
    X(int, ScrewCollected, "ScrewCollected", 0) \
    X(int, ScrewCollectedTotal, "ScrewCollectedTotal", 0) \
    /* Tournament */ \
    X(int, TournamentIdx, "TournamentIdx", 0) \
    X(Text, TournamentEndTime, "TournamentEndTime", Text{}) \
    X(bool, TournamentCollectedRank, "TournamentCollectedRank", true) \
    X(bool, TournamentCollectedFree, "TournamentCollectedFree", false) \
    X(int, TournamentPoint, "TournamentPoint", 0) \
    X(int, TournamentPointToAdd, "TournamentPointToAdd", 0) \
    X(int, TournamentStreak, "TournamentStreak", 0) \
    X(int, TournamentProgressMilestone, "TournamentProgressMilestone", 0) \
    X(TournamentBotList, TournamentBotsData, "TournamentBotsData", TournamentBotList{}) \
    /* Turbo race */ \
    X(int, TurboRaceIdx, "TurboRaceIdx", 2) \
    X(int, TurboRacePoint, "TurboRacePoint", 0) \
    X(int, TurboRacePointToAdd, "TurboRacePointToAdd", 0) \
    X(Text, TurboRaceStartTime, "TurboRaceEndTime", Text{}) \
    X(TurboRaceBotList, TurboRaceBotsData, "TurboRaceBotsData", TurboRaceBotList{}) \
    X(bool, TurboRaceCollectedRank, "TurboRaceCollectedRank", true) \
    X(bool, TurboRaceCollectedFree, "TurboRaceCollectedFree", false) \
    /* Ice quest */ \
    X(Text, IceQuestStartTime, "IceQuestStartTime", Text{}) \
    X(Text, IceQuestWaitTime, "IceQuestWaitTime", Text{}) \
    X(bool, IceQuestCollectedReward, "IceQuestCollectedReward", true) \
    X(int, IceQuestProgress, "IceQuestProgress", 0) \
    X(int, IceQuestPlayerWin, "IceQuestRemainBot", 100) \
    X(bool, IceQuestLose, "IceQuestLose", false) \
    X(int, IceQuestPlayerCurrent, "IceQuestPlayerCurrent", 100) \
    /* Lucky wheel */ \
    X(int, LuckyWheelProgress, "LuckyWheelProgress", 0) \
    X(int, LuckyWheelMilestone, "LuckyWheelMilestone", 0) \
    X(bool, LuckyWheelFirstIAP, "LuckyWheelFirstIAP", false) \
    /* Boat race */ \
    X(int, BoatRaceRaceId, "BoatRaceRaceId", 0) \
    X(Text, BoatRaceEndTime, "BoatRaceEndTime", Text{}) \
    X(int, BoatRacePlayerPoint, "BoatRacePlayerPoint", 0) \
    X(BoatRaceBotList, BoatRaceBots, "BoatRaceBots", BoatRaceBotList{}) \
    X(bool, BoatRaceIsViewEndEvent, "BoatRaceIsViewEndEvent", true) \
    X(bool, BoatRaceIsCompleteStage, "BoatRaceIsCompleteStage", true) \
    X(int, BoatRaceTrueBot, "BoatRaceTrueBot", 0) \
    /* Mission lists */ \
    X(Text, MissionControlData, "MissionControlData", Text{}) \
    X(Text, MissionControlEnd, "MissionControlEnd", Text{}) \
    X(Text, MissionControlCollected, "MissionControlCollected", Text{}) \
    X(Text, MissionPursuitData, "MissionPursuitData", Text{}) \
    X(Text, MissionPursuitEnd, "MissionPursuitEnd", Text{}) \
    X(Text, MissionPursuitCollected, "MissionPursuitCollected", Text{}) \
    /* Card collection */ \
    X(int, CollectionCompleted, "CollectionCompleted", 0) \
    X(int, CollectionPack4Count, "CollectionPack4Count", 0) \
    X(CardLogList, CollectionCardCollected, "CollectionCardCollected", CardLogList{}) \
    X(CardLogList, CollectionCardCollectedView, "CollectionCardCollectedView", CardLogList{}) \
    X(int, CollectionStarCollected, "CollectionStarCollected", 0) \
    X(OptionalSchedule, CollectionLastSchedule, "CollectionLastSchedule", OptionalSchedule{}) \
    X(IntList, CollectionSetCollected, "CollectionSetCollected", IntList{}) \
    X(RewardTypeList, CollectionPackOpen, "CollectionPackOpen", RewardTypeList{}) \
    X(bool, CollectionPlayedIntro, "CollectionPlayedIntro", false)
// clang-format on
