// Saved values are read straight from their text; entries must read exactly as
// they did when they were parsed into a JSON document first. Every tricky text
// here goes through both readers for every saved value type.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "game/etc/DateTimePrefs.h"
#include "game/nGame/nData/PersistentData.h"

namespace {
using namespace lib::qvm::PersistentDataObject;
using namespace nGame::nData;
using std::string_literals::operator""s;

// Malformed text and a value of the wrong type both come back as nullopt, so a comparison can't
// tell why a text was refused. Text that parses but doesn't fit T, such as "[1]" for an int, is
// turned down by FromJson.
template <typename T>
std::optional<T> ThroughDocument(const std::string& text) {
    // Without a parser callback and with exceptions off, malformed text yields a discarded value
    // instead of a throw. That must be checked before FromJson sees it.
    Json j = Json::parse(text, nullptr, false);
    T out{};
    if (j.is_discarded() || !PrefsCodec<T>::FromJson(j, out)) return std::nullopt;
    return out;
}

// Reads one value directly from the text, then insists that nothing is left over. Without the
// AtEnd check "7 x" would count as 7, because Read stops after the value it was asked for.
template <typename T>
std::optional<T> Streamed(const std::string& text) {
    PrefsJsonReader reader(text);
    T out{};
    // AtEnd is asked only after a successful Read. A failed Read may leave out half filled, which
    // does no harm because it is dropped here.
    if (!PrefsCodec<T>::Read(reader, out) || !reader.AtEnd()) return std::nullopt;
    return out;
}

// Compares two optionals, so it also passes when both readers refuse the text. It fails when one
// refuses and the other doesn't, or when their values differ.
template <typename T>
void ExpectSameReading(const std::string& text, const char* type) {
    EXPECT_EQ(Streamed<T>(text), ThroughDocument<T>(text)) << type << " from: " << text;
}

// The whole mark is three bytes. The tests also use its first two bytes alone, and the whole mark
// after a space, as texts that must be refused.
const std::string BOM = "\xEF\xBB\xBF";

// clang-format off
const std::vector<std::string>& TrickyTexts() {
    // Built once, on the first call. Literals holding a NUL byte need the s suffix: "7\0"s has two
    // characters, while the plain literal would be cut to "7". The last two entries differ by a
    // single closing bracket, so one nest is balanced and the other is not.
    static const std::vector<std::string> texts = {
        // white space, byte order mark, trailing garbage, NUL bytes
        " 7 ", "\t\r\n7\n", "\f7", "\v7", BOM + "7", BOM.substr(0, 2) + "7", " " + BOM + "7", "7 x", "7,", "7\0"s,
        "7 \0x"s, "\0"s, "[1\0]"s, "\"a\0\""s, "[1]]", "{}}", "\"a\"\"b\"", "null null", "", " ",
        // numbers
        "0", "-0", "-0.0", "007", "01", "+1", "1.", ".5", "1.5", "-1.5", "1e2", "1E+2", "-1e-2", "2147483647",
        "2147483648", "-2147483648", "-2147483649", "3000000000", "9223372036854775807", "9223372036854775808",
        "18446744073709551615", "18446744073709551616", "-9223372036854775808", "-9223372036854775809",
        "999999999999999999", "1e400", "-1e400", "1e-400", "1" + std::string(400, '0'), "1e", "1e+", "-", "--1",
        "0x10", "NaN", "Infinity",
        // literals
        "true", "false", "null", "nul", "truex", "True",
        // strings: escapes, unicode, control characters, broken UTF-8
        "\"\"", R"("a\"b\\c\/d\b\f\n\r\t")", R"("\u0041\u00e9\u20AC")", "\"\xC3\xA9\"", R"("\ud83d\ude00")",
        R"("\ud83d")", R"("\ude00")", R"("\ud83dx")", R"("\ud83d\u0041")", R"("\x")", R"("\u12")", R"("\u00G0")",
        "\"a\tb\"", "\"a\nb\"", R"("\u0000")", "\"\xC0\xAF\"", "\"\xED\xA0\x80\"", "\"\xF4\x90\x80\x80\"",
        "\"\xF0\x9F\x98\x80\"", "\"\xE2\x82\"", "\"\xFF\"", "\"abc", "\"2025-03-12T10:00:00Z\"", "\"2025-03-12\"",
        // arrays of scalars
        "[]", "[ ]", "[1,2]", "[1,]", "[,1]", "[1 2]", "[1,2", "[[1]]", "[null]", "[1,null]", "[9,12]", "[-1]",
        "[2147483648]", "[18446744073709551615]", "[1.0]", "[true]", "[\"1\"]",
        // pairs
        "{}", R"({"Key":4,"Value":37})", R"({"Value":37})", R"({"Key":4,"Key":5})", R"({"Key":1.5,"Key":2})",
        R"({"Key":2,"Key":1.5})", R"({"Key":true})", R"({"Key":null})", R"({"Key":4,})", R"({"Key" 4})", "{Key:4}",
        R"({"K\u0065y":4})", R"({"Key":4,"extra":{"deep":[1,{"x":null}],"e":[]}})", R"({"extra":1e400})",
        R"({"extra":"\ud800"})", R"({"Key":4}{})", R"({"Key":4,"Value":3000000000})",
        // records
        R"([{"name":"Ann","maxPoint":40}])", R"([{"maxPoint":40,"name":"Ann"}])", R"([{"name":"Ann"}])",
        R"([{"name":null,"maxPoint":1}])", R"([{"name":"A","maxPoint":null}])", R"([{"name":"A","maxPoint":1.9}])",
        R"([{"name":"A","maxPoint":-1.9}])", R"([{"name":"A","maxPoint":true}])",
        R"([{"name":"A","maxPoint":3000000000}])", R"([{"name":"A","maxPoint":-9223372036854775809}])",
        R"([{"name":"A","maxPoint":1e300}])", R"([{"name":"A","maxPoint":"7"}])", R"([{"name":"A","name":"B"}])",
        R"([{"name":5,"name":"B"}])", R"([{"name":"B","name":5}])", R"([{"name":"A","maxPoint":[1]}])",
        R"([{"n\u0061me":"Esc","maxPoint":2}])", R"([{"name":"A","other":[{"name":5}]}])", R"([{"name":"A"},null])",
        R"([ {"name":"A"} , {"name":"B"} ])", R"([{"name":"C","updateTime":120,"maxPoint":9}])",
        R"([{"name":"S","point":true,"nextAddPoint":1}])", R"([{"name":"S","point":1,"nextAddPoint":true}])",
        R"([{"name":"S","nextAddPoint":9223372036854775808}])", R"([{"nextAddPoint":1e19}])",
        R"([{"nextAddPoint":-9.3e18}])", R"([{"setIdx":2,"cardIdx":5,"pooling":1}])",
        R"([{"pooling":1,"setIdx":2,"cardIdx":5,"setIdx":3}])", R"({"id":3,"start":1741737600,"end":1742342400})",
        R"({"id":true,"start":1,"end":2})", R"({"start":true})", R"({"end":-1e300})", R"({"id":2147483648.5})",
        // deep nesting inside a member nobody reads
        R"({"x":)" + std::string(5000, '[') + std::string(5000, ']') + "}",
        R"({"x":)" + std::string(5000, '[') + std::string(4999, ']') + "}",
    };
    return texts;
}
// clang-format on

