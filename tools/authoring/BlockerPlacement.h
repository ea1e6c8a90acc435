#pragma once
// Sprinkling blockers over a level at random: each Add... first takes away
// what it manages from every screw, then places anew. The pickers stop with
// an error when the level cannot hold what is asked (then nothing changes),
// rather than searching for ever.
#include <string>
#include <unordered_map>
#include <vector>

#include "authoring/AuthoringLevel.h"

namespace studio::authoring {

// Ropes inside random layers of two or more screws.
Outcome AddRope(LevelDef& level, int ropeCount, engine::RandomStream& rng);

// Ice, shutters and bombs on random screws that carry none of the three.
Outcome AddIce(LevelDef& level, int iceCount, engine::RandomStream& rng);
Outcome SetIce(LevelDef& level, engine::RandomStream& rng);
Outcome AddShutter(LevelDef& level, int shutterCount, engine::RandomStream& rng);
Outcome SetShutter(LevelDef& level, engine::RandomStream& rng);
Outcome AddBomb(LevelDef& level, int bombCount, engine::RandomStream& rng);  // counters 3 to 5
Outcome SetBomb(LevelDef& level, engine::RandomStream& rng);

// Chains: "2, 0" is two masters, one with two chained screws and one with one
// (a number below 1 counts as 1). Empty text just clears every chain.
Outcome AddChain(LevelDef& level, const std::string& strChainCount, engine::RandomStream& rng);
// Chained screw id -> its master's id, as the masters' lists in the file say.
std::unordered_map<int, int> ChainMasters(const LevelDef& level);
// The first screw with no chain of its own and no master, or none.
ScrewDef* GetChainScrewMaster(const std::vector<ScrewDef*>& screws, const std::unordered_map<int, int>& masterOf);
// The first screw that has no master, is not on `master`'s list and is not `master`, or none.
ScrewDef* GetChainScrew(const std::vector<ScrewDef*>& screws, const ScrewDef& master,
                        const std::unordered_map<int, int>& masterOf);
// In a file a screw's master is whoever lists it, so no stale master can be left: nothing to do.
Outcome RemoveOldChain(LevelDef& level);

// Locks and keys inside random layers; attempts that hit a taken screw are dropped, not retried.
Outcome AddLockAndKey(LevelDef& level, int lockCount, engine::RandomStream& rng);

// Hidden looks on covered screws, at most as many as are covered.
Outcome AddScrewHidden(LevelDef& level, int hiddenCount, engine::RandomStream& rng);
Outcome SetHidden(LevelDef& level, engine::RandomStream& rng);
// Screws the game's cover test finds covered at level start.
int GetTotalScrewBlocked(const LevelDef& level);

// Swap wires: pairs of screws of the same shape on different bars of one
// layer, both free of every other blocker; the wire is named on the first.
Outcome AddSwapWire(LevelDef& level, int wireCount, engine::RandomStream& rng);

}  // namespace studio::authoring
