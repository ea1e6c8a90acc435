// The install's facts kept in install.json: the first-install time and the install id.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <string>

#include "platform/Device.h"
#include "support/TempDir.h"

namespace {

class DeviceInstall : public ::testing::Test {
protected:
    // Device keeps its facts in static state that outlives a test, so it is cleared here to stop
    // the next test from seeing this one's id.
    void TearDown() override { platform::Device::ResetForTests(); }

    // Boots the device facts from `dir` as a fresh run would.
    static std::string Boot(const testsupport::TempDir& dir) {
        // Forgetting the facts held in memory comes first: two boots on one folder can then agree
        // only if the id was read back from disk.
        platform::Device::ResetForTests();
        platform::Device::Init(dir.Str());
        return platform::Device::InstallId();
    }
};

TEST_F(DeviceInstall, TheIdIsRandomKeptPerDataFolderAndNotDeviceBound) {
    testsupport::TempDir first, second;
    const std::string id = Boot(first);
    EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos) << id;
    EXPECT_EQ(Boot(first), id) << "the same install in a later run";
    EXPECT_NE(Boot(second), id) << "another data folder is another install";
}

TEST_F(DeviceInstall, AnOlderFileKeepsItsInstallTimeAndGainsAnId) {
    testsupport::TempDir dir;
    dir.Write("install.json", R"({"version":1,"firstInstall":1700000000})");
    const std::string id = Boot(dir);
    EXPECT_EQ(engine::Clock::UnixSeconds(platform::Device::FirstInstallTime()), 1700000000);
    EXPECT_EQ(id.size(), 32u);
    // The first boot made up the id, so an equal one here proves it was saved and not drawn again.
    EXPECT_EQ(Boot(dir), id);
    nlohmann::json saved = nlohmann::json::parse(std::ifstream(dir / "install.json"));
    EXPECT_EQ(saved["installId"], id);
    EXPECT_EQ(saved["firstInstall"], 1700000000);
}

TEST_F(DeviceInstall, ABadIdIsReplaced) {
    testsupport::TempDir dir;
    // The id holds dots and slashes, which are no hex digits. Only that member is given up: the
    // install time beside it has to survive, as the last check shows.
    dir.Write("install.json", R"({"version":2,"firstInstall":1700000000,"installId":"../../etc/passwd"})");
    const std::string id = Boot(dir);
    EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos) << id;
    EXPECT_EQ(engine::Clock::UnixSeconds(platform::Device::FirstInstallTime()), 1700000000);
}

}  // namespace
