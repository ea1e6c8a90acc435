#pragma once
// The sound hooks of the board's animations: the box's close clip, the drill
// and the hammer each raise "PlayAudio" at their moment (the lid landing, the
// motor starting, the head striking). Hooked to an Animation on the same
// object by Attach.
#include <string>

#include "engine/Component.h"
#include "engine/anim/Animation.h"

namespace nGame::nGameComponent {

class BoxAnimEvent : public engine::Component {
public:
    std::string audioCloseBox = "audioCloseBox";
    // The close sound and the screw-out pulse.
    void PlayAudio();
    static BoxAnimEvent* Attach(engine::Animation* animation);
};

class DrillAnimEvent : public engine::Component {
public:
    std::string audioDrill = "audioDrill";
    void PlayAudio();
    static DrillAnimEvent* Attach(engine::Animation* animation);
};

class HammerAnimEvent : public engine::Component {
public:
    std::string audioHammer = "audioHammer";
    void PlayAudio();
    static HammerAnimEvent* Attach(engine::Animation* animation);
};

}  // namespace nGame::nGameComponent
