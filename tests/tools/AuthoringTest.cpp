/*
 * Runs the authoring operations on levels held in memory and checks what they leave behind. Levels
 * come from fixture files through Load or are built by Row; the random operations also take a
 * seeded stream, and operations report through an Outcome with an error text and a log. Results
 * are read back through All, or through Text when whole levels are compared. Random placements are
 * mostly checked by counts and rules, not exact spots. Each draw advances the stream, so adding an
 * operation before another changes what the later one picks.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "authoring/AuthoringReports.h"
#include "authoring/BlockerPlacement.h"
#include "authoring/LayerTools.h"
#include "authoring/LevelWriter.h"
#include "authoring/ScrewColoring.h"
#include "game/nGame/nLevel/LevelReader.h"
#include "game/nGame/nLevel/LevelValidator.h"
#include "support/EngineFixture.h"

using namespace studio::authoring;
using nGame::nLevel::BarDef;
using nGame::nLevel::LayerDef;
using nGame::nLevel::ScrewBoxData;

namespace {

// Colour ids as they stand in the level data; reports print them by name, for example 5 as Red.
constexpr int RED = 5, BLUE = 3, YELLOW = 2;

std::string DataDir() {
    const char* env = std::getenv("SCREW_TEST_DATA");
    return env ? env : "tests/data";
}

// A bad file is recorded as a failure and gives back whatever level could be read, or an empty
// one, so the test goes on after it.
LevelDef Load(const std::string& name) {
    std::ifstream in(DataDir() + "/studio-authoring/" + name, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    auto r = nGame::nLevel::LevelReader::Read(ss.str(), name, nGame::nLevel::BarShapeCatalogue::Default());
    EXPECT_TRUE(r.Ok()) << name << ": " << (r.problems.empty() ? "" : r.problems.front().ToString());
    return r.level.value_or(LevelDef{});
}

// Shape 0 is Phillips, 1 is Star and 2 is Diamond, as the reports and errors below name them.
// Blocker fields keep their defaults.
ScrewDef Sc(int id, float x, float y, int color, int shape = 0) {
    ScrewDef s;
    s.id = id;
    s.position = {x, y};
    s.color = color;
    s.shape = shape;
    return s;
}

// Screw positions are in the same space as the end points a and b, not relative to the bar's
// centre, which is set to their midpoint.
BarDef Rect(engine::Vector2 a, engine::Vector2 b, std::vector<ScrewDef> screws) {
    BarDef bar;
    bar.isRectShape = true;
    bar.isUpdateCollider = false;
    bar.pointA = a;
    bar.pointB = b;
    bar.position = (a + b) / 2;
    bar.screws = std::move(screws);
    return bar;
}

// One layer, one long bar, `n` screws of a colour two units apart.
LevelDef Row(int n, int color, int layers = 1) {
    // Ids run from layer * 100 + 1, so id / 100 gives the layer as long as n stays below 100: two
    // layers of 7 hold 1 to 7 and 101 to 107. Layers lie 3 units apart in y. No boxes are added.
    LevelDef def;
    for (int l = 0; l < layers; ++l) {
        std::vector<ScrewDef> screws;
        for (int i = 0; i < n; ++i)
            screws.push_back(Sc(l * 100 + i + 1, -6.0f + 2.0f * i, l * 3.0f, color));
        def.layers.push_back(LayerDef{l, 0, {Rect({-6, l * 3.0f}, {-6.0f + 2.0f * (n - 1), l * 3.0f}, screws)}});
    }
    return def;
}

// The pointers lead into def itself, so writing through them changes the level, and adding screws,
// bars or layers can leave them dangling.
std::vector<ScrewDef*> All(LevelDef& def) {
    return CollectScrews(def);
}

// The written text stands in for comparing two levels field by field.
std::string Text(const LevelDef& def) {
    return studio::LevelWriter::Write(def);
}

class Authoring : public testsupport::EngineFixture {};

TEST_F(Authoring, ScrewsRemainingListsEachPairThatTheBoxesDoNotMatch) {
    LevelDef def = Load("stack.json");
    EXPECT_EQ(TotalScrews(def), "9");
    EXPECT_EQ(UpdateScrewsRemaining(def), "");
    EXPECT_FALSE(IsScrewsRemaining(def));

    // The added red Phillips screw has no slot, so the pair shows a surplus of 1. Working on a
    // copy keeps def balanced for the next case.
    LevelDef extra = def;
    extra.layers[0].bars[1].screws.push_back(Sc(20, 0, -3, RED));
    EXPECT_EQ(UpdateScrewsRemaining(extra), "5    Red    Phillips    1\n");

    // Slots of a pair with no screw are not reported; a pair short of slots goes negative.
    LevelDef slots = def;
    // Colour 7 has three slots and no screw, so it stays out of the list. The extra red slot
    // leaves red one screw short, hence -1.
    slots.boxes.push_back(ScrewBoxData{7, {0, 0, 0}});
    slots.boxes.push_back(ScrewBoxData{RED, {0}});
    EXPECT_EQ(UpdateScrewsRemaining(slots), "5    Red    Phillips    -1\n");
}

TEST_F(Authoring, BlockDepthsComeFromTheGameBuildingTheLevel) {
    LevelDef def = Load("stack.json");
    // Screw 2 lies under the layer-1 bar (depth 2 - 1 + 1), screw 6 under the layer-2 bar (2 - 2 + 1).
    EXPECT_EQ(UpdateScrewsBlockData(def), "0    7\n1    1\n2    1\n");
    // SetLevel gathers the reports in one call, so its parts must equal what the separate
    // functions gave.
    LevelReport r = SetLevel(def);
    EXPECT_EQ(r.TotalScrews, "9");
    EXPECT_EQ(r.ScrewsBlockData, "0    7\n1    1\n2    1\n");
    // Screws at depth 1 or more count as blocked: 1 + 1 = 2.
    EXPECT_EQ(GetTotalScrewBlocked(def), 2);

    // A special level's screws carry their layer: screw 1 (layer 2) lies under the layer-3 bar.
    LevelDef special = Load("special.json");
    EXPECT_EQ(UpdateScrewsBlockData(special), "0    1\n1    1\n");
    EXPECT_EQ(GetTotalScrewBlocked(special), 1);
}

TEST_F(Authoring, ColouringGivesEachColourToThreeScrewsInARow) {
    LevelDef def = Row(7, RED, 2);  // 14 screws: runs of three, the last run short
    // One screw starts as a Star to show that colouring also puts shapes back to Phillips.
    def.layers[0].bars[0].screws[0].shape = 1;
    engine::RandomStream rng(11);
    ASSERT_TRUE(RandomColorScrewVer1(def, rng).Ok());
    std::map<int, int> uses;
    for (ScrewDef* s : All(def)) {
        ++uses[s->color];
        EXPECT_EQ(s->shape, 0);
    }
    std::vector<int> counts;
    // Which colours are drawn depends on the seed, so only the sorted use counts are compared: 14
    // screws make four runs of three and one of two.
    for (auto& [c, n] : uses)
        counts.push_back(n);
    std::sort(counts.begin(), counts.end());
    EXPECT_EQ(counts, (std::vector<int>{2, 3, 3, 3, 3}));

    // Highest layer first, and a colour's uses carry over to the next layer.
    LevelDef two = Row(2, RED, 2);
    ASSERT_TRUE(RandomColorScrewVer1(two, rng).Ok());
    auto& top = two.layers[1].bars[0].screws;
    auto& low = two.layers[0].bars[0].screws;
    EXPECT_EQ(top[0].color, top[1].color);
    // The top layer spends two of its colour's three uses. One lower screw takes the third and the
    // other starts a new colour, so exactly one of the two matches.
    EXPECT_EQ((low[0].color == top[0].color) + (low[1].color == top[0].color), 1);

    LevelDef again = Row(7, RED, 2);
    again.layers[0].bars[0].screws[0].shape = 1;
    // A fresh stream is needed, as rng has moved on with the calls above. The starting level must
    // also be the same, including the Star.
    engine::RandomStream same(11);
    RandomColorScrewVer1(again, same);
    EXPECT_EQ(Text(again), Text(def)) << "a seed gives the same colours every time";
}

TEST_F(Authoring, BoxListsFromTheScrews) {
    LevelDef def = Row(7, RED);
    engine::RandomStream rng(3);
    ASSERT_TRUE(AutoBoxData(def, rng).Ok());
    ASSERT_EQ(def.boxes.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(def.boxes[i].screwId, RED);
        // Seven screws fill two boxes of three and leave a last box with one slot.
        EXPECT_EQ(def.boxes[i].count(), i < 2 ? 3 : 1);
    }

    // The highest layer's colours come first in the queue.
    LevelDef layered = Row(3, RED, 2);
    // Only the upper layer turns blue, giving three blue and three red screws, one full box each.
    for (auto& sc : layered.layers[1].bars[0].screws)
        sc.color = BLUE;
    ASSERT_TRUE(AutoBoxData(layered, rng).Ok());
    ASSERT_EQ(layered.boxes.size(), 2u);
    EXPECT_EQ(layered.boxes[0].screwId, BLUE);
    EXPECT_EQ(layered.boxes[1].screwId, RED);

    // Mixed colours and shapes: the boxes then match the screws exactly.
    LevelDef stack = Load("stack.json");
    // The file's own boxes already match the screws, so they are cleared to make sure the match
    // comes from the call.
    stack.boxes.clear();
    ASSERT_TRUE(AutoBoxData(stack, rng).Ok());
    EXPECT_EQ(UpdateScrewsRemaining(stack), "");

    LevelDef random = Row(7, RED);
    ASSERT_TRUE(RandomBoxData(random, rng).Ok());
    ASSERT_EQ(random.boxes.size(), 3u);
    std::set<int> colors;
    for (const auto& box : random.boxes) {
        // Unlike AutoBoxData, this ignores the screws' colours and fills each box: 7 screws round
        // up to three boxes of three Phillips slots.
        EXPECT_EQ(box.shapes, (std::vector<int>{0, 0, 0}));
        colors.insert(box.screwId);
    }
    EXPECT_EQ(colors.size(), 3u) << "colours are drawn without putting back";
}

TEST_F(Authoring, ScrewsFromTheBoxListFreeSoonestTakeTheHeadOfTheQueue) {
    LevelDef def = Load("stack.json");
    std::string before = Text(def);
    engine::RandomStream rng(5);
    // The numbers are group sizes and must add up to the screw count: 3 + 3 is 6, but the level
    // has 9.
    Outcome bad = BoxDataToScrewColor(def, "3,3", rng);
    EXPECT_EQ(bad.error, "Số lượng input không khớp với tổng số screw!");
    EXPECT_EQ(Text(def), before);
    // A part that is not a number is refused as well, again before any screw is changed.
    EXPECT_FALSE(BoxDataToScrewColor(def, "3,x,3", rng).Ok());
    EXPECT_EQ(Text(def), before);

    // Boxes: red, blue, then yellow with a star. Groups of 3: the free screws in
    // level order (1, 3, 4) take the reds, the covered ones (6 at depth 1, 2 at
    // depth 2) come last and draw from the yellow box.
    Outcome ok = BoxDataToScrewColor(def, "3, 3, 3", rng);
    ASSERT_TRUE(ok.Ok()) << ok.error;
    std::map<int, const ScrewDef*> byId;
    // Indexed by id because All returns the screws in level order, not in the order they were
    // given colours.
    for (ScrewDef* s : All(def))
        byId[s->id] = s;
    for (int id : {1, 3, 4})
        EXPECT_EQ(byId[id]->color, RED) << id;
    for (int id : {2, 6})
        EXPECT_EQ(byId[id]->color, YELLOW) << id;
    EXPECT_EQ(UpdateScrewsRemaining(def), "");
    // There is one log line per screw, numbered from 0 in the order served. The last is number 8
    // for screw 2, the most deeply covered screw.
    ASSERT_EQ(ok.log.size(), 9u);
    EXPECT_EQ(ok.log.back().substr(0, 17), "Set: 8_Screw 2_Ye");
    EXPECT_NE(ok.log.back().find("_Layer2"), std::string::npos) << ok.log.back();
}

TEST_F(Authoring, SlotShapesMoveOntoRandomBoxes) {
    LevelDef def = Load("stack.json");  // one Star slot, eight Phillips
    engine::RandomStream rng(9);
    ASSERT_TRUE(AddScrewShape(def, 1, 4, rng).Ok());
    int stars = 0;
    for (const auto& box : def.boxes) {
        // Counts slots of shape 1. The file's Star does not add to the request: the total is 4 and
        // not 1 + 4 = 5.
        stars += static_cast<int>(std::count(box.shapes.begin(), box.shapes.end(), 1));
        // A box's first Phillips slot turns first.
        auto firstPhillips = std::find(box.shapes.begin(), box.shapes.end(), 0);
        // If a box has no Phillips slot left, the search ends at the end of the list and the whole
        // box must then be Stars.
        EXPECT_TRUE(std::all_of(box.shapes.begin(), firstPhillips, [](int s) { return s == 1; }));
    }
    EXPECT_EQ(stars, 4);
}

TEST_F(Authoring, BombsGetCountersFromThreeToFiveAndIceResetsBeforePlacing) {
    LevelDef def = Row(7, RED, 2);
    engine::RandomStream rng(1);
    // Ten of 14 screws become bombs, which leaves four free for the ice below.
    ASSERT_TRUE(AddBomb(def, 10, rng).Ok());
    std::set<int> counters;
    int bombs = 0;
    for (ScrewDef* s : All(def))
        if (s->isBomb) {
            ++bombs;
            counters.insert(s->bombCounter);
        }
    EXPECT_EQ(bombs, 10);
    // All three counters are expected from ten draws with this fixed seed; another seed could miss
    // one.
    EXPECT_EQ(counters, (std::set<int>{3, 4, 5}));

    ASSERT_TRUE(AddIce(def, 4, rng).Ok());
    // The first call used up the four screws without a bomb. The second can succeed only if that
    // ice is removed first, and the total is then 2 and not 6.
    ASSERT_TRUE(AddIce(def, 2, rng).Ok());
    int ice = 0;
    for (ScrewDef* s : All(def)) {
        ice += s->isIce;
        EXPECT_FALSE(s->isIce && s->isBomb);
    }
    EXPECT_EQ(ice, 2);
}

TEST_F(Authoring, PickersAskedForMoreThanTheLevelHoldsStopWithAnErrorAndChangeNothing) {
    using Op = std::function<Outcome(LevelDef&, engine::RandomStream&)>;
    // One refused request. The error is compared as a whole, so the numbers in it must be right
    // too: after 5 ice, 9 - 5 = 4 screws are free for bombs, and layers of 5, 2 and 2 screws hold
    // 2 + 1 + 1 = 4 pairs for ropes.
    struct Case {
        const char* what;
        Op setup;  // what the level holds before the refused request
        Op op;
        const char* error;
    };
    // A default Outcome counts as success, so cases without preparation pass the setup check
    // below.
    Op none = [](LevelDef&, engine::RandomStream&) { return Outcome{}; };
    // stack.json: 9 screws; its layers hold 5, 2 and 2 screws; two of them are covered; 8 Phillips slots.
    std::vector<Case> cases = {
        {"ice", none, [](LevelDef& l, auto& r) { return AddIce(l, 10, r); },
         "asked for 10 ice, but only 9 screws have no ice, shutter or bomb"},
        {"shutters", none, [](LevelDef& l, auto& r) { return AddShutter(l, 10, r); },
         "asked for 10 shutters, but only 9 screws have no ice, shutter or bomb"},
        {"bombs beside ice", [](LevelDef& l, auto& r) { return AddIce(l, 5, r); },
         [](LevelDef& l, auto& r) { return AddBomb(l, 5, r); },
         "asked for 5 bombs, but only 4 screws have no ice, shutter or bomb"},
        {"one more ice", [](LevelDef& l, auto& r) { return AddShutter(l, 9, r); },
         [](LevelDef& l, auto& r) { return SetIce(l, r); },
         "no screw left for ice: every screw has ice, a shutter or a bomb"},
        {"one more bomb", [](LevelDef& l, auto& r) { return AddIce(l, 9, r); },
         [](LevelDef& l, auto& r) { return SetBomb(l, r); },
         "no screw left for a bomb: every screw has ice, a shutter or a bomb"},
        {"ropes", none, [](LevelDef& l, auto& r) { return AddRope(l, 5, r); },
         "asked for 5 ropes, but the layers hold only 4 pairs of screws"},
        {"slot shapes", none, [](LevelDef& l, auto& r) { return AddScrewShape(l, 2, 10, r); },
         "asked for 10 Diamond slots, but the boxes have only 8 Phillips slots"},
        {"one more hidden screw", [](LevelDef& l, auto& r) { return AddScrewHidden(l, 9, r); },
         [](LevelDef& l, auto& r) { return SetHidden(l, r); }, "no covered screw left to hide"},
    };
    for (const Case& c : cases) {
        // Each case gets its own level and stream, so it does not depend on the ones before it.
        LevelDef def = Load("stack.json");
        engine::RandomStream rng(4);
        ASSERT_TRUE(c.setup(def, rng).Ok()) << c.what;
        // Taken after the setup, since what the setup placed has to survive the refusal too.
        std::string before = Text(def);
        EXPECT_EQ(c.op(def, rng).error, c.error) << c.what;
        EXPECT_EQ(Text(def), before) << c.what;
    }
}

TEST_F(Authoring, RopesTieEachScrewOnceWithinOneLayer) {
    LevelDef def = Load("stack.json");
    engine::RandomStream rng(8);
    // Four ropes tie 8 of the 9 screws; the layer of five leaves one over.
    ASSERT_TRUE(AddRope(def, 4, rng).Ok());  // every pair the layers have
    std::map<int, int> layerOf;
    for (size_t li = 0; li < def.layers.size(); ++li)
        for (auto& bar : def.layers[li].bars)
            for (auto& s : bar.screws)
                layerOf[s.id] = static_cast<int>(li);
    std::multiset<int> ends;
    for (ScrewDef* s : All(def))
        if (s->linkScrew) {
            // A linkScrew of 0 means no rope. The id on the other end must belong to the same
            // layer.
            EXPECT_EQ(layerOf[s->id], layerOf[s->linkScrew]);
            ends.insert(s->id);
            ends.insert(s->linkScrew);
        }
    // Eight ends for four ropes also shows that a rope is stored on one of its two screws; stored
    // on both, it would be counted twice here. The multiset keeps repeats so that the set after it
    // can expose them.
    EXPECT_EQ(ends.size(), 8u);
    EXPECT_EQ(std::set<int>(ends.begin(), ends.end()).size(), 8u) << "no screw on two ropes";
}

TEST_F(Authoring, ChainsTwoAndZeroMakeMastersOfTwoAndOne) {
    LevelDef def = Row(6, RED);
    engine::RandomStream rng(2);
    Outcome o = AddChain(def, "2, 0", rng);
    ASSERT_TRUE(o.Ok()) << o.error;
    // Each number is the size asked for one chain, and 0 is raised to 1, so the log shows maximums
    // of 2 and 1 for the 6 screws.
    EXPECT_EQ(o.log, (std::vector<std::string>{"MAX 2 6", "MAX 1 6"}));
    std::vector<size_t> sizes;
    std::set<int> chained;
    for (ScrewDef* s : All(def))
        if (!s->chainScrews.empty()) {
            sizes.push_back(s->chainScrews.size());
            for (int id : s->chainScrews) {
                EXPECT_NE(id, s->id);
                // The insert fails if a screw already hangs on another chain, or appears twice on
                // the same one.
                EXPECT_TRUE(chained.insert(id).second) << "screw " << id << " chained twice";
            }
        }
    std::sort(sizes.begin(), sizes.end());
    EXPECT_EQ(sizes, (std::vector<size_t>{1, 2}));
    // Two screws hold chains, yet the result has 2 + 1 = 3 entries: it counts the chained screws,
    // not the ones that hold them.
    EXPECT_EQ(ChainMasters(def).size(), 3u);

    ASSERT_TRUE(AddChain(def, "", rng).Ok());
    EXPECT_TRUE(ChainMasters(def).empty()) << "no text clears every chain";
    EXPECT_FALSE(AddChain(def, "2,a", rng).Ok());
}

TEST_F(Authoring, LocksPairScrewsOfOneLayerAndSkipBombsAndIce) {
    LevelDef def = Row(6, RED, 2);
    engine::RandomStream rng(6);
    // Three of the 12 screws are iced, so at most four pairs can be formed from the nine left.
    ASSERT_TRUE(AddIce(def, 3, rng).Ok());
    // Asking for 20 is more than can fit and still succeeds: locks are placed as far as possible,
    // unlike ropes, which are refused.
    ASSERT_TRUE(AddLockAndKey(def, 20, rng).Ok());
    std::set<int> partnered;
    int locks = 0;
    for (ScrewDef* s : All(def))
        if (s->keyScrew) {
            ++locks;
            EXPECT_FALSE(s->isIce || s->isBomb);
            // Row numbers its second layer from 101, so dividing by 100 gives 0 or 1 for the
            // layer.
            EXPECT_EQ(s->id / 100, s->keyScrew / 100) << "same layer";
            // Lock and key go into one set, so a screw cannot be the lock of one pair and the key
            // of another.
            EXPECT_TRUE(partnered.insert(s->id).second);
            EXPECT_TRUE(partnered.insert(s->keyScrew).second);
        }
    EXPECT_GT(locks, 0);
}

TEST_F(Authoring, HiddenGoesOnlyOnCoveredScrews) {
    LevelDef def = Load("stack.json");
    engine::RandomStream rng(3);
    // Five are asked for but two screws are covered. The request is cut down to those two without
    // an error, so the result does not depend on the seed.
    Outcome o = AddScrewHidden(def, 5, rng);
    ASSERT_TRUE(o.Ok());
    EXPECT_EQ(o.log, (std::vector<std::string>{"TOTAL BLOCKED SCREWS: 2"}));
    std::set<int> hidden;
    for (ScrewDef* s : All(def))
        if (s->isHidden) hidden.insert(s->id);
    EXPECT_EQ(hidden, (std::set<int>{2, 6}));
}

TEST_F(Authoring, SwapWiresJoinFreeScrewsOfOneShapeOnDifferentBarsOfALayer) {
    LevelDef def = Load("stack.json");
    engine::RandomStream rng(7);
    // Layer 0 has bars of 3 and 2 Phillips screws: at most two wires, and only
    // once screw 1 carries ice one of the others must do.
    def.layers[0].bars[0].screws[0].isIce = true;
    // With screw 1 iced, two screws remain on each bar of layer 0, and two wires need all four of
    // them.
    ASSERT_TRUE(AddSwapWire(def, 2, rng).Ok());
    std::map<int, const BarDef*> barOf;
    for (auto& layer : def.layers)
        for (auto& bar : layer.bars)
            for (auto& s : bar.screws)
                barOf[s.id] = &bar;
    int wires = 0;
    for (ScrewDef* s : All(def))
        if (s->swapScrew) {
            ++wires;
            EXPECT_NE(barOf[s->id], barOf[s->swapScrew]);
            EXPECT_NE(s->id, 1);
            EXPECT_NE(s->swapScrew, 1);
        }
    EXPECT_EQ(wires, 2);
    nGame::nLevel::LevelProblems problems;
    // The game's own rules are the final check that the wired level would be accepted. The first
    // problem is looked up only when the check fails, so an empty list does no harm.
    nGame::nLevel::LevelValidator::Validate(def, "wired", nGame::nLevel::BarShapeCatalogue::Default(), problems);
    EXPECT_TRUE(problems.empty()) << problems.front().ToString();

    std::string before = Text(def);
    // Two wires are already in place and the message still says 2 fit, so existing wires do not
    // use up room. The refusal must leave those two as they are.
    Outcome o = AddSwapWire(def, 3, rng);
    EXPECT_EQ(o.error,
              "asked for 3 swap wires, but only 2 fit: a wire needs two screws of one shape on different bars of one "
              "layer, both free of other blockers");
    EXPECT_EQ(Text(def), before);
}

TEST_F(Authoring, LayerToolsOrderColourAndLayOutLayers) {
    LevelDef def = Load("stack.json");
    ASSERT_TRUE(SetColorForAllLayer(def, 4).Ok());
    for (size_t i = 0; i < def.layers.size(); ++i) {
        // Orders count down from 21 by position: 21, 20, 19 and so on, with the same colour for
        // each layer.
        EXPECT_EQ(def.layers[i].layerOrder, 21 - static_cast<int>(i));
        EXPECT_EQ(def.layers[i].barColor, 4);
    }
    LevelDef many;
    // GenerateLayer goes the other way: order and colour both equal the layer's index, so the 23rd
    // layer gets 22.
    ASSERT_TRUE(GenerateLayer(many, 23).Ok());
    EXPECT_EQ(many.layers[22].layerOrder, 22);
    EXPECT_EQ(many.layers[22].barColor, 22);
    // The last index is 22, and 21 - 22 = -1 is not a usable order, so the whole request is
    // refused.
    EXPECT_FALSE(SetColorForAllLayer(many, 1).Ok()) << "the 23rd layer would get order -1";
    EXPECT_FALSE(GenerateLayer(many, 25).Ok());

    LevelDef grid;
    for (int i = 0; i < 9; ++i)
        grid.layers.push_back(LayerDef{i, 0, {Rect({-1, 0}, {1, 0}, {Sc(i + 1, 1, 0, RED)})}});
    ASSERT_TRUE(SetMapSquare(grid).Ok());
    // Layer 8 moves by (2.5, -2.5): the bar's end goes from -1 to 1.5 in x and the screw from 1 to
    // 3.5, so bar and screws must move together.
    EXPECT_EQ(grid.layers[8].bars[0].pointA, (engine::Vector2{1.5f, -2.5f}));
    EXPECT_EQ(grid.layers[8].bars[0].screws[0].position, (engine::Vector2{3.5f, -2.5f}));
    // Layer 6 moves by 15 in x alone, taking its screw from 1 to 16.
    EXPECT_EQ(grid.layers[6].bars[0].screws[0].position, (engine::Vector2{16.0f, 0}));

    BarDef ring;
    ring.shape = "ui_Shape_2_ring";
    grid.layers[0].bars.push_back(ring);
    // Thickness depends on the kind of bar: the plain rectangle gets 0.05 and the ring shape 0.5.
    ASSERT_TRUE(RunThickness(grid).Ok());
    EXPECT_EQ(grid.layers[0].bars[0].thickness, 0.05f);
    EXPECT_EQ(grid.layers[0].bars[1].thickness, 0.5f);
}

TEST_F(Authoring, ShuffleOfAShortListDrawsNothing) {
    // Two streams with one seed give the same numbers as long as both have drawn equally often.
    engine::RandomStream a(42), b(42);
    std::vector<int> one{7};
    Shuffle(one, a);
    // A draw spent on the single-item list would put a one step ahead of b. Levels made from a
    // given seed would change if that happened.
    EXPECT_EQ(a.NextUInt(), b.NextUInt());
    std::vector<int> many{1, 2, 3, 4, 5, 6, 7, 8};
    Shuffle(many, a);
    std::sort(many.begin(), many.end());
    // Sorting undoes the shuffle, so this shows that no item was lost or repeated, whatever order
    // came out.
    EXPECT_EQ(many, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
}

}  // namespace
