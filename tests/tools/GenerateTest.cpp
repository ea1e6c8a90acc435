// The level generator: the curve file's checks, boards laid out fair by
// construction in every family, and the same level from the same seed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "authoring/LevelWriter.h"
#include "engine/Resources.h"
#include "game/nGame/nLevel/LevelValidator.h"
#include "generate/BoardLayout.h"
#include "generate/Decorate.h"
#include "generate/Generator.h"
#include "generate/LevelCurve.h"
#include "generate/LevelText.h"
#include "generate/Stacks.h"
#include "support/EngineFixture.h"
#include "validate/Validate.h"

namespace {

using engine::Vector2;
using nGame::nLevel::BarDef;
using nGame::nLevel::BarShapeCatalogue;
using nGame::nLevel::LevelDef;
using studio::LevelCurve;

// The two ranges meet at 4 and 5 without a gap. The problem cases below find and replace pieces of
// this text literally, so a change of spacing or field order here must be carried over to them.
const char* const GOOD_CURVE = R"({
  "version": 1,
  "sawTooth": [0, 0.1],
  "hardBand": [0.5, 0.9],
  "timed": {"from": 5, "every": 10, "at": 5, "timeSlack": 0.6},
  "ranges": [
    {"from": 1, "to": 4, "screws": [6, 9], "layers": [2, 2], "band": [0, 0.2], "families": ["planks"]},
    {"from": 5, "to": 20, "screws": [9, 12], "layers": [2, 3], "band": [0.1, 0.3], "families": ["frames", "fans"],
     "blockers": {"rope": [1, 2]}, "coloring": "either", "group": 6}
  ]
})";

std::optional<LevelCurve> Parse(const std::string& text, std::vector<std::string>& problems,
                                const std::string& table = "") {
    return LevelCurve::Parse(text, "curve.json", table, problems);
}

TEST(LevelCurveTest, ReadsRangesAndPlansALevelWithItsSawToothHardRowsAndTimedLevels) {
    std::vector<std::string> problems;
    // Only the row with hard set to 1 ends up in hardLevels, so order 8 is listed and order 1 is
    // not.
    const std::string table = R"([{"order": 1, "id_level": 1, "hard": 0}, {"order": 8, "id_level": 8, "hard": 1}])";
    auto curve = Parse(GOOD_CURVE, problems, table);
    ASSERT_TRUE(curve) << (problems.empty() ? "" : problems.front());
    ASSERT_EQ(curve->ranges.size(), 2u);
    EXPECT_EQ(curve->hardLevels, std::vector<int>{8});

    auto plan = studio::PlanFor(*curve, 2);  // (2 - 1) % 2 == 1: shifted up by 0.1
    ASSERT_TRUE(plan);
    // The first range's band of 0 to 0.2, with the second sawTooth entry of 0.1 added to both
    // ends, gives 0.1 to 0.3.
    EXPECT_FLOAT_EQ(plan->band.first, 0.1f);
    EXPECT_FLOAT_EQ(plan->band.second, 0.3f);
    EXPECT_FALSE(plan->hard);

    // Level 8 lies in the second range, whose own band starts at 0.1. Being hard, it takes the
    // hardBand's 0.5 instead, and its layers start at 3 where the range says 2 to 3.
    auto hard = studio::PlanFor(*curve, 8);
    ASSERT_TRUE(hard);
    EXPECT_TRUE(hard->hard);
    EXPECT_FLOAT_EQ(hard->band.first, 0.5f);
    EXPECT_EQ(hard->layers.first, 3);  // a peak takes the top of the range

    // With every 10 and at 5, level 15 leaves the remainder 5 and is timed, while 14 leaves 4 and
    // is not. Level 21 lies past the last range, which ends at 20, so it has no plan at all.
    EXPECT_TRUE(studio::PlanFor(*curve, 15)->timed);
    EXPECT_FALSE(studio::PlanFor(*curve, 14)->timed);
    EXPECT_EQ(studio::PlanFor(*curve, 15)->blockers.at("rope"), (studio::IntRange{1, 2}));
    EXPECT_FALSE(studio::PlanFor(*curve, 21));
}

