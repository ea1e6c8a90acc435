/*
 * Checks that level files survive being written, and that the authoring commands change them as
 * asked. The LevelWriter tests send a level through the writer, the reader and the writer again
 * and compare the two texts. The command tests run RunAuthoring through the fixture's Capture,
 * then look at the exit status, the captured out and err, and the file on disk. Within a test the
 * commands build on each other, because a command without --out changes the fixture's file in
 * place.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "StudioFileFixture.h"
#include "authoring/AuthoringCommand.h"
#include "authoring/LevelWriter.h"
#include "game/nGame/nLevel/LevelReader.h"

namespace fs = std::filesystem;
using nGame::nLevel::BarShapeCatalogue;
using nGame::nLevel::LevelDef;
using nGame::nLevel::LevelReader;
using studio::LevelWriter;

namespace {

using studiotest::DataDir;
using studiotest::ReadText;

// A failed read is recorded as a test failure with the first problem, but still returns an empty
// optional, so callers assert on the result before using it. Only the presence of a level is
// checked, not the absence of problems.
std::optional<LevelDef> Parse(const std::string& text, bool wholeLevel = true) {
    auto r = LevelReader::Read(text, "level", BarShapeCatalogue::Default(), wholeLevel);
    EXPECT_TRUE(r.level) << (r.problems.empty() ? "" : r.problems.front().ToString());
    return r.level;
}

TEST(LevelWriter, EveryLevelFileReadsBackAsTheSameLevel) {
    std::vector<fs::path> files;
    for (const std::string& dir :
         {DataDir() + "/levels", DataDir() + "/studio-authoring", DataDir() + "/../../assets/levels"})
        for (const auto& e : fs::recursive_directory_iterator(dir))
            if (e.path().extension() == ".json") files.push_back(e.path());
    // Guards against passing on nothing: with too few files found, the loop below would prove
    // little.
    ASSERT_GT(files.size(), 20u);
    for (const fs::path& f : files) {
        auto first = LevelReader::Read(ReadText(f.string()), f.filename().string(), BarShapeCatalogue::Default());
        if (!first.Ok()) continue;  // fixtures of refused files
        std::string written = LevelWriter::Write(*first.level);
        auto again = Parse(written);
        ASSERT_TRUE(again) << f;
        // Writing what was read back must give the same text again. Comparing text covers the
        // whole level without a field by field comparison.
        EXPECT_EQ(LevelWriter::Write(*again), written) << f;
    }
}

TEST(LevelWriter, EveryFieldOffItsDefaultSurvivesTheRoundTrip) {
    auto base = Parse(ReadText(DataDir() + "/levels/level special 1.json"));
    ASSERT_TRUE(base);
    LevelDef def = *base;
    def.isLevelHard = def.isTimeCounterLevel = true;
    def.timeLimit = 75;
    def.slotCount = 4;
    // The quotes inside the name have to be escaped in the JSON to come back intact.
    def.banner = "ui/\"quoted\" banner";
    def.backgroundIdx = 3;
    auto& bar = def.layers[0].bars[0];
    bar.xPadding = 0.3f;
    bar.yPadding = 0.7f;
    bar.body = nGame::nLevel::BarBodyType::Dynamic;
    bar.thickness = 0.1f;  // not exact in binary: must still come back the same
    bar.rotate = -12.5f;
    nGame::nLevel::BarDef shaped;
    shaped.shape = "ring-8";
    shaped.position = {1.25f, -0.1f};
    shaped.rotation = 33.3f;
    shaped.scale = {0.5f, 2};
    shaped.isUpdateCollider = false;
    shaped.body = nGame::nLevel::BarBodyType::Static;
    shaped.groupIds = {1};
    // This bar uses a named shape where bars[0] is edited in place, so the bar added here ends up
    // as bars[1] of its layer, which the checks at the end rely on.
    def.layers[1].bars.push_back(shaped);
    auto& s = def.groups[0].screws[0];
    s.shape = 2;
    s.scale = 1.3f;
    // From here several blockers are piled onto one screw. The point is that each field is carried
    // through, not that the level could be played.
    s.isShutter = s.isShutterOpening = true;
    s.linkScrew = 2;
    s.swapScrew = 2;
    s.keyScrew = 2;
    s.isHidden = true;
    auto& t = def.groups[0].screws[1];
    t.isBomb = true;
    t.bombCounter = 4;
    t.chainScrews = {1};
    // A value this small would come back as zero if it were written with six fixed decimals.
    t.position = {0.1f, 1e-7f};

    std::string text = LevelWriter::Write(def);
    // wholeLevel is false here and true by default; this definition is made to exercise fields and
    // is not a complete, sensible level.
    auto back = Parse(text, false);
    ASSERT_TRUE(back);
    EXPECT_EQ(LevelWriter::Write(*back), text);
    // Equal texts cannot reveal a field the writer leaves out, as it would be absent from both. So
    // a selection of fields is compared with the values that were set. Exact float comparison is
    // intended: the nearest float must come back.
    EXPECT_EQ(back->banner, def.banner);
    EXPECT_EQ(back->layers[0].bars[0].thickness, 0.1f);
    EXPECT_EQ(back->layers[1].bars[1].rotation, 33.3f);
    EXPECT_FALSE(back->layers[1].bars[1].isUpdateCollider);
    EXPECT_EQ(back->groups[0].screws[1].position.y, 1e-7f);
    EXPECT_EQ(back->groups[0].screws[1].chainScrews, std::vector<int>{1});
    EXPECT_TRUE(back->groups[0].screws[0].isShutterOpening);
}

class AuthoringCommand : public studiotest::StudioFileFixture {
protected:
    AuthoringCommand() : StudioFileFixture("authoring") {}
    // Returns the command's exit status; what it printed is left in out and err until the next
    // run.
    int Run(const std::string& command, std::vector<std::string> args) {
        return Capture([&] { return studio::RunAuthoring(command, args); });
    }
};

TEST_F(AuthoringCommand, ReportPrintsTheThreeReports) {
    ASSERT_EQ(Run("report", {file}), 0) << err;
    // The remaining list is empty because boxes and screws match. The depth counts add up to the
    // total: 7 + 1 + 1 = 9.
    EXPECT_EQ(out, "TotalScrews: 9\nScrewsRemaining:\nScrewsBlockData:\n0    7\n1    1\n2    1\n");
}

TEST_F(AuthoringCommand, AnOperationWritesInPlaceOrToOutAndASeedRepeatsIt) {
    std::string a = (dir / "a.json").string(), b = (dir / "b.json").string();
    // The same request goes to two outputs, and neither run touches the source file, so both start
    // from the same level and can differ only by their random draws.
    ASSERT_EQ(Run("bomb", {"3", file, "--seed", "12", "--out", a}), 0) << err;
    EXPECT_EQ(out, "seed: 12\nwrote: " + a + "\n");
    ASSERT_EQ(Run("bomb", {"3", file, "--seed", "12", "--out", b}), 0) << err;
    EXPECT_EQ(ReadText(a), ReadText(b));
    auto level = Parse(ReadText(a));
    ASSERT_TRUE(level);
    int bombs = 0;
    for (auto& layer : level->layers)
        for (auto& bar : layer.bars)
            for (auto& s : bar.screws)
                bombs += s.isBomb;
    EXPECT_EQ(bombs, 3);

    // Without --out the fixture's file itself is rewritten, and the steps after this one work on
    // the result.
    ASSERT_EQ(Run("layer-color", {"2", file}), 0) << err;
    EXPECT_NE(ReadText(file).find("\"layerOrder\": 21"), std::string::npos);
    // An unbalanced result is written (editing goes on) with a note that the game refuses it for now.
    ASSERT_EQ(Run("slot-shape", {"Triangle", "2", file, "--seed", "1"}), 0) << err;
    EXPECT_NE(err.find("note: the game does not load it yet"), std::string::npos) << err;
    ASSERT_EQ(Run("report", {file}), 0) << err;
    // Triangle slots have no Triangle screw, so only the screws they took show.
    EXPECT_NE(out.find("5    Red    Phillips    1\n"), std::string::npos) << out;
}

TEST_F(AuthoringCommand, RefusalsAndBadArgumentsLeaveTheFileAlone) {
    std::string before = ReadText(file);
    // One refused call: rc is 1 when the request is well formed but the level cannot meet it, and
    // 2 when the arguments themselves are wrong. The message is matched as a part of err.
    struct Case {
        std::string command;
        std::vector<std::string> args;
        int rc;
        const char* message;
    };
    for (const Case& c : std::vector<Case>{
             {"screws-from-boxes", {"3,3", file}, 1, "Số lượng input không khớp với tổng số screw!"},
             {"ice", {"12", file}, 1, "but only 9 screws have no ice"},
             {"ice", {"-1", file}, 2, "expected a count"},
             {"boxes", {"some", file}, 2, "expected auto or random"},
             {"rope", {file}, 2, "usage: level-studio rope N FILE"},
             {"rope", {"2", file, "--seed", "x"}, 2, "--seed takes a whole number"},
             {"lock", {"2", file, "--add"}, 2, "--add is for"},
             {"color", {(dir / "missing.json").string()}, 2, "no such level file"},
         }) {
        EXPECT_EQ(Run(c.command, c.args), c.rc) << c.command;
        EXPECT_NE(err.find(c.message), std::string::npos) << c.command << ": " << err;
        // The comparison is repeated after each case, so a failure names the command that changed
        // the file.
        EXPECT_EQ(ReadText(file), before) << c.command;
    }
    // A refused command must not leave a temporary file beside the level either.
    EXPECT_FALSE(fs::exists(file + ".tmp"));
}

}  // namespace
