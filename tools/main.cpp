// level-studio: one executable, one subcommand per task over level files.
#include <iostream>
#include <string>
#include <vector>

#include "authoring/AuthoringCommand.h"
#include "devtools/CharsetCommand.h"
#include "engine/Resources.h"
#include "generate/GenerateCommand.h"
#include "refresh/RefreshCommand.h"
#include "replay/ReplayCommand.h"
#include "shapes/ShapeTool.h"
#include "sheet/PngScaleCommand.h"
#include "sheet/SheetCommand.h"
#include "sheet/ShotsCommand.h"
#include "snap/GridSnapLevel.h"
#include "solve/SolveCommand.h"
#include "special/SpecialCommand.h"
#include "validate/ValidateCommand.h"

// Picks the subcommand by its name: the first match below runs, and its return value becomes the
// process's exit status. Apart from the authoring commands, a subcommand sees just the arguments
// after its name.
int main(int argc, char** argv) {
    // An installed studio reads the installed assets; one in a build tree, its source tree's.
    engine::AssetRoot::Set(engine::AssetRoot::Discover(argc > 0 ? argv[0] : ""));
    std::vector<std::string> args(argv + 1, argv + argc);
    // Running with no arguments is a usage error, so the text goes to stderr with status 2; asking
    // for help succeeds, on stdout with 0. The empty test has to come first, because front() on an
    // empty vector is undefined.
    if (args.empty() || args.front() == "--help" || args.front() == "-h") {
        (args.empty() ? std::cerr : std::cout)
            << "usage: level-studio COMMAND ...   (COMMAND --help for its own)\n"
               "  shapes     bar-shape catalogue: parts, check\n"
               "  validate   check levels: the loader's rules and fairness\n"
               "  solve      search levels for a solution and measure their difficulty\n"
               "  replay     play a solution in the headless game\n"
               "  verify     validate, solve and replay levels (CI)\n"
               "  authoring  the list of authoring operations (colours, boxes, blockers, layers)\n"
               "  grid-snap  snap a level's positions to a grid\n"
               "  refresh    rewrite levels in the writer's form and report their screws and boxes\n"
               "  charset    the characters of a UTF-8 text, for a font atlas\n"
               "  png-scale  rescale a folder's PNG files\n"
               "  shots      pictures of levels as the game plays them\n";
        return args.empty() ? 2 : 0;
    }
    // Must be a copy: the erase below shifts the other arguments down, so a reference to front()
    // would no longer name the command. `level-studio solve A B` leaves command "solve" and args
    // {A, B}.
    std::string command = args.front();
    args.erase(args.begin());
    if (command == "shapes") return studio::RunShapes(args);
    // One function serves several command names, so it is given the name too. The test stands
    // before the fixed names below, so a name IsAuthoringCommand accepts never reaches them.
    if (studio::IsAuthoringCommand(command)) return studio::RunAuthoring(command, args);
    if (command == "generate") return studio::RunGenerate(args);
    if (command == "grid-snap") return studio::RunGridSnap(args);
    if (command == "refresh") return studio::RunRefresh(args);
    if (command == "sheet") return studio::RunSheet(args);
    if (command == "validate") return studio::RunValidate(args);
    if (command == "solve") return studio::RunSolve(args);
    if (command == "replay") return studio::RunReplay(args);
    if (command == "verify") return studio::RunVerify(args);
    if (command == "special") return studio::RunSpecial(args);
    if (command == "charset") return studio::RunCharset(args);
    if (command == "png-scale") return studio::RunPngScale(args);
    if (command == "shots") return studio::RunShots(args);
    std::cerr << "level-studio: unknown command '" << command << "'\n";
    return 2;
}
