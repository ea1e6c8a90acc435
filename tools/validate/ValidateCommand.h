#pragma once
// `level-studio validate`: takes the arguments after the command name, returns the exit status.
#include <optional>
#include <string>
#include <vector>

#include "game/nGame/nLevel/LevelDef.h"
#include "generate/LevelCurve.h"

namespace studio {

int RunValidate(const std::vector<std::string>& args);

// The curve named by a command's --curve, its problems on standard error.
std::optional<LevelCurve> LoadCurveOption(const std::string& command, const std::string& path);
// Why a numbered level is outside its range of the curve (nothing without a curve or a number).
std::string CurveProblem(const std::optional<LevelCurve>& curve, const nGame::nLevel::LevelDef& level, int number);

}  // namespace studio
