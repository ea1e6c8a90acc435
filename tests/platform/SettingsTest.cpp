#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/Settings.h"

using platform::Settings;

namespace {

class SettingsFile : public ::testing::Test {
protected:
    void SetUp() override {
        Settings::ResetForTests();
        dir = std::filesystem::temp_directory_path() / ("settings-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        Settings::Declare("remoteConfigSource", "");
        Settings::Declare("attributionAppToken", "tok-123", true);
        Settings::Declare("retries", 3);
    }
    void TearDown() override {
        std::filesystem::remove_all(dir);
        Settings::ResetForTests();
    }
    std::filesystem::path dir;
};

TEST_F(SettingsFile, FirstRunWritesDefaultsAndLaterRunsReadThem) {
    ASSERT_TRUE(Settings::Load(dir.string()));
    ASSERT_TRUE(std::filesystem::exists(dir / "settings.json"));
    {
        std::ofstream out(dir / "settings.json");
        out << R"({"remoteConfigSource": "/tmp/remote.json", "retries": "many"})";
    }
    ASSERT_TRUE(Settings::Load(dir.string()));
    EXPECT_EQ(Settings::GetString("remoteConfigSource"), "/tmp/remote.json");
    EXPECT_EQ(Settings::GetInt("retries"), 3) << "a value of the wrong type takes the default";
    EXPECT_EQ(Settings::GetString("attributionAppToken"), "tok-123") << "keys missing from the file are added";
    Settings::Override("remoteConfigSource", "https://example.invalid/rc");
    EXPECT_EQ(Settings::GetString("remoteConfigSource"), "https://example.invalid/rc");
}

TEST_F(SettingsFile, SecretsAreMaskedAndABrokenFileIsKeptAside) {
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "settings.json") << "{broken";
    ASSERT_TRUE(Settings::Load(dir.string()));
    EXPECT_TRUE(std::filesystem::exists(dir / "settings.json.broken"));
    std::string shown = Settings::Describe();
    EXPECT_EQ(shown.find("tok-123"), std::string::npos) << shown;
    EXPECT_NE(shown.find("***"), std::string::npos);
}

}  // namespace
