// The studio's grid snap of a level file and its refresh of many levels at once.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "StudioFileFixture.h"
#include "authoring/AuthoringCommand.h"
#include "authoring/LevelWriter.h"
#include "refresh/RefreshCommand.h"
#include "snap/GridSnapLevel.h"

namespace fs = std::filesystem;
using nGame::nLevel::BarDef;
using nGame::nLevel::LevelDef;
using nGame::nLevel::ScrewDef;

namespace {

using studiotest::ReadText;

// SetUp gives each test its own fresh copy of stack.json, so a test may rewrite it without
// changing the fixture level or another test's input.
class SnapRefresh : public studiotest::StudioFileFixture {
protected:
    SnapRefresh() : StudioFileFixture("snap-refresh") {}
};

TEST_F(SnapRefresh, GridSnapMovesEveryAuthoredPositionOntoTheGrid) {
    LevelDef level;
    BarDef rect;
    rect.isRectShape = true;
    rect.pointA = {-2.6f, 0.2f};
    rect.pointB = {2.5f, 0.2f};
    ScrewDef s;
    s.position = {-1.4f, 0.75f};
    rect.screws.push_back(s);
    BarDef shaped;
    shaped.shape = "ring-8";
    shaped.position = {1.0f, -3.0f};  // on the grid already
    level.layers.push_back({0, 0, {rect, shaped}});
    ScrewDef grouped;
    grouped.position = {0.26f, -0.24f};
    level.groups.push_back({1, {grouped}});

    LevelDef unchanged = level;
    EXPECT_EQ(studio::GridSnapLevel(unchanged, 0).moved, 0);
    EXPECT_EQ(unchanged.layers[0].bars[0].pointA, rect.pointA);

    // The count is of positions that changed: both ends of the rectangular bar, its screw and the
    // grouped screw make 4. The ring is on the grid already and does not count.
    EXPECT_EQ(studio::GridSnapLevel(level, 0.5f).moved, 4);
    const auto& bars = level.layers[0].bars;
    // -2.6 / 0.5 is -5.2, which rounds to -5 and gives -2.5; 0.2 / 0.5 is 0.4 and gives 0.
    EXPECT_EQ(bars[0].pointA, (engine::Vector2{-2.5f, 0}));
    EXPECT_EQ(bars[0].pointB, (engine::Vector2{2.5f, 0}));
    EXPECT_EQ(bars[0].screws[0].position, (engine::Vector2{-1.5f, 1}));  // 1.5 halves to the even 2 x 0.5
    EXPECT_EQ(bars[1].position, (engine::Vector2{1, -3}));
    // -0.24 / 0.5 is -0.48 and rounds to a negative zero, which compares equal to plain 0 in
    // floating point.
    EXPECT_EQ(level.groups[0].screws[0].position, (engine::Vector2{0.5f, -0.0f}));
}

TEST_F(SnapRefresh, GridSnapCommandWritesTheSnappedLevelAndRefusesABadGrid) {
    const std::string snapped = (dir / "snapped.json").string();
    ASSERT_EQ(Capture([&] { return studio::RunGridSnap({"2", file, "--out", snapped}); }), 0) << err;
    EXPECT_NE(out.find("wrote: " + snapped), std::string::npos);
    auto level = studio::ReadLevelFile(snapped);
    ASSERT_TRUE(level);
    for (const auto& layer : level->layers)
        for (const auto& bar : layer.bars)
            for (const auto& screw : bar.screws) {
                // Multiples of 2 are exact in a float at these sizes, so the remainder is compared
                // with 0 without a tolerance; a negative multiple leaves -0, which still equals 0.
                EXPECT_EQ(std::fmod(screw.position.x, 2.0f), 0.0f) << screw.id;
                EXPECT_EQ(std::fmod(screw.position.y, 2.0f), 0.0f) << screw.id;
            }
    // Zero, a negative, text and a size far too large are refused alike: status 2, with SIZE named
    // on standard error.
    for (const char* bad : {"0", "-1", "x", "1e9"}) {
        EXPECT_EQ(Capture([&] { return studio::RunGridSnap({bad, file}); }), 2) << bad;
        EXPECT_NE(err.find("SIZE"), std::string::npos) << bad;
    }
    EXPECT_EQ(Capture([&] { return studio::RunGridSnap({"1", (dir / "none.json").string()}); }), 2);
}

TEST_F(SnapRefresh, RefreshRewritesStaleLevelsAndCheckOnlyReportsThem) {
    const std::string other = (dir / "other.json").string();
    fs::copy_file(file, other);
    {
        std::ofstream(other, std::ios::app) << "\n\n";  // readable, but not in the writer's form
    }
    std::string error;
    // The first file is put into the writer's form so that the other one alone is stale; the
    // copied fixture need not be in that form.
    ASSERT_TRUE(studio::LevelWriter::WriteFile(file, *studio::ReadLevelFile(file), &error)) << error;
    const std::string before = ReadText(other);

    EXPECT_EQ(Capture([&] { return studio::RunRefresh({"--check", file, other}); }), 1);
    // The newline right after unmatched=0 is part of the match, so a stale mark on stack.json
    // would fail it.
    EXPECT_NE(out.find("stack.json: screws=9 unmatched=0\n"), std::string::npos) << out;
    EXPECT_NE(out.find("other.json: screws=9 unmatched=0 stale\n"), std::string::npos) << out;
    EXPECT_NE(out.find("refresh: levels=2 rewritten=0 stale=1 unreadable=0"), std::string::npos) << out;
    EXPECT_EQ(ReadText(other), before) << "--check writes nothing";

    EXPECT_EQ(Capture([&] { return studio::RunRefresh({file, other}); }), 0) << err;
    EXPECT_NE(out.find("other.json: screws=9 unmatched=0 rewritten\n"), std::string::npos) << out;
    // Both files hold the same level, so once both are in the writer's form they match byte for
    // byte.
    EXPECT_EQ(ReadText(other), ReadText(file));
    EXPECT_EQ(Capture([&] { return studio::RunRefresh({"--check", file, other}); }), 0) << out;

    // A level whose boxes do not match its screws is reported with its pairs; an unreadable one fails the run.
    auto level = *studio::ReadLevelFile(file);
    level.boxes.pop_back();
    // Written by LevelWriter, this level is not stale, so its line below ends after the unmatched
    // count.
    ASSERT_TRUE(studio::LevelWriter::WriteFile(other, level, &error)) << error;
    const std::string broken = (dir / "broken.json").string();
    std::ofstream(broken) << "{";
    EXPECT_EQ(Capture([&] { return studio::RunRefresh({other, broken}); }), 2);
    EXPECT_NE(out.find("other.json: screws=9 unmatched=2\n"), std::string::npos) << out;
    EXPECT_NE(out.find("unreadable=1"), std::string::npos) << out;
    // A call with no files is refused with 2 as well, instead of passing as a run with nothing
    // stale.
    EXPECT_EQ(Capture([] { return studio::RunRefresh({}); }), 2);
}

}  // namespace
