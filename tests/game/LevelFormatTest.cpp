/*
 * Checks level files from their text to the built scene tree. Good files are read field by field;
 * broken ones are made by editing the parsed JSON of a good file, writing it back to text and
 * reading it again, and each must give no level and a problem naming the field at fault.
 * Oversized, deeply nested and missing input goes through the same reader and loader. The last
 * test builds a level and compares its objects with the definition. Most expectations rest on the
 * contents of two data files, so a change to those files shifts indices and ids here.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "engine/Json.h"
#include "engine/physics/PolygonGeometry.h"
#include "game/nGame/LayerMaskManager.h"
#include "game/nGame/nGameComponent/Bar.h"
#include "game/nGame/nGameComponent/GameLayer.h"
#include "game/nGame/nLevel/LevelBuilder.h"
#include "game/nGame/nLevel/LevelLoader.h"
#include "support/EngineFixture.h"

using namespace nGame::nLevel;
using engine::Json;

namespace {

// Without the variable the path is relative, so the tests then have to run from the directory that
// holds tests/data.
std::string DataDir() {
    const char* env = std::getenv("SCREW_TEST_DATA");
    return env ? env : "tests/data";
}
std::string LevelPath(const std::string& name) {
    return DataDir() + "/levels/" + name;
}
// A file that cannot be opened gives an empty string and no error here. Binary mode keeps the
// bytes as they are on disk.
std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}
// One problem to a line, for failure messages; empty when there are none.
std::string Describe(const LevelProblems& problems) {
    std::string out;
    for (const auto& p : problems)
        out += p.ToString() + "\n";
    return out;
}

TEST(LevelFormat, TheShapeCatalogueLoadsWithConvexPartsOfAtMostEightVertices) {
    const auto& catalogue = BarShapeCatalogue::Default();
    // An ASSERT, because the ring found by name below is used without a further check.
    for (const char* name : {"straight-2", "straight-6", "l-3x2", "t-3x3", "plate-3x3", "ring-8", "ring-12"})
        ASSERT_NE(catalogue.Find(name), nullptr) << name;
    // Goes through the whole catalogue and not just the names above, so a newly added shape is
    // checked as well.
    for (const auto& [name, shape] : catalogue.Shapes()) {
        EXPECT_FALSE(shape.parts.empty()) << name;
        for (const auto& part : shape.parts)
            EXPECT_TRUE(engine::PolygonGeometry::IsUsableConvexPart(part)) << name;
    }
    // A ring has a hole: its centre is not on the bar.
    const BarShape* ring = catalogue.Find("ring-8");
    EXPECT_FALSE(ring->Contains({0, 0}));
    EXPECT_TRUE(ring->Contains({1.5f, 0}));
}

// Expects exactly what the data file holds, by position. Bars and screws are addressed by index,
// so putting a new one before an existing one in the file breaks these checks.
TEST(LevelFormat, AGoodLevelReadsInFileOrderWithEveryField) {
    auto r = LevelLoader::LoadFile(LevelPath("level 1.json"));
    // The level is an optional and is dereferenced next, so the test has to stop here when reading
    // failed.
    ASSERT_TRUE(r.Ok()) << Describe(r.problems);
    const LevelDef& l = *r.level;
    EXPECT_TRUE(l.isTimeCounterLevel);
    EXPECT_EQ(l.timeLimit, 90);
    EXPECT_EQ(l.slotCount, 5);
    ASSERT_EQ(l.boxes.size(), 2u);
    EXPECT_EQ(l.boxes[0].screwId, 5);
    EXPECT_EQ(l.boxes[0].count(), 4);
    EXPECT_EQ(l.boxes[0].ScrewColor(), "Red");
    ASSERT_EQ(l.layers.size(), 2u);
    EXPECT_EQ(l.layers[0].barColor, 2);
    const BarDef& rect = l.layers[0].bars[0];
    EXPECT_TRUE(rect.isRectShape);
    EXPECT_FALSE(rect.isUpdateCollider);
    // A rope is authored on one of its two screws: this one names screw 2 as its partner.
    EXPECT_EQ(rect.screws[0].linkScrew, 2);
    EXPECT_TRUE(rect.screws[2].isIce);
    const BarDef& straight = l.layers[0].bars[1];
    EXPECT_EQ(straight.shape, "straight-3");
    EXPECT_FLOAT_EQ(straight.rotation, 90);
    EXPECT_FLOAT_EQ(straight.thickness, 0.12f);
    EXPECT_EQ(straight.screws[0].keyScrew, 6);
    EXPECT_EQ(straight.screws[1].shape, 1);
    EXPECT_FLOAT_EQ(straight.screws[1].scale, 1.2f);
    EXPECT_EQ(straight.screws[1].bombCounter, 7);
    const BarDef& l3 = l.layers[1].bars[0];
    EXPECT_EQ(l3.body, BarBodyType::Dynamic);
    EXPECT_TRUE(l3.screws[0].isShutter && l3.screws[0].isShutterOpening);
    EXPECT_EQ(l3.screws[0].chainScrews, std::vector<int>{7});
    EXPECT_EQ(l3.screws[1].swapScrew, 8);
    EXPECT_TRUE(l3.screws[1].isHidden);
}

// On a special level the screws belong to groups and not to bars. Each screw carries its own
// layer, and a bar joins a group by listing the group's id.
TEST(LevelFormat, ASpecialLevelCarriesGroupsAndScrewLayers) {
    auto r = LevelLoader::LoadFile(LevelPath("level special 1.json"));
    ASSERT_TRUE(r.Ok()) << Describe(r.problems);
    EXPECT_TRUE(r.level->isSpecial);
    EXPECT_EQ(r.level->backgroundIdx, 0);
    ASSERT_EQ(r.level->groups.size(), 1u);
    EXPECT_EQ(r.level->groups[0].screws[0].layer, 2);
    EXPECT_EQ(r.level->layers[2].bars[0].groupIds, std::vector<int>{1});
}

// Each case breaks the good level in one way and names the field it expects.
struct Broken {
    const char* name;
    std::function<void(Json&)> edit;
    const char* field;
    const char* message;
};

// Returns a reference into the document, so assigning through it edits the level. The ids in
// "level 1.json" run on in file order: bar 0 of layer 0 holds 1 to 3, bar 1 holds 4 and 5, and bar
// 0 of layer 1 holds 6 to 8. Screw(j, 0, 1, 0) is therefore screw 4.
Json& Screw(Json& j, int layer, int bar, int screw) {
    return j["layers"][layer]["bars"][bar]["screws"][screw];
}

class BrokenLevels : public ::testing::TestWithParam<Broken> {};

TEST_P(BrokenLevels, AreRefusedWithTheFileAndTheField) {
    // Parsed anew for each case, so no edit reaches another one.
    Json j = *engine::ParseJson(ReadText(LevelPath("level 1.json")));
    GetParam().edit(j);
    // The document goes back through text, so the reader's parsing is covered too. The file name
    // is passed in only to appear in the problems.
    auto r = LevelReader::Read(j.dump(), "level 1.json", BarShapeCatalogue::Default());
    EXPECT_FALSE(r.level.has_value());
    // One edit may cause several problems, so it is enough that the wanted one is among them, in
    // whatever place.
    bool found = false;
    for (const auto& p : r.problems)
        if (p.file == "level 1.json" && p.field == GetParam().field &&
            p.message.find(GetParam().message) != std::string::npos)
            found = true;
    EXPECT_TRUE(found) << "wanted " << GetParam().field << ": " << GetParam().message << "\ngot:\n"
                       << Describe(r.problems);
}

// The expected field is not always the edited one. RopeToAScrewTiedElsewhere ties screw 2 to 3,
// and the problem is reported at screw 1, which already names 2 as its partner. SwapOnBothSides
// edits screw 8 and is reported at 7. In ChainAndKeyInACircle screw 4 has 6 as its key, 6 has 7 on
// its chain, and the edit gives 7 the key 4, which closes the circle.
const Broken BROKEN[] = {
    {"UnknownColour", [](Json& j) { Screw(j, 0, 0, 1)["color"] = 12; }, "layers[0].bars[0].screws[1].color",
     "out of range: 12"},
    {"UnknownScrewShape", [](Json& j) { Screw(j, 0, 0, 1)["shape"] = 4; }, "layers[0].bars[0].screws[1].shape",
     "out of range"},
    {"UnknownBarShape", [](Json& j) { j["layers"][0]["bars"][1]["shape"] = "banana"; }, "layers[0].bars[1].shape",
     "unknown shape 'banana'"},
    {"BoxesShortOfAColour",
     [](Json& j) {
         // The box loses its fourth slot, so four blue screws face three places.
         j["boxes"][1]["shapes"] = {0, 0, 0};
     },
     "boxes", "Blue Phillips: 4 screws but 3 box slots"},
    {"BoxSlotOfTheWrongShape",
     [](Json& j) {
         // The box still has four slots for its colour, but none for the star screw. Slots are
         // matched by colour and shape together, not by colour alone.
         j["boxes"][0]["shapes"] = {0, 0, 0, 2};
     },
     "boxes", "Red Star: 1 screws but 0 box slots"},
    {"MissingRopePartner", [](Json& j) { Screw(j, 0, 0, 0)["linkScrew"] = 99; },
     "layers[0].bars[0].screws[0].linkScrew", "no screw has id 99"},
    {"KeyOnItself", [](Json& j) { Screw(j, 0, 1, 0)["keyScrew"] = 4; }, "layers[0].bars[1].screws[0].keyScrew",
     "refers to the screw itself"},
    {"RopeToAScrewTiedElsewhere", [](Json& j) { Screw(j, 0, 0, 1)["linkScrew"] = 3; },
     "layers[0].bars[0].screws[0].linkScrew", "tied to screw 3 already"},
    {"SwapOnBothSides", [](Json& j) { Screw(j, 1, 0, 2)["swapScrew"] = 7; }, "layers[1].bars[0].screws[1].swapScrew",
     "authored on both screws"},
    {"ChainAndKeyInACircle", [](Json& j) { Screw(j, 1, 0, 1)["keyScrew"] = 4; }, "layers[0].bars[1].screws[0]",
     "wait on each other in a circle"},
    {"RopeToALockedScrew", [](Json& j) { Screw(j, 0, 0, 1)["keyScrew"] = 3; }, "layers[0].bars[0].screws[1]",
     "a roped screw cannot be locked"},
    {"RopeToAChainMaster", [](Json& j) { Screw(j, 0, 0, 0)["linkScrew"] = 6; }, "layers[1].bars[0].screws[0]",
     "a roped screw cannot be a chain master"},
    {"SwapAcrossShapes", [](Json& j) { Screw(j, 1, 0, 2)["shape"] = 1; }, "layers[1].bars[0].screws[1].swapScrew",
     "same shape"},
    {"DuplicateId", [](Json& j) { Screw(j, 1, 0, 2)["id"] = 1; }, "layers[1].bars[0].screws[2].id",
     "id 1 is already used by layers[0].bars[0].screws[0]"},
    {"LayerAbove23", [](Json& j) { j["layers"][1]["layerOrder"] = 24; }, "layers[1].layerOrder",
     "out of range: 24 (expected 0 to 23)"},
    {"NegativeLayer", [](Json& j) { j["layers"][1]["layerOrder"] = -1; }, "layers[1].layerOrder", "out of range"},
    {"ScrewOutsideItsBar",
     [](Json& j) {
         // A plausible number in the wrong place: the position as a whole is reported, because
         // only the bar's shape can tell that it is wrong.
         Screw(j, 0, 1, 0)["position"] = {1.0, 1.0};
     },
     "layers[0].bars[1].screws[0].position", "outside its bar"},
    {"AbsurdCoordinate",
     [](Json& j) {
         // Caught earlier than the case above, by the range of the single number, so the field
         // ends in the index of the coordinate.
         Screw(j, 0, 1, 0)["position"] = {1e9, 1.0};
     },
     "layers[0].bars[1].screws[0].position[0]", "out of range"},
    {"NotANumber", [](Json& j) { j["layers"][0]["bars"][1]["rotation"] = "ninety"; }, "layers[0].bars[1].rotation",
     "expected a number"},
    {"FractionalId", [](Json& j) { Screw(j, 0, 0, 2)["id"] = 3.5; }, "layers[0].bars[0].screws[2].id",
     "expected a whole number"},
    {"TwoBlockersOnOneScrew", [](Json& j) { Screw(j, 0, 0, 2)["isShutter"] = true; }, "layers[0].bars[0].screws[2]",
     "at most one of isIce, isShutter and isBomb"},
    {"BombWithoutCounter", [](Json& j) { Screw(j, 0, 1, 1).erase("bombCounter"); },
     "layers[0].bars[1].screws[1].bombCounter", "missing"},
    {"CounterWithoutBomb", [](Json& j) { Screw(j, 0, 0, 1)["bombCounter"] = 3; },
     "layers[0].bars[0].screws[1].bombCounter", "only a bomb screw"},
    {"UnknownField", [](Json& j) { Screw(j, 0, 0, 1)["rop"] = 3; }, "layers[0].bars[0].screws[1].rop", "unknown field"},
    {"NewerVersion", [](Json& j) { j["version"] = 2; }, "version", "unsupported format version 2"},
    {"NoVersion", [](Json& j) { j.erase("version"); }, "version", "missing"},
    {"TimedWithoutTime", [](Json& j) { j["timeLimit"] = 0; }, "timeLimit", "needs a time limit"},
    {"TooManySlots", [](Json& j) { j["slotCount"] = 10; }, "slotCount", "out of range"},
    {"RectangleWithPolygon", [](Json& j) { j["layers"][0]["bars"][0]["collider"] = "polygon"; },
     "layers[0].bars[0].collider", "use box"},
    {"BarWithShapeAndPoints",
     [](Json& j) {
         // This bar already has a named shape, so even one of the two points makes it ambiguous.
         j["layers"][0]["bars"][1]["pointA"] = {0, 0};
     },
     "layers[0].bars[1]", "either a 'shape' or both"},
    {"GroupsOnANormalLevel", [](Json& j) { j["groups"] = Json::array(); }, "groups", "only special levels"},
    {"NoBoxes", [](Json& j) { j["boxes"] = Json::array(); }, "boxes", "at least one colour box"},
    {"BarOnTheFallLine",
     [](Json& j) {
         // Both ends are at -15, so the bar starts exactly on the fall line, which already counts
         // as too low.
         j["layers"][0]["bars"][0]["pointA"] = {-2, -15};
         j["layers"][0]["bars"][0]["pointB"] = {2, -15};
     },
     "layers[0].bars[0].position", "starts at y -15, at or below the fall line y -15"},
    {"WrongBodyType", [](Json& j) { j["layers"][0]["bars"][0]["body"] = "floaty"; }, "layers[0].bars[0].body",
     "expected \"kinematic\""},
};

// The name of each case becomes part of the test's name, so it must be unique and use only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Table, BrokenLevels, ::testing::ValuesIn(BROKEN),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LevelFormat, BrokenSpecialLevelsNameTheirGroups) {
    Json good = *engine::ParseJson(ReadText(LevelPath("level special 1.json")));
    auto expect = [&](std::function<void(Json&)> edit, const std::string& field, const std::string& message) {
        // Each call works on its own copy, so the edits do not add up.
        Json j = good;
        edit(j);
        auto r = LevelReader::Read(j.dump(), "level special 1.json", BarShapeCatalogue::Default());
        EXPECT_FALSE(r.level.has_value());
        bool found = false;
        // Only the field and the message are compared here; the file name is covered by the table
        // above.
        for (const auto& p : r.problems)
            found |= p.field == field && p.message.find(message) != std::string::npos;
        EXPECT_TRUE(found) << field << ": " << message << "\n" << Describe(r.problems);
    };
    // On layer 0 the screw lies below every bar it sits on, so it pins nothing.
    expect([](Json& j) { j["groups"][0]["screws"][1]["layer"] = 0; }, "groups[0].screws[1].position", "pins nothing");
    // The bar names a group that does not exist. The opposite case follows: a group that no bar
    // names.
    expect([](Json& j) { j["layers"][0]["bars"][0]["groupIds"] = {7}; }, "layers[0].bars[0].groupIds[0]",
           "no group has id 7");
    expect(
        [](Json& j) {
            // The new group is well formed and its id is free; its only fault is that no bar lists
            // 2.
            j["groups"].push_back({{"groupID", 2}, {"screws", Json::array()}});
        },
        "groups[1]", "no bar belongs to this group");
    expect([](Json& j) { j["groups"][0]["screws"][0].erase("layer"); }, "groups[0].screws[0].layer", "missing");
    expect(
        [](Json& j) {
            // A screw that would be fine on a normal level is refused here, because it sits on the
            // bar and not in a group.
            j["layers"][0]["bars"][0]["screws"] = {{{"id", 9}, {"position", {0, 0}}, {"color", 0}}};
        },
        "layers[0].bars[0].screws", "belong to its groups");
    // Special levels have a line of their own, higher than the others'.
    expect(
        [](Json& j) {
            // On a normal level -14 would still be above the line at -15, so this case fails if
            // the special level's own line is not used.
            j["layers"][0]["bars"][0]["pointA"] = {-2, -14};
            j["layers"][0]["bars"][0]["pointB"] = {2, -14};
        },
        "layers[0].bars[0].position", "at or below the fall line y -14");
}

TEST(LevelFormat, HostileTextIsRefusedQuickly) {
    const auto& shapes = BarShapeCatalogue::Default();
    // Gives an empty text when there is no problem, so an input that is wrongly accepted fails the
    // check and does not read past the end of the list.
    auto first = [](const LevelReadResult& r) { return r.problems.empty() ? std::string() : r.problems[0].message; };
    EXPECT_NE(first(LevelReader::Read("{\"version\": 1,", "a.json", shapes)).find("not JSON"), std::string::npos);
    EXPECT_NE(first(LevelReader::Read("[1, 2]", "a.json", shapes)).find("expected an object"), std::string::npos);
    // The depth limit has to act before a hundred thousand open brackets can use up the stack of a
    // recursive parser.
    EXPECT_NE(first(LevelReader::Read(std::string(100000, '['), "a.json", shapes)).find("nested deeper"),
              std::string::npos);
    // One byte over the limit. The text is nothing but spaces, so the message shows that the size
    // is checked before the JSON.
    EXPECT_NE(first(LevelReader::Read(std::string(MAX_LEVEL_FILE_BYTES + 1, ' '), "a.json", shapes)).find("too large"),
              std::string::npos);

    auto dir = std::filesystem::temp_directory_path() / "screw-level-format-test";
    std::filesystem::create_directories(dir);
    auto big = dir / "level 999.json";
    {
        // The inner block closes the stream, so the whole file is on disk before it is loaded.
        std::ofstream out(big, std::ios::binary);
        out << std::string(MAX_LEVEL_FILE_BYTES + 10, ' ');
    }
    auto r = LevelLoader::LoadFile(big.string());
    // Has to hold before the first problem is read by index.
    ASSERT_FALSE(r.problems.empty());
    // A problem names the file without its directory.
    EXPECT_EQ(r.problems[0].file, "level 999.json");
    EXPECT_NE(r.problems[0].message.find("file too large"), std::string::npos);
    std::filesystem::remove_all(dir);

    EXPECT_FALSE(LevelLoader::LoadFile(LevelPath("level 404.json")).Ok());
    // A key is not a path: one that climbs out of the level directory must not load anything.
    EXPECT_FALSE(LevelLoader::LoadKey("../../etc/passwd").Ok());
}

using LevelBuild = testsupport::EngineFixture;

// Building creates game objects, so this test runs on the engine fixture, unlike the reading tests
// above.
TEST_F(LevelBuild, TheTreeKeepsTheFileOrderAndLayersBarsAndScrewsAsAuthored) {
    auto r = LevelLoader::LoadFile(LevelPath("level 1.json"));
    ASSERT_TRUE(r.Ok());
    std::vector<int> screwIds;
    LevelBuildHooks hooks;
    // Records each screw's id as it is built. The list therefore shows the order of building,
    // which the lookup by id could not.
    hooks.onScrew = [&](engine::GameObject*, const ScrewDef& s) { screwIds.push_back(s.id); };
    BuiltLevel built = LevelBuilder::Build(*r.level, "level 1", nullptr, hooks);
    EXPECT_EQ(built.root->Name(), "level 1");
    ASSERT_EQ(built.layers.size(), 2u);
    EXPECT_EQ(built.bars.size(), 4u);
    // Eight screws over all bars and layers, in the order in which the file lists them.
    EXPECT_EQ(screwIds, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(built.layers[1]->GetComponent<nGame::nGameComponent::GameLayer>()->layerOrder, 1);
    // Screws sit under their bars, at their world positions, on the screw layer.
    engine::GameObject* five = built.screwById.at(5);
    // Screw 5 is the second one on the second bar, so that bar must be its parent.
    EXPECT_EQ(five->Parent(), built.bars[1]);
    EXPECT_NEAR(five->GetTransform()->Position().y, 3.0f, 1e-4f);
    // The scale in the world, multiplied up through all parents, equals the authored 1.2; a bar or
    // layer with a scale of its own would show here.
    EXPECT_NEAR(five->GetTransform()->LossyScale().x, 1.2f, 1e-4f);
    EXPECT_EQ(five->Layer(), nGame::LayerMaskManager::SCREW_LAYER);
    // Bars get one physics layer for each level layer: the third bar is on layer order 1, so it is
    // one above the first.
    EXPECT_EQ(built.bars[2]->Layer(), nGame::LayerMaskManager::BAR0_LAYER + 1);
    // Every authored screw lies on its bar's collider, as the validator saw it.
    for (engine::GameObject* barObject : built.bars) {
        auto* bar = barObject->GetComponent<nGame::nGameComponent::Bar>();
        for (engine::Transform* child : barObject->GetTransform()->Children()) {
            // Matches names that begin with "Screw"; other children of a bar are passed over.
            if (child->GetGameObject()->Name().rfind("Screw", 0) == 0) {
                EXPECT_TRUE(bar->IsScrewInBar(child->GetGameObject()));
            }
        }
    }
}

}  // namespace