TEST(LevelCurveTest, EveryProblemIsReportedWithItsField) {
    struct Case {
        const char* what;
        std::string from, to;  // replaced in GOOD_CURVE
        const char* expected;
    };
    const Case cases[] = {
        {"not JSON", "{", "{{", "curve.json: not JSON"},
        {"version", "\"version\": 1", "\"version\": 2", "curve.json: version: unsupported curve version 2"},
        {"unknown field", "\"version\": 1,", "\"version\": 1, \"colour\": 3,", "curve.json: colour: unknown field"},
        {"gap", "\"from\": 5, \"to\": 20", "\"from\": 6, \"to\": 20",
         "curve.json: ranges[1].from: expected 5 (ranges follow each other without gaps or overlaps)"},
        {"min above max", "\"screws\": [6, 9]", "\"screws\": [9, 6]",
         "curve.json: ranges[0].screws: expected 2 <= min <= max <= 300"},
        {"band", "\"band\": [0, 0.2]", "\"band\": [0, 1.5]",
         "curve.json: ranges[0].band: expected 0 <= low <= high <= 1"},
        {"family", "\"families\": [\"planks\"]", "\"families\": [\"spirals\"]",
         "curve.json: ranges[0].families[0]: unknown layout family 'spirals'"},
        {"blocker", "\"rope\": [1, 2]", "\"ropes\": [1, 2]", "curve.json: ranges[1].blockers.ropes: unknown blocker"},
        {"coloring", "\"coloring\": \"either\"", "\"coloring\": \"rainbow\"",
         "curve.json: ranges[1].coloring: expected \"depth\", \"layers\" or \"either\""},
        {"missing", "\"layers\": [2, 2], ", "", "curve.json: ranges[0].layers: missing"},
        {"slack", "\"timeSlack\": 0.6", "\"timeSlack\": 0.9",
         "curve.json: timed.timeSlack: expected a number from 0.05 to 0.7"},
        {"wrong type", "\"to\": 4", "\"to\": \"four\"", "curve.json: ranges[0].to: expected a whole number"},
    };
    for (const Case& c : cases) {
        std::string text = GOOD_CURVE;
        // Only the first match is replaced, so a case must quote enough text to hit the right
        // place. The gap case includes "to": 20 because "from": 5 alone would first be found in
        // the timed block.
        size_t at = text.find(c.from);
        ASSERT_NE(at, std::string::npos) << c.what;
        text.replace(at, c.from.size(), c.to);
        // A fresh list for each case keeps an earlier case's message from satisfying a later one.
        std::vector<std::string> problems;
        EXPECT_FALSE(Parse(text, problems)) << c.what;
        // One edit may lead to several problems, so the expected one may stand anywhere in the
        // list. It is compared as a prefix, which leaves room for further detail after it, such as
        // a JSON parser's own words.
        bool found = false;
        for (const auto& p : problems)
            found = found || p.rfind(c.expected, 0) == 0;
        EXPECT_TRUE(found) << c.what << ": got " << (problems.empty() ? "nothing" : problems.front());
    }
}

TEST(LevelCurveTest, TheShippedCurveReadsAndCoversEveryShippedLevel) {
    std::vector<std::string> problems;
    auto path = std::filesystem::path(engine::AssetRoot::Get()) / ".." / "tools" / "level-curve.json";
    auto curve = LevelCurve::Load(path.string(), problems);
    ASSERT_TRUE(curve) << (problems.empty() ? "" : problems.front());
    // EXPECT rather than ASSERT lets the loop run on, so a hole in the curve is reported with each
    // level number it leaves out.
    for (int level = 1; level <= 494; ++level)
        EXPECT_TRUE(studio::PlanFor(*curve, level)) << level;
    EXPECT_TRUE(curve->IsHard(9));   // the normal table's hard rows
    EXPECT_TRUE(curve->IsHard(14));  // and the hard-core table's
    EXPECT_FALSE(curve->IsHard(4));  // but none among the first ten but the table's own
    EXPECT_FALSE(curve->IsHard(10));
}

class GenerateTest : public testsupport::EngineFixture {};

