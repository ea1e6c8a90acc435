#pragma once
// Every authoring operation over a LevelDef, for callers such as the level
// generator: include this one header.
#include "authoring/AuthoringLevel.h"
#include "authoring/AuthoringReports.h"
#include "authoring/BlockerPlacement.h"
#include "authoring/BoardProbe.h"
#include "authoring/LayerTools.h"
#include "authoring/LevelWriter.h"
#include "authoring/ScrewColoring.h"
