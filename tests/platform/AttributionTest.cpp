/*
 * Checks that the file sink for attribution adds one JSON line per call, keeps appending when the
 * file is opened again, and leaves the app token out. The test writes with two sinks in turn,
 * parses the lines, then searches the raw text.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/Attribution.h"
#include "support/TempDir.h"

namespace {

std::vector<nlohmann::json> ReadLines(const std::string& path) {
    std::vector<nlohmann::json> out;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);)
        out.push_back(nlohmann::json::parse(line));
    return out;
}

TEST(FileAttribution, WritesOneLinePerRecordAndNeverTheAppToken) {
    testsupport::TempDir dir;
    const std::string path = dir / platform::Attribution::FILE_NAME;
    {
        platform::FileAttribution sink(path);
        ASSERT_TRUE(sink.IsOpen());
        sink.Start("app-token-xyz", platform::AttributionEnvironment::Sandbox, platform::AttributionLogLevel::Error);
        sink.TrackEvent(platform::AttributionEvent::Token("abc123"));
        sink.TrackAdRevenue({"applovin_max_sdk", 0.002, "USD", "AdMob", "unit", "Win"});
    }
    {
        platform::FileAttribution again(path);  // appends
        again.TrackEvent(platform::AttributionEvent::Token("def456"));
    }
    const auto lines = ReadLines(path);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0]["kind"], "start");
    EXPECT_EQ(lines[0]["environment"], "sandbox");
    // The start line notes that a token was given, not its value.
    EXPECT_EQ(lines[0]["app_token_set"], true);
    EXPECT_EQ(lines[1]["token"], "abc123");
    // An event made from a token alone has no revenue key at all, not a zero.
    EXPECT_FALSE(lines[1].contains("revenue"));
    EXPECT_EQ(lines[2]["kind"], "ad_revenue");
    EXPECT_EQ(lines[2]["network"], "AdMob");
    EXPECT_EQ(lines[2]["revenue"], 0.002);
    EXPECT_EQ(lines[3]["token"], "def456");
    // The raw file is searched and not the parsed fields, so the token would be found under any
    // key.
    std::ifstream in(path);
    const std::string all((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(all.find("app-token-xyz"), std::string::npos);
}

}  // namespace