TEST(PrefsDecodeTest, EveryTrickyTextReadsAsItDidThroughADocument) {
    // Each text goes to all twelve types, so a text written for one type serves as wrong-typed
    // input for the others.
    for (const auto& text : TrickyTexts()) {
        ExpectSameReading<int>(text, "int");
        ExpectSameReading<bool>(text, "bool");
        ExpectSameReading<Text>(text, "text");
        ExpectSameReading<etc::DateTime>(text, "DateTime");
        ExpectSameReading<IntPair>(text, "pair");
        ExpectSameReading<IntList>(text, "List<int>");
        ExpectSameReading<RewardTypeList>(text, "List<TypeReward>");
        ExpectSameReading<TournamentBotList>(text, "tournament bots");
        ExpectSameReading<TurboRaceBotList>(text, "turbo race bots");
        ExpectSameReading<BoatRaceBotList>(text, "boat race bots");
        ExpectSameReading<CardLogList>(text, "cards");
        ExpectSameReading<OptionalSchedule>(text, "schedule");
    }
}

// Agreement alone would pass if both readers went wrong together: pin the
// readings that matter.
TEST(PrefsDecodeTest, StrictScalarsAndTextsReadAsSaved) {
    // An empty value means the text must be refused. In the rows below, {} is therefore "no
    // reading" and not the number 0.
    struct Case {
        std::string text;
        std::optional<int> value;
    };
    // Being a whole number is not enough: 1e2 is refused for its exponent. A byte order mark
    // counts only as the very first bytes. A NUL byte ends the text, so the x behind it is no
    // trailing garbage, unlike the x in "7 x".
    std::vector<Case> ints = {
        {" 7 ", 7},
        {BOM + "7", 7},
        {"-0", 0},
        {"2147483647", INT_MAX},
        {"-2147483648", INT_MIN},
        {"2147483648", {}},
        {"1.5", {}},
        {"1e2", {}},
        {"true", {}},
        {"\"7\"", {}},
        {"1e400", {}},
        {"7 x", {}},
        {"01", {}},
        {BOM.substr(0, 2) + "7", {}},
        {" " + BOM + "7", {}},
        {"7\0x"s, 7},
    };
    for (const auto& c : ints)
        EXPECT_EQ(Streamed<int>(c.text), c.value) << c.text;

    // The two escapes form one surrogate pair: 0x10000 + (0x3D << 10) + 0x200 = U+1F600, four
    // bytes in UTF-8.
    EXPECT_EQ(Streamed<Text>(R"("\ud83d\ude00 \u00e9\/")"), Text{"\xF0\x9F\x98\x80 \xC3\xA9/"});
    // An escaped NUL is content: the result has one character and is not empty.
    EXPECT_EQ(Streamed<Text>(R"("\u0000")"), Text{"\0"s});
    // The expected side is wrapped by hand to make it an optional that holds an empty text, which
    // differs from nullopt.
    EXPECT_EQ(Streamed<Text>("null"), std::optional<Text>(Text{})) << "a null text is read, not unreadable";
    EXPECT_FALSE(Streamed<Text>(R"("\ud83d")")) << "a lone surrogate";
    EXPECT_FALSE(Streamed<Text>("\"\xED\xA0\x80\"")) << "an encoded surrogate";
    EXPECT_FALSE(Streamed<Text>("\"a\nb\"")) << "a raw line break";
    EXPECT_EQ(Streamed<IntList>("null"), IntList{}) << "a null list reads as empty";
    // The number is 2^64 - 1, whose low 32 bits are all ones and would read as -1 in an int.
    EXPECT_FALSE(Streamed<RewardTypeList>("[18446744073709551615]")) << "not wrapped round to -1";
}