// A plank left on one pin: upright below it, its centre straight under the pin.
BarDef HangingPlank(const BarDef& bar, Vector2 pin) {
    BarDef out = bar;
    // The distance from pin to centre is kept, so the plank turns about the pin without sliding. A
    // plank from (0, 0) to (4, 0) on a pin at (1, 0) has d = 1 and half = 2, and ends up from (1,
    // -3) to (1, 1) with its centre at (1, -1). The copied screws keep their old positions.
    const float d = Vector2::Distance((bar.pointA + bar.pointB) / 2, pin);
    const float half = Vector2::Distance(bar.pointA, bar.pointB) / 2;
    out.pointA = {pin.x, pin.y - d - half};
    out.pointB = {pin.x, pin.y - d + half};
    out.position = (out.pointA + out.pointB) / 2;
    return out;
}

// What validate asks of fairness, checked here on the board as laid out (and,
// with `hanging`, for planks hanging from each of their pins).
void ExpectFair(const LevelDef& level, const std::string& what, const studio::BoardArea area = {},
                bool hangingToo = false) {
    const auto& shapes = BarShapeCatalogue::Default();
    // Screws of all layers go into one list because the spacing rule holds across the whole board,
    // not just within a bar or a layer.
    std::vector<std::pair<int, Vector2>> screws;  // layer index, position
    for (size_t l = 0; l < level.layers.size(); ++l)
        for (const BarDef& bar : level.layers[l].bars) {
            EXPECT_GE(bar.screws.size(), 2u) << what;
            EXPECT_LE(bar.screws.size(), static_cast<size_t>(studio::MAX_SCREWS_PER_BAR)) << what;
            for (const auto& s : bar.screws) {
                screws.emplace_back(static_cast<int>(l), s.position);
                // The comparisons are strict, so a screw exactly on the edge of the area fails.
                EXPECT_TRUE(s.position.x > area.x0 && s.position.x < area.x1 && s.position.y > area.y0 &&
                            s.position.y < area.y1)
                    << what;
            }
        }
    // Starting j after i compares each pair once and never a screw with itself. The small
    // allowance absorbs float rounding, and the numbers in the message count screws in layer order
    // from 1, not by their id.
    for (size_t i = 0; i < screws.size(); ++i)
        for (size_t j = i + 1; j < screws.size(); ++j)
            EXPECT_GE(Vector2::Distance(screws[i].second, screws[j].second), studio::MIN_SCREW_SPACING - 1e-3f)
                << what << ": screws " << i + 1 << " and " << j + 1;
    for (size_t l = 0; l < level.layers.size(); ++l) {
        // A later layer lies over an earlier one, so only bars with a larger layer index can hide
        // a screw. For the last layer the list stays empty.
        std::vector<const BarDef*> higher;
        for (size_t h = l + 1; h < level.layers.size(); ++h)
            for (const BarDef& bar : level.layers[h].bars)
                higher.push_back(&bar);
        // Holds copies, as these planks exist nowhere in the level. Pointers to them are taken
        // only further down, once the vector has stopped growing and can no longer move them.
        std::vector<BarDef> hanging;
        for (const BarDef* bar : higher)
            if (hangingToo && bar->isRectShape)
                for (const auto& pin : bar->screws) {
                    // A plank balanced upright on its pin stays as it is.
                    Vector2 v = (bar->pointA + bar->pointB) / 2 - pin.position;
                    // With x passed first, atan2 measures the lean away from straight up. A centre
                    // offset of (0.2, 1) leans about 11 degrees and is skipped, while (0.5, 1)
                    // leans about 27 and is hung.
                    if (v.y > 0 && std::fabs(std::atan2(v.x, v.y)) < 16.0f * engine::Mathf::Deg2Rad) continue;
                    hanging.push_back(HangingPlank(*bar, pin.position));
                }
        for (const BarDef& bar : level.layers[l].bars)
            for (const auto& s : bar.screws) {
                // A screw may be free or properly hidden; only the answer in between fails.
                EXPECT_NE(studio::CoverOf(s.position, higher, shapes), studio::Cover::Ambiguous)
                    << what << ": screw " << s.id << " is half hidden";
                // Each hanging plank is tested alone, so a screw half hidden by one plank is
                // reported even where another plank would cover it fully.
                for (const BarDef& h : hanging)
                    EXPECT_NE(studio::CoverOf(s.position, {&h}, shapes), studio::Cover::Ambiguous)
                        << what << ": screw " << s.id << " is half hidden by a plank hanging from a pin";
            }
    }
}

