/*
 * Exercises the settings store, which keeps declared keys with their defaults in a settings.json
 * file inside a given directory. Keys are declared first, then Load reads the file or creates it,
 * and reads afterwards return the override, the loaded value or the default. A file that cannot be
 * used is moved to a neighbouring name and a fresh one with defaults takes its place. The store is
 * static, so each test resets it before and after.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <sys/stat.h>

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
        // The third argument marks the value as secret, which is what makes Describe mask it.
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
        // This file is partial on purpose: one good value, one of the wrong type and no
        // attributionAppToken, so a single Load covers all three ways a key is resolved.
        out << R"({"remoteConfigSource": "/tmp/remote.json", "retries": "many"})";
    }
    ASSERT_TRUE(Settings::Load(dir.string()));
    EXPECT_EQ(Settings::GetString("remoteConfigSource"), "/tmp/remote.json");
    EXPECT_EQ(Settings::GetInt("retries"), 3) << "a value of the wrong type takes the default";
    EXPECT_EQ(Settings::GetString("attributionAppToken"), "tok-123") << "keys missing from the file are added";
    // An override wins over the value just loaded from the file.
    Settings::Override("remoteConfigSource", "https://example.invalid/rc");
    EXPECT_EQ(Settings::GetString("remoteConfigSource"), "https://example.invalid/rc");
}

// The files kept aside next to settings.json, whatever their time stamp.
std::vector<std::string> KeptAside(const std::filesystem::path& dir) {
    std::vector<std::string> names;
    // rfind with start position 0 can match only at the beginning, so this is a prefix test that
    // does not scan the rest of the name.
    for (auto& e : std::filesystem::directory_iterator(dir))
        if (e.path().filename().string().rfind("settings.json.corrupt-", 0) == 0) names.push_back(e.path().string());
    return names;
}

TEST_F(SettingsFile, AnUnreadableFileIsKeptAsideByteForByteAndDefaultsAreWritten) {
    // The brackets balance, so the text is well-formed JSON and only its depth is a problem. At
    // 200,023 bytes it is also smaller than the 307,200-character case below.
    const std::string deep = "{\"remoteConfigSource\":" + std::string(100000, '[') + std::string(100000, ']') + "}";
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"bad JSON", "{broken"},
        {"not an object", "[1,2]"},
        {"nested too deep", deep},
        {"too large", "{\"x\":\"" + std::string(300 * 1024, 'a') + "\"}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case begins with an empty directory; a file kept aside by the previous case would
        // otherwise raise the count above one.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        std::ofstream(dir / "settings.json") << c.text;
        ASSERT_TRUE(Settings::Load(dir.string()));
        auto aside = KeptAside(dir);
        ASSERT_EQ(aside.size(), 1u);
        std::ifstream kept(aside[0]);
        // The extra parentheses around the first argument stop the line from being parsed as a
        // function declaration.
        std::string keptText((std::istreambuf_iterator<char>(kept)), std::istreambuf_iterator<char>());
        EXPECT_EQ(keptText, c.text);
        EXPECT_EQ(Settings::GetString("remoteConfigSource"), "");
        EXPECT_LT(std::filesystem::file_size(dir / "settings.json"), 1024u) << "rewritten with the defaults only";
    }
}

TEST_F(SettingsFile, AFifoInPlaceOfTheFileIsKeptAsideWithoutBlocking) {
    std::filesystem::create_directories(dir);
    // Opening a FIFO for reading normally waits for a writer, and none exists here. A Load that
    // opened it that way would hang the test instead of failing it.
    ASSERT_EQ(::mkfifo((dir / "settings.json").c_str(), 0600), 0);
    ASSERT_TRUE(Settings::Load(dir.string()));
    EXPECT_EQ(KeptAside(dir).size(), 1u);
    EXPECT_TRUE(std::filesystem::is_regular_file(dir / "settings.json"));
}

TEST_F(SettingsFile, SecretsAreMasked) {
    ASSERT_TRUE(Settings::Load(dir.string()));
    std::string shown = Settings::Describe();
    EXPECT_EQ(shown.find("tok-123"), std::string::npos) << shown;
    EXPECT_NE(shown.find("***"), std::string::npos);
}

}  // namespace
