// The special-level generator: the same seed gives the same board, its boards
// are special (screws pinning several bars), and every shipped special level
// validates and is solved. CI's check-levels replays them in the game.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "authoring/LevelWriter.h"
#include "game/nGame/nLevel/LevelLoader.h"
#include "game/nGame/nLevel/LevelValidator.h"
#include "solver/BoardModel.h"
#include "solver/Solver.h"
#include "special/SpecialGenerator.h"
#include "special/SpecialLayout.h"
#include "validate/Validate.h"

namespace {

using nGame::nLevel::LevelDef;
namespace special = studio::special;

// The first attempt of each figure that gives a board at all.
LevelDef FirstBoard(int number, uint32_t seed) {
    LevelDef level;
    for (int attempt = 0; attempt < 50; ++attempt)
        if (special::MakeCandidate(number, seed, attempt, level, nullptr)) return level;
    ADD_FAILURE() << "no board for special level " << number;
    return level;
}

// Screws that pin two bars or more, as the solver's board sees them; every bar held by two.
int ScrewsPinningSeveral(const LevelDef& level) {
    studio::BoardModel model;
    std::string why;
    EXPECT_TRUE(model.Build(level, nGame::nLevel::BarShapeCatalogue::Default(), &why)) << why;
    std::vector<int> pinsOf(model.screws.size());
    for (const auto& bar : model.bars) {
        EXPECT_GE(bar.pins.size(), 2u) << "a bar that would swing at the start";
        for (int p : bar.pins)
            ++pinsOf[size_t(p)];
    }
    EXPECT_EQ(model.screws.size() % 3, 0u);
    int several = 0;
    for (int n : pinsOf)
        several += n >= 2;
    return several;
}

TEST(SpecialGenerator, SameSeedSameBoardOtherSeedAnother) {
    for (int number = 1; number <= special::SPECIAL_LEVEL_COUNT; ++number) {
        SCOPED_TRACE(number);
        std::string a = studio::LevelWriter::Write(FirstBoard(number, 7));
        EXPECT_EQ(a, studio::LevelWriter::Write(FirstBoard(number, 7)));
        EXPECT_NE(a, studio::LevelWriter::Write(FirstBoard(number, 8)));
    }
}

TEST(SpecialGenerator, BoardsAreSpecialAndBalanced) {
    const auto& shapes = nGame::nLevel::BarShapeCatalogue::Default();
    for (int number = 1; number <= special::SPECIAL_LEVEL_COUNT; ++number) {
        SCOPED_TRACE(number);
        LevelDef level = FirstBoard(number, 1);
        EXPECT_TRUE(level.isSpecial);
        EXPECT_EQ(level.banner, special::BannerKey(number));
        EXPECT_EQ(level.backgroundIdx, number - 1);
        // The loader's checks: boxes match the screws, every screw pins a bar of its group.
        nGame::nLevel::LevelProblems problems;
        nGame::nLevel::LevelValidator::Validate(level, "", shapes, problems);
        EXPECT_TRUE(problems.empty()) << problems[0].ToString();
        EXPECT_GE(ScrewsPinningSeveral(level), 3);
    }
}

TEST(SpecialGenerator, RefusesANumberWithNoFigure) {
    special::SpecialOptions options;
    options.number = special::SPECIAL_LEVEL_COUNT + 1;
    special::SpecialResult r = special::GenerateSpecial(options);
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find("no special level"), std::string::npos);
}

TEST(SpecialLevels, ShippedLevelsValidateAndSolve) {
    for (int number = 1; number <= special::SPECIAL_LEVEL_COUNT; ++number) {
        std::string file = "assets/levels/level special " + std::to_string(number) + ".json";
        SCOPED_TRACE(file);
        auto read = nGame::nLevel::LevelLoader::LoadFile(file);
        ASSERT_TRUE(read.Ok()) << (read.problems.empty() ? "unreadable" : read.problems[0].ToString());
        const LevelDef& level = *read.level;
        EXPECT_TRUE(level.isSpecial);
        // The banner and the backdrop are sprites that exist.
        EXPECT_TRUE(std::filesystem::exists("assets/sprites/" + level.banner + ".svg")) << level.banner;
        EXPECT_TRUE(
            std::filesystem::exists("assets/sprites/bg/special_" + std::to_string(level.backgroundIdx) + ".svg"));
        auto problems = studio::Validate(level, 0);
        EXPECT_TRUE(problems.empty()) << problems[0].ToString();
        studio::SolveOptions options;
        options.measure = false;
        EXPECT_EQ(studio::Solve(level, options).status, studio::SolveStatus::Solved);
        EXPECT_GE(ScrewsPinningSeveral(level), 3);
    }
}

}  // namespace