TEST_F(GenerateTest, EveryFamilyLaysOutFairBoardsThatValidateOnceDecorated) {
    const auto& shapes = BarShapeCatalogue::Default();
    for (const std::string& family : studio::CURVE_FAMILIES) {
        int made = 0;
        // Seeds are tried until three boards are made. A seed that gives none is skipped rather
        // than failed, and the count after the loop decides whether the family yields enough.
        for (uint32_t seed = 1; seed <= 12 && made < 3; ++seed) {
            studio::LayoutRequest request;
            request.family = family;
            request.screwsMin = family == "lesson" ? 6 : 12;
            request.screwsMax = family == "lesson" ? 6 : 18;
            request.layers = family == "lesson" ? 2 : 3;
            request.symmetric = seed % 2 == 0;
            if (family == "stacks") request.area = studio::BoardArea::Band(10.4f);
            engine::RandomStream random(seed);
            std::optional<LevelDef> board;
            // A failed attempt has already drawn from the stream, so the next one continues with
            // new numbers instead of repeating the same board. Decoration later draws from the
            // same stream.
            for (int attempt = 0; attempt < 40 && !board; ++attempt)  // as the generator draws
                board = studio::LayOutBoard(request, random, shapes);
            if (!board) continue;
            ++made;
            const std::string what = family + " seed " + std::to_string(seed);
            ExpectFair(*board, what, request.area, family == "stacks");
            studio::ColouringPlan colouring;
            // Seeds divisible by 3 turn byDepth off, so both ways of colouring come up within a
            // family's run of seeds.
            colouring.byDepth = seed % 3 != 0;
            std::string problem;
            ASSERT_TRUE(studio::DecorateBoard(*board, colouring, {{"rope", 1}, {"ice", 1}}, random, problem))
                << what << ": " << problem;
            nGame::nLevel::LevelProblems problems;
            nGame::nLevel::LevelValidator::Validate(*board, what, shapes, problems);
            // Both validators' findings are gathered in one list, so a single bad board shows
            // everything wrong with it at once.
            for (const auto& p : studio::Validate(*board, family == "lesson" ? 1 : 0))
                problems.push_back(p);
            for (const auto& p : problems)
                ADD_FAILURE() << p.ToString();
        }
        EXPECT_GE(made, 3) << family << ": too few boards out of twelve seeds";
    }
}

// The last levels' boards: as many screws and layers as the curve asks, over
// the whole room the screen leaves them, fair at rest and hanging.
TEST_F(GenerateTest, StacksFillTheRoomAtTheCurvesLargestSizes) {
    std::vector<std::string> problems;
    auto path = std::filesystem::path(engine::AssetRoot::Get()) / ".." / "tools" / "level-curve.json";
    auto curve = LevelCurve::Load(path.string(), problems);
    ASSERT_TRUE(curve);
    const auto plan = studio::PlanFor(*curve, 494);
    ASSERT_TRUE(plan);
    // The width is used below to build the band the boards must fill, so a plan without one ends
    // the test here.
    ASSERT_GT(plan->width, 0);
    const auto& shapes = BarShapeCatalogue::Default();
    int made = 0;
    for (uint32_t seed = 1; seed <= 8; ++seed) {
        studio::LayoutRequest request;
        request.family = "stacks";
        request.screwsMin = plan->screws.first;
        request.screwsMax = plan->screws.second;
        // Takes the top of the layer range, while the screw count may fall anywhere between the
        // plan's two ends.
        request.layers = plan->layers.second;
        request.symmetric = seed % 2 == 0;
        request.area = studio::BoardArea::Band(plan->width);
        engine::RandomStream random(seed);
        // Each seed gets a single attempt here, without the retry loop of the family test, which
        // is why four boards out of eight are enough.
        auto board = studio::LayOutBoard(request, random, shapes);
        if (!board) continue;
        ++made;
        const std::string what = "stacks seed " + std::to_string(seed);
        // An empty string means the board fits the plan; otherwise the text names what is out of
        // range and is printed with the failure.
        EXPECT_TRUE(studio::OutsideCurve(*board, *plan).empty()) << what << ": " << studio::OutsideCurve(*board, *plan);
        // Width and height alone could be met by a few far-flung bars, so the covered share must
        // reach 0.7 as well.
        const studio::RoomFill fill = studio::FillOf(*board, request.area, shapes);
        EXPECT_GE(fill.width, studio::MIN_ROOM_SPAN) << what;
        EXPECT_GE(fill.height, studio::MIN_ROOM_SPAN) << what;
        EXPECT_GE(fill.covered, 0.7f) << what;
        ExpectFair(*board, what, request.area, true);
        studio::ColouringPlan colouring;
        colouring.byDepth = true;
        colouring.group = plan->group;
        std::string problem;
        ASSERT_TRUE(studio::DecorateBoard(*board, colouring, {{"rope", 2}, {"ice", 2}}, random, problem))
            << what << ": " << problem;
        for (const auto& p : studio::Validate(*board, 0))
            ADD_FAILURE() << what << ": " << p.ToString();
    }
    EXPECT_GE(made, 4) << "too few boards out of eight seeds";
}

