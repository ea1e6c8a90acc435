#pragma once
// The editor's reports on a level: how many screws, which (colour, shape)
// pairs the boxes do not match, and how many screws sit at each block depth.
// The developer audit reads them; their text is fixed.
#include <string>

#include "authoring/AuthoringLevel.h"

namespace studio::authoring {

struct LevelReport {
    std::string TotalScrews;
    std::string ScrewsRemaining;  // empty when boxes and screws match
    std::string ScrewsBlockData;
};

// All three reports (SetLevel). Builds the level headless for the block depths.
LevelReport SetLevel(const LevelDef& level);
std::string TotalScrews(const LevelDef& level);
// "{colour number}    {colour name}    {shape name}    {screws minus slots}\n" per pair that differs.
std::string UpdateScrewsRemaining(const LevelDef& level);
// "{depth}    {count}\n" for each depth from 0 to 99 that occurs.
std::string UpdateScrewsBlockData(const LevelDef& level);
bool IsScrewsRemaining(const LevelDef& level);
// The ScrewsRemaining report, for the developer audit.
std::string GetScrewsRemaining(const LevelDef& level);

}  // namespace studio::authoring
