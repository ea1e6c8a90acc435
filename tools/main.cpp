// level-studio: one executable, one subcommand per task over level files.
#include <iostream>
#include <string>
#include <vector>

#include "authoring/AuthoringCommand.h"
#include "generate/GenerateCommand.h"
#include "shapes/ShapeTool.h"
#include "sheet/SheetCommand.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) {
        std::cerr << "usage: level-studio COMMAND ...\n  shapes   bar-shape catalogue: parts, check\n";
        return 2;
    }
    std::string command = args.front();
    args.erase(args.begin());
    if (command == "shapes") return studio::RunShapes(args);
    if (studio::IsAuthoringCommand(command)) return studio::RunAuthoring(command, args);
    if (command == "generate") return studio::RunGenerate(args);
    if (command == "sheet") return studio::RunSheet(args);
    std::cerr << "level-studio: unknown command '" << command << "'\n";
    return 2;
}