TEST_F(GenerateTest, ABoardOutsideItsLevelsRangeIsNamedWithTheRange) {
    LevelDef level;
    level.layers.resize(2);
    // One bar of three screws in each of two layers makes 6 screws in all, the figure the messages
    // below quote.
    for (auto& layer : level.layers) {
        BarDef bar;
        bar.screws.resize(3);
        layer.bars.push_back(bar);
    }
    studio::LevelPlan plan;
    plan.screws = {6, 9};
    plan.layers = {2, 3};
    EXPECT_EQ(studio::OutsideCurve(level, plan), "");
    plan.screws = {9, 12};
    EXPECT_EQ(studio::OutsideCurve(level, plan), "6 screws, outside the curve's 9 to 12");
    // The 6 screws now fit exactly, which shows that both ends of a range are included and leaves
    // the layer count as the only complaint.
    plan.screws = {6, 6};
    plan.layers = {3, 4};
    EXPECT_EQ(studio::OutsideCurve(level, plan), "2 layers, outside the curve's 3 to 4");
}

TEST_F(GenerateTest, TheSameLevelAndSeedGiveTheSameBoardByteForByte) {
    const auto& shapes = BarShapeCatalogue::Default();
    auto make = [&](uint32_t seed) {
        // The stream is built inside the lambda, so each call starts from the same state and
        // nothing carries over from one call to the next.
        engine::RandomStream random(studio::CandidateSeed(40, seed, 0));
        studio::LayoutRequest request;
        request.family = "planks";
        request.screwsMin = 12;
        request.screwsMax = 18;
        request.layers = 3;
        std::optional<LevelDef> board;
        for (int attempt = 0; attempt < 40 && !board; ++attempt)
            board = studio::LayOutBoard(request, random, shapes);
        // Failures come back as text too, so the check on the first result keeps two missing
        // boards from passing as equal.
        if (!board) return std::string("no board");
        std::string problem;
        studio::ColouringPlan colouring;
        colouring.byDepth = true;
        colouring.group = 6;
        if (!studio::DecorateBoard(*board, colouring, {{"ice", 2}, {"shutter", 1}}, random, problem)) return problem;
        return studio::LevelWriter::Write(*board);
    };
    const std::string first = make(7);
    EXPECT_NE(first, "no board");
    EXPECT_EQ(first, make(7));
    EXPECT_NE(first, make(8));
    // Changing only the level or only the last argument must change the seed, or different levels
    // or candidates would draw the same boards.
    EXPECT_NE(studio::CandidateSeed(40, 7, 0), studio::CandidateSeed(41, 7, 0));
    EXPECT_NE(studio::CandidateSeed(40, 7, 0), studio::CandidateSeed(40, 7, 1));
}

