#pragma once
// A fresh runtime for SDK tests, with the engine log captured and the asset
// root pointed at an empty folder of the test's own (so no settings asset
// exists unless the test writes one).
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "support/EngineFixture.h"

namespace vexatest {

struct LogLine {
    engine::LogLevel level;
    std::string text;
};

class VexaFixture : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        namespace fs = std::filesystem;
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        assetDir = fs::temp_directory_path() / ("vexa-" + std::string(info->test_suite_name()) + "-" + info->name() +
                                                "-" + std::to_string(::getpid()));
        fs::remove_all(assetDir);
        fs::create_directories(assetDir);
        savedRoot = engine::AssetRoot::Get();
        engine::AssetRoot::Set(assetDir.string());
        savedSink = engine::Log::SetSink([this](engine::LogLevel level, std::string_view text) {
            lines.push_back({level, std::string(text)});
        });
        EngineFixture::SetUp();
        lines.clear();
    }

    void TearDown() override {
        EngineFixture::TearDown();
        engine::Log::SetSink(savedSink);
        engine::AssetRoot::Set(savedRoot);
        std::filesystem::remove_all(assetDir);
    }

    // Writes an asset file under the test's asset root.
    void WriteAsset(const std::string& key, const std::string& text) {
        auto path = assetDir / key;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << text;
    }

    int CountLines(const std::string& text) const {
        int n = 0;
        for (auto& l : lines)
            if (l.text == text) ++n;
        return n;
    }
    std::vector<std::string> Texts() const {
        std::vector<std::string> out;
        for (auto& l : lines)
            out.push_back(l.text);
        return out;
    }

    std::vector<LogLine> lines;
    std::filesystem::path assetDir;

private:
    std::string savedRoot;
    engine::Log::Sink savedSink;
};

}  // namespace vexatest
