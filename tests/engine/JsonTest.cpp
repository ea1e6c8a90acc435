/*
 * Checks that JSON problems come back as empty results, defaults and log entries instead of
 * exceptions. Text goes through ParseJson, or through LoadJson when it is an asset, and both
 * report failures in the log and in an optional error string. Parsed values are then read with
 * JsonGet, which needs a default, or JsonAs, which returns an optional. The asset tests point the
 * shared asset root at a temporary directory and put it back afterwards.
 */
#include "engine/Json.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/Resources.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

using engine::Json;
using engine::JsonAs;
using engine::JsonGet;
using engine::LogLevel;
using testsupport::LogCapture;

namespace {

TEST(JsonTest, MalformedTextIsLoggedAndYieldsNothing) {
    // The last case gives its length, 7, because a plain literal would stop at the embedded zero
    // byte and test an unclosed object instead.
    const std::vector<std::string> cases = {
        "",
        "   ",
        "{",
        "{\"a\": }",
        "[1, 2,]",
        "tru",
        "{\"a\": 1} trailing",
        "{'a': 1}",
        "\"\xff\xfe\"",           // not UTF-8
        std::string(20000, '['),  // deep and unclosed
        std::string("{\"a\":\0}", 7),
    };
    for (const auto& text : cases) {
        // Cut to 20 characters so that a failure does not print all 20000 brackets.
        SCOPED_TRACE(text.substr(0, 20));
        LogCapture log;
        std::string error;
        std::optional<Json> parsed;
        EXPECT_NO_THROW(parsed = engine::ParseJson(text, "level 12", &error));
        EXPECT_FALSE(parsed.has_value());
        EXPECT_NE(error.find("parse error"), std::string::npos) << error;
        EXPECT_TRUE(log.Has(LogLevel::Error, "JSON: cannot parse level 12: "));
    }
}

TEST(JsonTest, ValidTextParsesAndDumpsBack) {
    auto parsed = engine::ParseJson(R"({"b": [1, 2.5, "x", null, true], "a": {"n": -3}})");
    ASSERT_TRUE(parsed);
    // Keys come out sorted and without spaces, so a dump does not keep the order of the source
    // text.
    EXPECT_EQ(engine::DumpJson(*parsed), R"({"a":{"n":-3},"b":[1,2.5,"x",null,true]})");
    // Invalid UTF-8 in a value built in code is replaced rather than thrown.
    EXPECT_NO_THROW(engine::DumpJson(Json("bad \xff byte")));
}

struct Reads {
    int32_t i;
    float f;
    std::string s;
    bool b;
};
// The JSON library finds this by argument type, so it must stay in the same namespace as Reads. A
// missing key or wrong type throws here, and JsonAs turns that into an empty optional.
void from_json(const Json& j, Reads& r) {
    j.at("i").get_to(r.i);
    j.at("f").get_to(r.f);
    j.at("s").get_to(r.s);
    j.at("b").get_to(r.b);
}

TEST(JsonTest, TypedReadsFallBackToTheDefaultOnAnyMismatch) {
    const Json doc = Json::parse(R"({"int": 3, "frac": 2.5, "text": "x", "flag": true, "null": null,
        "huge": 1e300, "neg": -1, "wide": 4294967296, "list": [1], "obj": {"i": 1}})");

    // Matching types read through.
    EXPECT_EQ(JsonGet(doc, "int", 0), 3);
    EXPECT_EQ(JsonGet(doc, "frac", 0.0f), 2.5f);
    EXPECT_EQ(JsonGet(doc, "int", 0.0f), 3.0f);  // an integer is a fine float
    EXPECT_EQ(JsonGet(doc, "text", "d"), "x");
    EXPECT_EQ(JsonGet(doc, "flag", false), true);
    EXPECT_EQ(JsonGet(doc, "huge", 0.0), 1e300);
    EXPECT_EQ(JsonGet(doc, "wide", int64_t{0}), 4294967296);
    EXPECT_EQ(JsonGet(doc, "list", Json()), Json::array({1}));

    // Everything else is the default, never an exception.
    EXPECT_EQ(JsonGet(doc, "missing", 7), 7);
    EXPECT_EQ(JsonGet(doc, "frac", 7), 7);  // no silent truncation
    EXPECT_EQ(JsonGet(doc, "text", 7), 7);
    EXPECT_EQ(JsonGet(doc, "null", 7), 7);
    EXPECT_EQ(JsonGet(doc, "flag", 7), 7);         // bool is not a number
    EXPECT_EQ(JsonGet(doc, "int", false), false);  // nor a number a bool
    EXPECT_EQ(JsonGet(doc, "int", "d"), "d");
    // 4294967296 is 2^32: it fits the int64_t read above but not 32 bits. Likewise -1 must not
    // wrap round to a large unsigned value, nor 1e300 become an infinite float.
    EXPECT_EQ(JsonGet(doc, "wide", int32_t{7}), 7);  // does not fit
    EXPECT_EQ(JsonGet(doc, "neg", uint32_t{7}), 7u);
    EXPECT_EQ(JsonGet(doc, "huge", 7.0f), 7.0f);
    EXPECT_EQ(JsonGet(doc["list"], "int", 7), 7);  // not an object
    EXPECT_EQ(JsonGet(Json(), "int", 7), 7);

    // Records go through their from_json; a bad member makes the whole read a mismatch.
    EXPECT_FALSE(JsonAs<Reads>(doc["obj"]).has_value());
    auto good = JsonAs<Reads>(Json::parse(R"({"i": 1, "f": 0.5, "s": "a", "b": false})"));
    ASSERT_TRUE(good);
    EXPECT_EQ(good->s, "a");
}

class JsonAssetTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The root is shared by the whole process, so the old one is kept and restored for the
        // tests that follow.
        saved = engine::AssetRoot::Get();
        engine::AssetRoot::Set(assets.Str());
    }
    void TearDown() override { engine::AssetRoot::Set(saved); }
    testsupport::TempDir assets;
    std::string saved;
};

TEST_F(JsonAssetTest, LoadsByPathAndReportsMissingAndMalformedAssets) {
    // Files are written with their extension but loaded without it; LoadJson takes the bare path.
    assets.Write("data/good.json", R"({"coins": 200})");
    assets.Write("data/broken.json", R"({"coins": 2)");

    auto good = engine::LoadJson("data/good");
    ASSERT_TRUE(good);
    EXPECT_EQ(JsonGet(*good, "coins", 0), 200);

    LogCapture log;
    std::string error;
    EXPECT_FALSE(engine::LoadJson("data/nothing-here", &error));
    EXPECT_TRUE(log.Has(LogLevel::Error, "no asset at 'data/nothing-here'"));
    EXPECT_FALSE(error.empty());

    EXPECT_FALSE(engine::LoadJson("data/broken", &error));
    EXPECT_TRUE(log.Has(LogLevel::Error, "JSON: cannot parse 'data/broken': "));
    EXPECT_NE(error.find("line 1"), std::string::npos) << error;
}

}  // namespace