TEST_F(GenerateTest, AShippedLevelComesOutTheSameFromTheSameSeedSolvedAndWinningInReplay) {
    std::vector<std::string> problems;
    auto path = std::filesystem::path(engine::AssetRoot::Get()) / ".." / "tools" / "level-curve.json";
    auto curve = LevelCurve::Load(path.string(), problems);
    ASSERT_TRUE(curve);
    studio::GenerateOptions options;
    options.candidates = 3;
    auto first = studio::GenerateLevel(*curve, 3, options);
    ASSERT_TRUE(first.level) << first.problem;
    EXPECT_EQ(first.level->solve.status, studio::SolveStatus::Solved);
    auto again = studio::GenerateLevel(*curve, 3, options);
    ASSERT_TRUE(again.level) << again.problem;
    // Comparing the written text covers every field the writer puts out. The solution is kept
    // beside the level and not in it, so it is compared separately.
    EXPECT_EQ(studio::LevelWriter::Write(first.level->level), studio::LevelWriter::Write(again.level->level));
    EXPECT_EQ(first.level->solve.solution, again.level->solve.solution);
    // Only the seed changes and the candidate count stays at 3, so a different board can come from
    // nothing but the seed.
    options.seed = 1;
    auto other = studio::GenerateLevel(*curve, 3, options);
    ASSERT_TRUE(other.level) << other.problem;
    EXPECT_NE(studio::LevelWriter::Write(first.level->level), studio::LevelWriter::Write(other.level->level));
}

// The shipped set is the generator's output: a big board made again from the
// default seed is the file in assets/levels, byte for byte.
TEST_F(GenerateTest, AShippedStacksLevelRegeneratesByteForByte) {
    std::vector<std::string> problems;
    auto path = std::filesystem::path(engine::AssetRoot::Get()) / ".." / "tools" / "level-curve.json";
    auto curve = LevelCurve::Load(path.string(), problems);
    ASSERT_TRUE(curve);
    auto made = studio::GenerateLevel(*curve, 100, {});
    ASSERT_TRUE(made.level) << made.problem;
    // Binary mode keeps line ends as they are on disk, which a byte for byte comparison needs on
    // Windows.
    auto read = [](const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    };
    const auto out = std::filesystem::temp_directory_path() / "generate-test-level-100.json";
    std::string problem;
    ASSERT_TRUE(studio::WriteLevelFile(made.level->level, out.string(), problem)) << problem;
    // Any change to the curve, the layout, the decoration or the writer that alters level 100
    // fails here until the asset is generated again.
    EXPECT_EQ(read(out), read(std::filesystem::path(engine::AssetRoot::Get()) / "levels" / "level 100.json"));
    std::filesystem::remove(out);
}

TEST_F(GenerateTest, TheLessonsFirstScrewIsFreeAndFillsTheFirstBox) {
    const auto& shapes = BarShapeCatalogue::Default();
    studio::LayoutRequest request;
    request.family = "lesson";
    // Equal ends leave the layout no choice but exactly 6 screws.
    request.screwsMin = request.screwsMax = 6;
    engine::RandomStream random(1);
    auto board = studio::LayOutBoard(request, random, shapes);
    ASSERT_TRUE(board);
    std::string problem;
    ASSERT_TRUE(studio::DecorateBoard(*board, {true, 3, 0}, {}, random, problem)) << problem;
    // Comes last because it needs the boxes and colours of the decorated board. The validator
    // below then runs on the result, so the matching must not break the level's rules.
    studio::MatchFirstScrewToFirstBox(*board);
    const auto& first = board->layers.front().bars.front().screws.front();
    std::vector<const BarDef*> higher;
    // The first screw sits in layer 0, so everything from layer 1 up could cover it.
    for (size_t h = 1; h < board->layers.size(); ++h)
        for (const BarDef& bar : board->layers[h].bars)
            higher.push_back(&bar);
    EXPECT_EQ(studio::CoverOf(first.position, higher, shapes), studio::Cover::Free);
    EXPECT_EQ(first.color, board->boxes.front().screwId);
    EXPECT_EQ(first.shape, board->boxes.front().shapes.front());
    nGame::nLevel::LevelProblems problems;
    nGame::nLevel::LevelValidator::Validate(*board, "lesson", shapes, problems);
    // The streamed message is evaluated only when the check fails, so front() is never called on
    // an empty list.
    EXPECT_TRUE(problems.empty()) << problems.front().ToString();
}

}  // namespace
