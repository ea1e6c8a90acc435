/*
 * Checks that JSON is accepted only from a regular file, within a byte cap and a nesting cap, and
 * when it parses; otherwise there is no document, only a reason. The file tests write their inputs
 * to a temporary directory, while the nesting test passes strings straight to the in-memory
 * reader. The rest covers moving a file aside under a fresh name and shortening long text for
 * messages.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "engine/SafeJson.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

using engine::JsonLimits;
using engine::ReadJsonFile;

// At most 1024 bytes and 8 levels, small enough for short literals to cross either cap.
constexpr JsonLimits LIMITS{1024, 8};

TEST(SafeJson, OnlyRegularFilesWithinTheCapsAreRead) {
    testsupport::TempDir dir;
    // The real nesting is 3. Counting the ten brackets inside the string as well would give 13 and
    // wrongly refuse the file.
    dir.Write("ok.json", R"({"a": [1, {"b": "[[[[[[[[[[ in a string is text"}]})");
    dir.Write("big.json", "[\"" + std::string(2000, 'x') + "\"]");
    dir.Write("deep.json", std::string(9, '[') + std::string(9, ']'));
    dir.Write("bad.json", "{\"a\": ");
    std::filesystem::create_directory(dir.path / "folder");
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);

    const struct {
        std::string path;
        const char* reason;  // empty: read
    } cases[] = {
        {dir / "ok.json", ""},
        {dir / "missing.json", "no such file"},
        {dir / "folder", "not a regular file"},
        {dir / "fifo", "not a regular file"},  // a FIFO with no writer must not block
        {"/dev/zero", "not a regular file"},   // nor an endless device fill memory
        {dir / "big.json", "larger than 1024 bytes"},
        {dir / "deep.json", "nested deeper than 8"},
        {dir / "bad.json", "parse error"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        std::string error;
        testsupport::LogCapture log;
        auto doc = ReadJsonFile(c.path, LIMITS, &error);
        EXPECT_EQ(doc.has_value(), std::string(c.reason).empty());
        // For the readable file the reason is empty, and find of an empty string succeeds at
        // position 0, so this line then passes whatever error holds.
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0) << "the caller says it, once";
    }
    testsupport::LogCapture log;
    EXPECT_FALSE(ReadJsonFile(dir / "bad.json", LIMITS, nullptr));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1) << "without an error slot the reader says it itself";
}

TEST(SafeJson, NestingAtTheCapIsReadAndOneDeeperIsNot) {
    std::string error;
    EXPECT_TRUE(engine::ParseJsonWithin(std::string(8, '[') + std::string(8, ']'), LIMITS, &error)) << error;
    // The object adds a level to the nine arrays, so this is 10 deep against a cap of 8: objects
    // and arrays count alike.
    EXPECT_FALSE(engine::ParseJsonWithin("{\"a\":" + std::string(9, '[') + std::string(9, ']') + "}", LIMITS, &error));
    // A million open brackets never reach the parser, whose tree would overflow the stack of any walk over it.
    EXPECT_FALSE(engine::ParseJsonWithin(std::string(1'000'000, '['), JsonLimits{2'000'000, 64}, &error));
    EXPECT_NE(error.find("nested deeper"), std::string::npos);
}

TEST(SafeJson, KeepAsideMovesTheFileToAFreshNameEachTime) {
    testsupport::TempDir dir;
    std::string first, second;
    dir.Write("a.json", "one");
    first = engine::KeepAside(dir / "a.json");
    // The same name is used again, so the second move must pick another target or it would
    // overwrite the first copy.
    dir.Write("a.json", "two");
    second = engine::KeepAside(dir / "a.json");
    ASSERT_FALSE(first.empty());
    ASSERT_FALSE(second.empty());
    EXPECT_NE(first, second);
    EXPECT_EQ(std::filesystem::path(first).filename().string().rfind("a.json.corrupt-", 0), 0u);
    EXPECT_FALSE(std::filesystem::exists(dir / "a.json"));
    EXPECT_EQ(dir.Read(std::filesystem::path(first).filename().string()), "one");
    EXPECT_EQ(dir.Read(std::filesystem::path(second).filename().string()), "two");
    // With no file to move, the result is an empty string, which is how a caller tells that
    // nothing was kept.
    EXPECT_TRUE(engine::KeepAside(dir / "missing.json").empty());
}

TEST(SafeJson, ShortenCutsLongTextsForMessages) {
    EXPECT_EQ(engine::Shorten("short"), "short");
    // The shortened text states the original size, so a message still tells how much was cut.
    std::string cut = engine::Shorten(std::string(900'000, 'k'));
    EXPECT_LT(cut.size(), 120u);
    EXPECT_NE(cut.find("900000 bytes"), std::string::npos);
}

}  // namespace
