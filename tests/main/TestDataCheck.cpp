// Every test executable checks, before its first test, that it can see the
// test data (tests/data from the repository root, or SCREW_TEST_DATA, which
// ctest sets): started elsewhere, the tests would fail one by one or crash on a
// missing fixture instead of saying what is wrong.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

class TestDataCheck : public ::testing::Environment {
public:
    void SetUp() override {
        const char* env = std::getenv("SCREW_TEST_DATA");
        const std::string data = env && *env ? env : "tests/data";
        std::error_code ec;
        if (std::filesystem::is_directory(std::filesystem::path(data) / "levels", ec)) return;
        std::fprintf(stderr,
                     "no test data at '%s': run the tests from the repository root, through ctest, or with "
                     "SCREW_TEST_DATA set to the repository's tests/data\n",
                     data.c_str());
        std::exit(2);
    }
};

[[maybe_unused]] const auto* const registered = ::testing::AddGlobalTestEnvironment(new TestDataCheck);

}  // namespace
