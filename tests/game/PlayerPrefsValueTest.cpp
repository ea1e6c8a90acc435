/*
 * Tests typed values kept as text in the engine's PlayerPrefs store under a string key. Each test
 * writes either through a PlayerPrefsValue or straight into the store, then compares the raw text,
 * the value read back and the crash reports the fixture collects. Reads go to the store each time,
 * so two objects on one key see the same data and raw writes show up at once. Text that does not
 * fit the type gives the default plus a warning, while a missing key gives the default silently.
 */
#include <gtest/gtest.h>

#include "GameFixture.h"
#include "game/etc/DateTimePrefs.h"
#include "game/etc/UtilityExtension.h"

namespace {
using gametest::At;
using lib::qvm::PersistentDataObject::PlayerPrefsValue;
using namespace nGame::nData;

class PlayerPrefsValueTest : public gametest::GameFixture {
protected:
    // Checks the raw text first, then reads through the same object, then through a fresh one that
    // can only know the value from the store. Pass a default that differs from the value, or a
    // read that fell back to the default would pass unnoticed.
    template <typename T>
    void ExpectRoundTrip(const std::string& key, T def, T value, const std::string& stored) {
        SCOPED_TRACE(key);
        PlayerPrefsValue<T> v(key, def);
        v.SetValue(value);
        EXPECT_EQ(engine::PlayerPrefs::GetString(key), stored);
        EXPECT_EQ(v.Value(), value);
        EXPECT_EQ(PlayerPrefsValue<T>(key, def).Value(), value) << "a second value on the same key reads it too";
    }
    std::string Warning(const std::string& key, const std::string& type) {
        return "Failed to deserialize PlayerPrefs key '" + key + "' to type '" + type + "'. Using default value.";
    }
};

TEST_F(PlayerPrefsValueTest, EveryValueTypeRoundTripsInItsStoredForm) {
    ExpectRoundTrip<int>("int", 0, 200, "200");
    ExpectRoundTrip<int>("negative", 0, -7, "-7");
    ExpectRoundTrip<bool>("bool", false, true, "true");
    ExpectRoundTrip<Text>("quoted", Text{""}, Text{"say \"hi\"\nbye"}, R"("say \"hi\"\nbye")");
    // Text can be null as well as empty, and the two must stay apart: null is stored as the bare
    // word null, an empty string as a pair of quotes.
    ExpectRoundTrip<Text>("nulltext", Text{"x"}, Text{}, "null");
    ExpectRoundTrip<Text>("empty", Text{}, Text{""}, R"("")");
    ExpectRoundTrip<etc::DateTime>("date", etc::DateTime{}, At("2025-03-12T10:00:00.25Z"),
                                   R"("2025-03-12T10:00:00.25Z")");
    ExpectRoundTrip<IntPair>("pair", IntPair(1, 0), IntPair(4, 37), R"({"Key":4,"Value":37})");
    ExpectRoundTrip<IntList>("ints", IntList{}, IntList{3, 1, 2}, "[3,1,2]");
    // Enum lists are stored as numbers, so the numeric values of TypeReward are part of the save
    // format: renumbering card_pack_1 from 9 would change what existing entries mean.
    ExpectRoundTrip<RewardTypeList>(
        "packs", RewardTypeList{},
        RewardTypeList{nGame::nConfig::TypeReward::card_pack_1, nGame::nConfig::TypeReward::card_pack_4}, "[9,12]");
    ExpectRoundTrip<TournamentBotList>("tbots", TournamentBotList{}, TournamentBotList{{"Ann", 40}, {"Bo", 7}},
                                       R"([{"name":"Ann","maxPoint":40},{"name":"Bo","maxPoint":7}])");
    ExpectRoundTrip<TurboRaceBotList>("rbots", TurboRaceBotList{}, TurboRaceBotList{{"Cy", 120, 9}},
                                      R"([{"name":"Cy","updateTime":120,"maxPoint":9}])");
    ExpectRoundTrip<BoatRaceBotList>("boats", BoatRaceBotList{},
                                     BoatRaceBotList{std::vector<KRV::BoatRaceBot>{{"Di", 3, 1741773600}}},
                                     R"([{"name":"Di","point":3,"nextAddPoint":1741773600}])");
    // The default here is a list that is present but empty, so reading back a null list shows that
    // null itself was stored and recognised.
    ExpectRoundTrip<BoatRaceBotList>("noboats", BoatRaceBotList{std::vector<KRV::BoatRaceBot>{}}, BoatRaceBotList{},
                                     "null");
    ExpectRoundTrip<CardLogList>("cards", CardLogList{}, CardLogList{{2, 5, 1}},
                                 R"([{"setIdx":2,"cardIdx":5,"pooling":1}])");
    ExpectRoundTrip<OptionalSchedule>("schedule", OptionalSchedule{}, OptionalSchedule{{3, 1741737600, 1742342400}},
                                      R"({"id":3,"start":1741737600,"end":1742342400})");
}

// The key checks come after the reads on purpose: a read that saved its default would have created
// the entry by then.
TEST_F(PlayerPrefsValueTest, MissingEntriesGiveTheDefaultSilentlyAndNothingIsWritten) {
    PlayerPrefsValue<int> coin("FreshCoin", 200);
    PlayerPrefsValue<Text> name("FreshName", Text{});
    PlayerPrefsValue<IntList> list("FreshList", IntList{});
    EXPECT_EQ(coin.Value(), 200);
    EXPECT_EQ(name.Value(), std::nullopt);
    EXPECT_TRUE(list.Value().empty());
    EXPECT_FALSE(coin.HasKey());
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("FreshName"));
    EXPECT_TRUE(crashes->Reports().empty());
}