TEST(PrefsDecodeTest, RecordMembersReadAsTheyAlwaysHave) {
    using KRV::Tournament::TournamentBotData;
    auto bots = [](const std::string& text) { return Streamed<TournamentBotList>(text); };
    // The extra parentheses keep the preprocessor from splitting the braced list at its comma.
    EXPECT_EQ(bots(R"([{"maxPoint":40,"name":"Ann"}])"), (TournamentBotList{{"Ann", 40}})) << "in any order";
    EXPECT_EQ(bots(R"([{"name":"Ann"}])"), (TournamentBotList{{"Ann", 0}})) << "missing members keep their default";
    // A wrong-typed member is forgiven if a later one of the same name reads. In the opposite
    // order, next line, the bad one comes last and the record fails.
    EXPECT_EQ(bots(R"([{"name":5,"name":"B"}])"), (TournamentBotList{{"B", 0}})) << "the later of two wins";
    EXPECT_FALSE(bots(R"([{"name":"B","name":5}])"));
    EXPECT_EQ(bots(R"([{"n\u0061me":"Esc","x":{"name":5}}])"), (TournamentBotList{{"Esc", 0}}));
    EXPECT_EQ(bots(R"([{"name":"A","maxPoint":-1.9}])"), (TournamentBotList{{"A", -1}})) << "truncated";
    EXPECT_EQ(bots(R"([{"name":"A","maxPoint":true}])"), (TournamentBotList{{"A", 1}}));
    // C++ leaves casting an out-of-range double to int undefined, so this pins one definite
    // result.
    EXPECT_EQ(bots(R"([{"name":"A","maxPoint":1e300}])"), (TournamentBotList{{"A", INT_MIN}})) << "the smallest int";
    EXPECT_FALSE(bots(R"([{"name":"A","maxPoint":"7"}])"));
    EXPECT_FALSE(bots(R"([{"name":"A","maxPoint":null}])"));
    EXPECT_FALSE(bots(R"([{"name":"A","skipped":1e400}])")) << "an overflowing number anywhere is malformed";

    // Contrast with maxPoint above, where true reads as 1.
    EXPECT_FALSE(Streamed<BoatRaceBotList>(R"([{"name":"S","point":1,"nextAddPoint":true}])"))
        << "a 64-bit member takes no bool";
    // Only start is given, so the other two fields stay 0, and the out-of-range value becomes the
    // smallest 64-bit number.
    EXPECT_EQ(Streamed<OptionalSchedule>(R"({"start":-1e300})"),
              OptionalSchedule(KRV::Collection::CollectionSchedule{0, INT64_MIN, 0}));
    // Key 1.5 alone would be refused, but the later Key 2 replaces it.
    EXPECT_EQ(Streamed<IntPair>(R"({"Key":1.5,"Value":3,"Key":2})"), IntPair(2, 3));
    EXPECT_FALSE(Streamed<IntPair>(R"({"Key":true})")) << "the pair's ints are strict";
}

}  // namespace
