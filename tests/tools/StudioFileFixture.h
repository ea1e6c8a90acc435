#pragma once
// What the studio's command tests share: the fixture folder, reading a file
// whole, and a scratch folder holding a copy of the authoring fixture level,
// with the command's standard output and error captured.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

#include "support/EngineFixture.h"

namespace studiotest {

inline std::string DataDir() {
    const char* env = std::getenv("SCREW_TEST_DATA");
    return env ? env : "tests/data";
}

inline std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

class StudioFileFixture : public testsupport::EngineFixture {
protected:
    // `name` keeps the scratch folders of different suites apart.
    explicit StudioFileFixture(std::string name) : scratch(std::move(name)) {}
    void SetUp() override {
        EngineFixture::SetUp();
        dir = std::filesystem::temp_directory_path() / (scratch + "-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        file = (dir / "stack.json").string();
        std::filesystem::copy_file(DataDir() + "/studio-authoring/stack.json", file,
                                   std::filesystem::copy_options::overwrite_existing);
    }
    void TearDown() override {
        std::filesystem::remove_all(dir);
        EngineFixture::TearDown();
    }
    template <typename Run>
    int Capture(Run run) {
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        int rc = run();
        out = testing::internal::GetCapturedStdout();
        err = testing::internal::GetCapturedStderr();
        return rc;
    }
    std::string scratch;
    std::filesystem::path dir;
    std::string file, out, err;
};

}  // namespace studiotest
