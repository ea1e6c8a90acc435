#pragma once
// What the bots ask of a level in play: whether the board is at rest (a tap
// now would be judged on a settled board), and the first broken rule of the
// play state, if any. Shared by the replay runner and the autoplay.
#include <string>

namespace playback {

class PlayChecks {
public:
    // Bars settled (or gone), no screw travelling, no box sliding, no hammer
    // swinging; with noTweens also no tween running anywhere (a bare level
    // scene; the full game scene always has some UI tween going).
    static bool AtRest(bool noTweens);
    // Empty while every rule holds.
    static std::string BrokenInvariant();
    // A fingerprint of the board as it stands (16 hex digits): each bar's pose
    // (centimetres, whole degrees) or its absence, each screw's state, colour,
    // blockers and position, the holding row's colours and the boxes' fill. Two runs of one
    // replay give the same; any change to physics or rules that alters play shows.
    static std::string BoardHash();
};

}  // namespace playback
