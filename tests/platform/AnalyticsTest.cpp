/*
 * Checks that the file sinks for analytics and crash reports write one JSON object per line, and
 * that the in-memory sink keeps its records. The file tests write through a sink, then read the
 * same path back with ReadLines. Each works in its own temporary directory, made before the test
 * and removed after it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/Analytics.h"
#include "platform/CrashReporter.h"

namespace {

// ordered_json keeps keys as written, which the parameter-order check depends on; a malformed line
// throws in parse and fails the test.
std::vector<nlohmann::ordered_json> ReadLines(const std::string& path) {
    std::vector<nlohmann::ordered_json> out;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);)
        out.push_back(nlohmann::ordered_json::parse(line));
    return out;
}

class AnalyticsFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("screw_analytics_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an earlier run may have left, since a sink that appends would add to the old
        // lines and upset the counts.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::filesystem::path dir;
};

TEST_F(AnalyticsFileTest, EventsAndPropertiesAreAppendedAsJsonLinesAcrossRuns) {
    const std::string path = (dir / platform::Analytics::FILE_NAME).string();
    {
        platform::FileAnalytics sink(path);
        sink.LogEvent("coin", {{"action_type", std::string("_in")}, {"cost", std::string("100")}});
        sink.SetUserProperty("audience", "blended");
    }
    {
        platform::FileAnalytics sink(path);  // a later run appends
        sink.LogEvent("ad_impression", {{"value", 0.25}});
        sink.SetUserId("device-1");
    }
    auto lines = ReadLines(path);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0]["kind"], "event");
    EXPECT_EQ(lines[0]["name"], "coin");
    EXPECT_EQ(lines[0]["params"].dump(), R"({"action_type":"_in","cost":"100"})") << "parameter order kept";
    EXPECT_EQ(lines[1]["kind"], "user_property");
    EXPECT_EQ(lines[1]["value"], "blended");
    EXPECT_EQ(lines[2]["params"]["value"], 0.25);
    EXPECT_EQ(lines[3]["kind"], "user_id");
    EXPECT_TRUE(lines[0].contains("time_ms"));
}

TEST_F(AnalyticsFileTest, BadTextDoesNotLoseTheLine) {
    const std::string path = (dir / "a.jsonl").string();
    platform::FileAnalytics sink(path);
    // The byte 0xFF never occurs in valid UTF-8, and the JSON library by default throws when it
    // writes such text. The sink is still open when the file is read, so the line must already be
    // out.
    sink.SetUserProperty("name", std::string("bad \xff byte"));
    EXPECT_EQ(ReadLines(path).size(), 1u);
}

TEST_F(AnalyticsFileTest, CrashReportsGoToTheirOwnLog) {
    const std::string path = (dir / platform::CrashReporter::FILE_NAME).string();
    platform::FileCrashReporter reporter(path);
    reporter.RecordNonFatal("Reward Not Supported");
    reporter.SetCollectionEnabled(false);
    EXPECT_FALSE(reporter.IsCollectionEnabled());
    // Switching collection off adds no line, so the message is the one record.
    auto lines = ReadLines(path);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["message"], "Reward Not Supported");
}

TEST(AnalyticsMemory, KeepsRecordsInOrder) {
    platform::MemoryAnalytics sink;
    sink.SetUserProperty("a", "1");
    sink.LogEvent("e", {});
    ASSERT_EQ(sink.Records().size(), 2u);
    // Events leaves out the user property, so the event is at index 0 here.
    EXPECT_EQ(sink.Events().size(), 1u);
    EXPECT_EQ(sink.Events()[0].name, "e");
}

}  // namespace
