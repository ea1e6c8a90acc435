/*
 * Runs one authoring command of level-studio on a level file, from the argument list to an exit
 * code. A static table holds the commands, and the usage text, the name check and the dispatch all
 * read it. RunAuthoring parses options, checks them against the table row, reads the level, runs
 * the row's function on it in memory and writes the result. The order matters: the file is written
 * after the operation has succeeded, so a failed command leaves it as it was. Random commands draw
 * from one seeded stream, which makes a run repeatable.
 */
#include "authoring/AuthoringCommand.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <optional>
#include <random>

#include "authoring/AuthoringReports.h"
#include "authoring/BlockerPlacement.h"
#include "authoring/LayerTools.h"
#include "authoring/LevelWriter.h"
#include "authoring/ScrewColoring.h"
#include "game/nGame/nData/ColorTypes.h"
#include "game/nGame/nLevel/LevelReader.h"
#include "game/nGame/nLevel/LevelValidator.h"

namespace studio {

using namespace authoring;

namespace {

using Values = std::vector<std::string>;
using Run = std::function<Outcome(LevelDef&, const Values&, engine::RandomStream&, bool add)>;

// One row of the command table. The values text is just printed, while valueCount is what
// RunAuthoring checks, so the two have to be changed together.
struct Command {
    const char* name;
    const char* values;  // what goes before FILE, for the usage line
    size_t valueCount;
    // When set, RunAuthoring picks a seed if none is given and prints it; when clear, a given seed
    // is reported as ignored.
    bool random;
    bool canAdd;
    const char* help;
    Run run;
};

// Accepts a string only if the number uses all of it: "12x" stops after 2 of 3 characters and
// gives nothing. Text that is no number or does not fit an int makes stoi throw, which gives
// nothing too. A minus sign is accepted.
std::optional<int> Int(const std::string& s) {
    size_t used = 0;
    try {
        int v = std::stoi(s, &used);
        if (used == s.size()) return v;
    } catch (...) {
    }
    return std::nullopt;
}

// A count argument, or a usage error thrown to the caller.
struct BadValue {
    // RunAuthoring prints this after the command name and returns 2, so the text needs neither the
    // name nor a line end.
    std::string message;
};
// Zero is a valid count and goes on to the operation; "-1" parses as a number but is refused here.
int Count(const std::string& s) {
    auto v = Int(s);
    if (!v || *v < 0) throw BadValue{"expected a count, got '" + s + "'"};
    return *v;
}

// Matches the name with its exact case or the index as plainly written: "1" is accepted, "01" and
// "star" are not.
int ShapeArg(const std::string& s) {
    for (int i = 0; i < nGame::nData::SCREW_SHAPE_COUNT; ++i)
        if (s == nGame::nData::ScrewShapeName(i) || s == std::to_string(i)) return i;
    throw BadValue{"unknown screw shape '" + s + "' (Phillips, Star, Diamond, Triangle or 0 to 3)"};
}

// N more of a blocker without clearing the ones there (`--add`), or exactly N.
template <typename Set>
Outcome Repeat(LevelDef& level, int n, Set set) {
    // All rounds share one Transact call and work on the level it hands in, so each round sees
    // what the earlier ones placed. With n at 0 the outcome is empty.
    return Transact(level, [&](LevelDef& work) -> Outcome {
        Outcome all;
        for (int i = 0; i < n; ++i) {
            Outcome o = set(work);
            // The first failure ends the run and is returned as it is, without the log lines of
            // earlier rounds. If round 3 of 5 fails, the lines of rounds 1 and 2 are dropped.
            if (!o.Ok()) return o;
            all.log.insert(all.log.end(), o.log.begin(), o.log.end());
        }
        return all;
    });
}

// Built on the first call and kept for the life of the program, so a pointer to a row stays valid.
// The row order is also the order of the usage text.
const std::vector<Command>& Commands() {
    static const std::vector<Command> commands = {
        {"color", "", 0, true, false, "colour every screw in runs of three, highest layer first, all Phillips",
         [](LevelDef& l, const Values&, engine::RandomStream& r, bool) { return RandomColorScrewVer1(l, r); }},
        {"boxes", "auto|random", 1, true, false,
         "auto: box list from the screws (up to three slots a colour); random: boxes of three Phillips slots "
         "in random colours, as many as the screws need",
         [](LevelDef& l, const Values& v, engine::RandomStream& r, bool) {
             // Reading v[0] without a check relies on RunAuthoring having compared the number of
             // values with valueCount first.
             if (v[0] == "auto") return AutoBoxData(l, r);
             if (v[0] == "random") return RandomBoxData(l, r);
             throw BadValue{"boxes: expected auto or random, got '" + v[0] + "'"};
         }},
        {"screws-from-boxes", "SIZES", 1, true, false,
         "colour the screws from the box list; SIZES (e.g. \"3,3,1\") are the group sizes and must add up to the "
         "screws",
         [](LevelDef& l, const Values& v, engine::RandomStream& r, bool) { return BoxDataToScrewColor(l, v[0], r); }},
        {"slot-shape", "SHAPE COUNT", 2, true, false,
         "make COUNT Phillips slots of random boxes SHAPE (Star, Diamond, Triangle); the slots of SHAPE reset first",
         [](LevelDef& l, const Values& v, engine::RandomStream& r, bool) {
             return AddScrewShape(l, ShapeArg(v[0]), Count(v[1]), r);
         }},
        {"rope", "N", 1, true, false, "N ropes between screws of one layer (every old rope is removed)",
         [](LevelDef& l, const Values& v, engine::RandomStream& r, bool) { return AddRope(l, Count(v[0]), r); }},
        {"ice", "N", 1, true, true, "N ice blockers on screws with no ice, shutter or bomb",
         [](LevelDef& l, const Values& v, engine::RandomStream& r, bool add) {
             // The stream is captured by reference, so each round draws on from where the last one
             // stopped; a copy would repeat the same draws.
             return add ? Repeat(l, Count(v[0]), [&](LevelDef& w) { return SetIce(w, r); }) : AddIce(l, Count(v[0]), r);
         }},
        {"shutter", "N", 1, true, true, "N shutters on screws with no ice, shutter or bomb",
         [](LevelDef& l, const Values& v, engine::RandomStream& r, bool add) {
             return add ? Repeat(l, Count(v[0]), [&](LevelDef& w) { return SetShutter(w, r); })
                        : AddShutter(l, Count(v[0]), r);
         }},
        {"bomb", "N", 1, true, true, "N bombs (counters 3 to 5) on screws with no ice, shutter or bomb",
         [](LevelDef& l, const Values& v, engine::RandomStream& r, bool add) {
             return add ? Repeat(l, Count(v[0]), [&](LevelDef& w) { return SetBomb(w, r); })
                        : AddBomb(l, Count(v[0]), r);
         }},
        {"chain", "COUNTS", 1, true, false,
         "one chain master per entry of COUNTS (e.g. \"2,0\"), each with that many chained screws (at least 1); "
         "\"\" removes every chain",
         [](LevelDef& l, const Values& v, engine::RandomStream& r, bool) { return AddChain(l, v[0], r); }},
        {"lock", "N", 1, true, false, "N attempts at a lock and its key in one layer (taken screws are skipped)",
         [](LevelDef& l, const Values& v, engine::RandomStream& r, bool) { return AddLockAndKey(l, Count(v[0]), r); }},
        {"hidden", "N", 1, true, true, "hide N covered screws (at most as many as are covered)",
         [](LevelDef& l, const Values& v, engine::RandomStream& r, bool add) {
             return add ? Repeat(l, Count(v[0]), [&](LevelDef& w) { return SetHidden(w, r); })
                        : AddScrewHidden(l, Count(v[0]), r);
         }},
        {"swap", "N", 1, true, false,
         "N swap wires, each between two screws of one shape on different bars of one layer, both free of other "
         "blockers (every old wire is removed)",
         [](LevelDef& l, const Values& v, engine::RandomStream& r, bool) { return AddSwapWire(l, Count(v[0]), r); }},
        {"layers", "N", 1, false, false, "add N empty layers of order 0 .. N-1, bar colour i",
         [](LevelDef& l, const Values& v, engine::RandomStream&, bool) { return GenerateLayer(l, Count(v[0])); }},
        {"layer-color", "C", 1, false, false, "bar colour C on every layer, orders 21, 20, 19, ... in file order",
         [](LevelDef& l, const Values& v, engine::RandomStream&, bool) {
             // Uses Int and not Count, so a negative number is not refused here and reaches
             // SetColorForAllLayer.
             auto c = Int(v[0]);
             if (!c) throw BadValue{"expected a bar colour, got '" + v[0] + "'"};
             return SetColorForAllLayer(l, *c);
         }},
        {"random-colors", "", 0, true, false, "a random bar colour on every layer",
         [](LevelDef& l, const Values&, engine::RandomStream& r, bool) { return SetRandomColor(l, r); }},
        {"map-square", "", 0, false, false,
         "move layer i's bars and screws by ((i mod 7) x 2.5, -(i div 7) x 2.5): the layers side by side",
         [](LevelDef& l, const Values&, engine::RandomStream&, bool) { return SetMapSquare(l); }},
        {"thickness", "", 0, false, false, "wood thickness 0.5 on \"ui_Shape_2\" shapes, 0.05 on every other bar",
         [](LevelDef& l, const Values&, engine::RandomStream&, bool) { return RunThickness(l); }},
    };
    return commands;
}

void Usage(std::ostream& out) {
    out << "usage: level-studio COMMAND [VALUES] FILE [--seed S] [--out FILE] [--add]\n"
           "  report FILE                 TotalScrews, ScrewsRemaining and ScrewsBlockData of a level\n";
    for (const Command& c : Commands()) {
        std::string head = std::string(c.name) + (c.valueCount ? " " : "") + c.values + " FILE";
        // Pads the command to 30 columns so the help texts line up: "ice N FILE" has 10 characters
        // and gets 20 spaces. The size test comes before the subtraction because an unsigned 30 -
        // size would wrap for a longer head; such a head gets one space.
        out << "  " << head << std::string(head.size() < 30 ? 30 - head.size() : 1, ' ') << c.help << "\n";
    }
    out << "Random commands take --seed S (printed when left out, to run again alike); the file changes in place\n"
           "unless --out names another. --add places N more ice, shutters, bombs or hidden screws and keeps those\n"
           "there. The editor's sound fixes, its move of screws to physics layer 31 and its rebuild of blocker\n"
           "objects have no counterpart in a level file: the game sets those up when it builds a level.\n";
}

}  // namespace

// Prints the reason itself before returning nothing, so callers just turn an empty result into an
// exit code.
std::optional<LevelDef> ReadLevelFile(const std::string& path) {
    namespace fs = std::filesystem;
    std::string name = fs::path(path).filename().string();
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) {
        std::cerr << "no such level file: " << path << "\n";
        return std::nullopt;
    }
    // The size is checked before the buffer is allocated, so a file over the limit is not loaded.
    // The error code is tested first because the size means nothing when the query failed.
    auto size = fs::file_size(path, ec);
    if (ec || size > nGame::nLevel::MAX_LEVEL_FILE_BYTES) {
        std::cerr << name << ": file too large or unreadable\n";
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    std::string text(static_cast<size_t>(size), '\0');
    in.read(text.data(), static_cast<std::streamsize>(size));
    // Cuts the buffer to what was really read; after a short read the reader would otherwise see
    // trailing zero bytes.
    text.resize(static_cast<size_t>(in.gcount()));
    auto read = nGame::nLevel::LevelReader::Read(text, name, nGame::nLevel::BarShapeCatalogue::Default(), false);
    if (!read.level) {
        for (const auto& p : read.problems)
            std::cerr << p.file << ": " << p.field << ": " << p.message << "\n";
        return std::nullopt;
    }
    return read.level;
}

// The result speaks for the write alone. Validation comes afterwards and its problems are printed
// as a note, so an unfinished level can be saved between commands and still returns true.
bool WriteLevelFile(const std::string& command, const std::string& target, const LevelDef& level) {
    std::string error;
    if (!LevelWriter::WriteFile(target, level, &error)) {
        std::cerr << command << ": " << error << "\n";
        return false;
    }
    std::cout << "wrote: " << target << "\n";
    nGame::nLevel::LevelProblems problems;
    nGame::nLevel::LevelValidator::Validate(level, std::filesystem::path(target).filename().string(),
                                            nGame::nLevel::BarShapeCatalogue::Default(), problems);
    if (!problems.empty()) {
        std::cerr << "note: the game does not load it yet (" << problems.size()
                  << " problems; see level-studio validate)";
        std::cerr << ", first: " << problems.front().field << ": " << problems.front().message << "\n";
    }
    return true;
}

namespace {

int Report(const std::string& path) {
    auto level = ReadLevelFile(path);
    if (!level) return 2;
    // The report is built from the level in memory and printed; nothing is written back to the
    // file.
    LevelReport r = SetLevel(*level);
    std::cout << "TotalScrews: " << r.TotalScrews << "\nScrewsRemaining:\n"
              << r.ScrewsRemaining << "ScrewsBlockData:\n"
              << r.ScrewsBlockData;
    return 0;
}

}  // namespace

// The two names tested first have no row in the table. A new row is recognised here without a
// change.
bool IsAuthoringCommand(const std::string& command) {
    if (command == "authoring" || command == "report") return true;
    for (const Command& c : Commands())
        if (command == c.name) return true;
    return false;
}

// Returns 0 when done or when help was shown, 1 when the operation or the write failed, and 2 for
// wrong arguments or an input file that cannot be read. Options may stand before, between or after
// the values.
int RunAuthoring(const std::string& command, const std::vector<std::string>& args) {
    Values positional;
    std::optional<uint32_t> seed;
    std::string out;
    bool add = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help" || a == "-h") {
            Usage(std::cout);
            return 0;
        } else if (a == "--add") {
            add = true;
        } else if ((a == "--seed" || a == "--out") && i + 1 < args.size()) {
            // Takes the next argument as the value, whatever it looks like. As the last argument,
            // --seed or --out has no value and ends in the unknown option branch below.
            const std::string& v = args[++i];
            if (a == "--out") {
                out = v;
                continue;
            }
            size_t used = 0;
            unsigned long s = 0;
            try {
                s = std::stoul(v, &used);
            } catch (...) {
                used = 0;
            }
            // The minus sign needs its own test because stoul accepts "-1" and wraps it to a huge
            // number. The empty string needs one too: a failed parse sets used to 0, which equals
            // its length.
            if (used != v.size() || v.empty() || v[0] == '-' || s > UINT32_MAX) {
                std::cerr << command << ": --seed takes a whole number from 0 to " << UINT32_MAX << "\n";
                return 2;
            }
            seed = static_cast<uint32_t>(s);
        } else if (a.rfind("--", 0) == 0) {
            std::cerr << command << ": unknown option '" << a << "'\n";
            Usage(std::cerr);
            return 2;
        } else {
            // A single dash does not make an option, apart from -h, so "-1" stays a value.
            positional.push_back(a);
        }
    }
    if (command == "authoring") {
        Usage(std::cout);
        return 0;
    }
    if (command == "report") {
        if (positional.size() != 1) {
            std::cerr << "usage: level-studio report FILE\n";
            return 2;
        }
        return Report(positional[0]);
    }
    const Command* cmd = nullptr;
    for (const Command& c : Commands())
        if (command == c.name) cmd = &c;
    if (!cmd) return 2;
    // The extra one is FILE: "slot-shape Star 4 level" has 3 positional arguments for 2 values.
    if (positional.size() != cmd->valueCount + 1) {
        std::cerr << "usage: level-studio " << cmd->name << (cmd->valueCount ? " " : "") << cmd->values
                  << " FILE [--out FILE]" << (cmd->random ? " [--seed S]" : "") << (cmd->canAdd ? " [--add]" : "")
                  << "\n";
        return 2;
    }
    if (add && !cmd->canAdd) {
        std::cerr << command << ": --add is for ice, shutter, bomb and hidden\n";
        return 2;
    }
    if (seed && !cmd->random) std::cerr << command << ": draws nothing at random; --seed ignored\n";
    const std::string& file = positional.back();
    auto level = ReadLevelFile(file);
    if (!level) return 2;
    // Drawn after the file was read, and printed before the command runs, so the seed is known
    // even if the operation fails.
    if (cmd->random && !seed) seed = std::random_device{}();
    if (cmd->random) std::cout << "seed: " << *seed << "\n";
    engine::RandomStream rng(seed.value_or(0));
    Outcome result;
    try {
        // The last positional argument is FILE and is left out of the values. Their text is
        // converted inside this call, so a bad count is reported after the file was read.
        result = cmd->run(*level, Values(positional.begin(), positional.end() - 1), rng, add);
    } catch (const BadValue& bad) {
        std::cerr << command << ": " << bad.message << "\n";
        return 2;
    }
    // The log is printed before the result is tested, so its lines appear for a failed operation
    // too.
    for (const std::string& line : result.log)
        std::cerr << line << "\n";
    if (!result.Ok()) {
        std::cerr << command << ": " << result.error << "\n";
        return 1;
    }
    // Without --out the input file itself is replaced.
    if (!WriteLevelFile(command, out.empty() ? file : out, *level)) return 1;
    return 0;
}

}  // namespace studio