TEST_F(PlayerPrefsValueTest, UnreadableEntriesGiveTheDefaultWithOneWarningPerRead) {
    struct Case {
        std::string stored;
        // Runs later, once the case's text is in the store. The lambdas capture the values below
        // by reference, so those must outlive the case list.
        std::function<bool()> readsDefault;
        std::string type;
    };
    // All seven values share this key, so one raw write puts the same text before whichever type
    // the case reads. The others are not read in that case and add no warnings.
    const std::string key = "Bad";
    PlayerPrefsValue<int> i(key, 5);
    PlayerPrefsValue<bool> b(key, true);
    PlayerPrefsValue<Text> t(key, Text{"dflt"});
    PlayerPrefsValue<IntList> l(key, IntList{9});
    PlayerPrefsValue<TournamentBotList> bots(key, TournamentBotList{});
    PlayerPrefsValue<IntPair> pair(key, IntPair(1, 0));
    PlayerPrefsValue<OptionalSchedule> sched(key, OptionalSchedule{});
    // Near misses count as unreadable: 1.5 is not cut to 1, 3000000000 exceeds the int maximum of
    // 2147483647, and a quoted 7 is not a number. An empty entry also warns, unlike a missing one.
    // Where a lenient parse would equal the default, as with "1" for bool or [1,0] for the pair,
    // only the warning count tells the two apart.
    std::vector<Case> cases = {
        {"abc", [&] { return i.Value() == 5; }, "int"},
        {"1.5", [&] { return i.Value() == 5; }, "int"},
        {"true", [&] { return i.Value() == 5; }, "int"},
        {"3000000000", [&] { return i.Value() == 5; }, "int"},
        {"\"7\"", [&] { return i.Value() == 5; }, "int"},
        {"1", [&] { return b.Value() == true; }, "bool"},
        {"42", [&] { return t.Value() == Text{"dflt"}; }, "string"},
        {"{\"a\":1}", [&] { return l.Value() == IntList{9}; }, "List<int>"},
        {"[1,\"x\"]", [&] { return l.Value() == IntList{9}; }, "List<int>"},
        {R"([{"name":5,"maxPoint":1}])", [&] { return bots.Value().empty(); }, "List<TournamentBotData>"},
        {"[1,0]", [&] { return pair.Value() == IntPair(1, 0); }, "KeyValuePair<int, int>"},
        {"[]", [&] { return !sched.Value().has_value(); }, "CollectionSchedule"},
        {"", [&] { return i.Value() == 5; }, "int"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        crashes->Clear();
        engine::PlayerPrefs::SetString(key, c.stored);
        EXPECT_TRUE(c.readsDefault());
        // The second read must warn again, which shows that neither the failure nor the default is
        // remembered between reads.
        EXPECT_TRUE(c.readsDefault());
        ASSERT_EQ(crashes->Reports().size(), 2u) << "one warning per read";
        EXPECT_EQ(crashes->Reports()[0], Warning(key, c.type));
        EXPECT_EQ(engine::PlayerPrefs::GetString(key), c.stored) << "a read never writes";
    }
}

TEST_F(PlayerPrefsValueTest, AnEntryOfAnotherStoreTypeIsUnreadable) {
    // Stored through the engine's integer setter, not as text, so the 3 is not picked up even
    // though the type asked for is int.
    engine::PlayerPrefs::SetInt("Typed", 3);
    EXPECT_EQ(PlayerPrefsValue<int>("Typed", 8).Value(), 8);
    EXPECT_EQ(crashes->Reports().size(), 1u);
}

TEST_F(PlayerPrefsValueTest, WritingOverABadEntryMendsIt) {
    PlayerPrefsValue<int> v("Mend", 0);
    engine::PlayerPrefs::SetString("Mend", "abc");
    EXPECT_EQ(v.Value(), 0);
    v.SetValue(7);
    // Drops the warning left by the read of "abc", so the check below covers only the read after
    // the write.
    crashes->Clear();
    EXPECT_EQ(v.Value(), 7);
    EXPECT_TRUE(crashes->Reports().empty());
}

TEST_F(PlayerPrefsValueTest, EveryWriteRunsTheCallbackAfterStoringAndDeleteDoesNot) {
    PlayerPrefsValue<int> v("Cb", 0);
    std::vector<int> seen;
    // The callback gets no argument and reads the value itself, so seen records what the store
    // held at that moment. Called before storing, it would record 0 and then 3 instead of 3 and 3.
    int id = v.onValueChange.Add([&] { seen.push_back(v.Value()); });
    v.SetValue(3);
    v.SetValue(3);
    EXPECT_EQ(seen, (std::vector<int>{3, 3})) << "runs on equal values too, and sees the stored value";
    v.Delete();
    EXPECT_EQ(seen.size(), 2u);
    EXPECT_FALSE(v.HasKey());
    EXPECT_EQ(v.Value(), 0);
    v.onValueChange.Remove(id);
    v.SetValue(4);
    EXPECT_EQ(seen.size(), 2u);
}

TEST_F(PlayerPrefsValueTest, ListsReadAsFreshCopiesAndAddAppendsThroughTheStore) {
    PlayerPrefsValue<IntList> v("Sets", IntList{});
    IntList copy = v.Value();
    copy.push_back(1);
    EXPECT_TRUE(v.Value().empty()) << "changing a read copy changes nothing";
    // The result is [4] and not [1,4], because the 1 went only into the local copy above.
    etc::UtilityExtension::Add(v, 4);
    EXPECT_EQ(engine::PlayerPrefs::GetString("Sets"), "[4]");
    engine::PlayerPrefs::SetString("Sets", "null");
    EXPECT_TRUE(v.Value().empty()) << "a null list reads as empty";
}

TEST_F(PlayerPrefsValueTest, SuffixFamilyComposesItsKeys) {
    // The family joins base key and suffix with an underscore, so "Get" and "3" become Get_3. Each
    // suffix is an entry of its own: writing "3" leaves "4" at the default.
    lib::qvm::PersistentDataObject::PlayerPrefsValueAdditionSuffixes<int> fam("Get", 0);
    fam.SetValue("3", 11);
    EXPECT_EQ(engine::PlayerPrefs::GetString("Get_3"), "11");
    EXPECT_EQ(fam.GetValue("3"), 11);
    EXPECT_EQ(fam.GetValue("4"), 0);
}

}  // namespace
