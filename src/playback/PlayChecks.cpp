/*
 * Reads the live level, holding row and boxes through their global instances and keeps no state of
 * its own. AtRest says whether things have stopped moving, BrokenInvariant holds the screws' own
 * states against the counters and slots that refer to them, and BoardHash folds the board into one
 * number. Each call judges the present moment only, so a caller that wants rest over several
 * frames has to count them itself.
 */
#include "playback/PlayChecks.h"

#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "engine/Transform.h"
#include "engine/TweenManager.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/nGame/nController/GameLogic.h"
#include "game/nGame/nData/ColorTypes.h"
#include "game/nGame/nGameComponent/Bar.h"
#include "game/nGame/nGameComponent/BoxScrew.h"
#include "game/nGame/nGameComponent/BoxesParent.h"
#include "game/nGame/nGameComponent/HoleSlot.h"
#include "game/nGame/nGameComponent/HoleSlotBox.h"
#include "game/nGame/nGameComponent/HoleSlotParent.h"
#include "game/nGame/nGameComponent/Screw.h"
#include "game/nGame/nLevel/Level.h"

namespace playback {

using nGame::nController::GameLogic;
using nGame::nGameComponent::BoxesParent;
using nGame::nGameComponent::HoleSlotParent;
using nGame::nGameComponent::Screw;
using State = Screw::eScrewState;

// False without a level, so a caller waiting for rest goes on waiting; missing boxes or logic
// count as still.
bool PlayChecks::AtRest(bool noTweens) {
    auto* level = nGame::nLevel::Level::gInstance();
    if (!level) return false;
    for (auto& r : level->bars) {
        auto* bar = r.Get();
        if (!bar || !bar->GetGameObject()->ActiveInHierarchy()) continue;
        auto* body = bar->_rigidbody2D.Get();
        // Small leftover speeds pass as rest: a linear speed of 0.04 is still, 0.06 is moving.
        // Bodies that are not dynamic are not looked at.
        if (body && body->BodyType() == engine::RigidbodyType2D::Dynamic &&
            (body->Velocity().Magnitude() > 0.05f || std::fabs(body->AngularVelocity()) > 5.0f))
            return false;
    }
    for (auto& r : level->screws) {
        const Screw* s = r.Get();
        // A screw out of its bar must have both flags set; either one alone still means it is
        // travelling.
        if (s && s->currentState != State::InBar && (!s->moveArrived || !s->_isIn)) return false;
        if (s && s->isRopeMoving && s->currentState == State::InBar && s->linkScrew &&
            s->linkScrew->currentState != State::InBar)
            return false;  // its partner left; it follows shortly
    }
    auto* boxes = BoxesParent::gInstance();
    auto* logic = GameLogic::gInstance();
    if (boxes && boxes->isBoxMoving) return false;
    if (logic && logic->hammerAnim) return false;
    return !noTweens || engine::TweenManager::ActiveCount() == 0;
}

// Empty also when the level, the row or the boxes do not exist. A later check overwrites an
// earlier message, so with several broken rules the last one checked is returned.
std::string PlayChecks::BrokenInvariant() {
    std::string broken;
    auto* level = nGame::nLevel::Level::gInstance();
    auto* row = HoleSlotParent::gInstance();
    auto* boxes = BoxesParent::gInstance();
    if (!level || !row || !boxes) return broken;
    int inBar = 0;
    for (auto& r : level->screws)
        if (r && r->currentState == State::InBar) ++inBar;
    // The level keeps its own count of screws in bars. Holding it against a fresh count of the
    // states shows a move that updated only one of the two.
    if (inBar != level->countScrewInBar)
        broken = "countScrewInBar " + std::to_string(level->countScrewInBar) + " but " + std::to_string(inBar) +
                 " screws in bars";
    if (row->slots.size() > 9) broken = "more than nine holding slots";
    for (auto& r : row->slots)
        if (auto* slot = r.Get())
            if (Screw* s = slot->screw.Get(); s && s->currentState == State::InBar)
                broken = "a holding slot holds a screw still in its bar";
    auto checkBox = [&](nGame::nGameComponent::BoxScrew* box) {
        if (!box) return;
        for (auto& sr : box->slots) {
            auto* slot = sr.Get();
            Screw* s = slot ? slot->screw.Get() : nullptr;
            if (!s) continue;
            // A filled slot needs three things to agree: the screw's colour with the box, its
            // shape with the slot, and its state with being in a box.
            if (s->ScrewId != box->ScrewId || s->screwShape != slot->shape || s->currentState != State::InBox)
                broken = "box slot holds a " + std::string(nGame::nData::ColorName(s->ScrewId)) + " " +
                         nGame::nData::ScrewShapeName(s->screwShape) + " screw in a " +
                         nGame::nData::ColorName(box->ScrewId) + " " + nGame::nData::ScrewShapeName(slot->shape) +
                         " slot";
        }
    };
    checkBox(boxes->_currentBox.Get());
    checkBox(boxes->_nextBox.Get());
    if (std::string bar = level->HeldBarOffBoard(); !bar.empty())
        broken = "bar " + bar + " left the board while a screw still held it";
    return broken;
}

namespace {

// FNV-1a over whole numbers: rounding first keeps the hash to what a player could see.
struct Fingerprint {
    uint64_t h = 1469598103934665603ull;
    // All eight bytes go in, low byte first, and each is followed by a multiplication, so the
    // order of the calls matters.
    void Add(int64_t v) {
        for (int i = 0; i < 8; ++i) {
            h ^= static_cast<uint64_t>(v >> (8 * i)) & 0xffu;
            h *= 1099511628211ull;
        }
    }
    void AddLength(float v) { Add(std::llround(v * 100.0f)); }
    // Brings equal angles to one value from 0 to 359: -90 gives 270, and 359.7 rounds to 360 and
    // gives 0.
    void AddDegrees(float v) {
        long d = std::lround(v) % 360;
        Add(d < 0 ? d + 360 : d);
    }
    void AddBox(const nGame::nController::BoxView& box) {
        Add(box.exists);
        Add(box.color);
        for (bool taken : box.slotTaken)
            Add(taken);
    }
};

}  // namespace

std::string PlayChecks::BoardHash() {
    Fingerprint f;
    if (auto* level = nGame::nLevel::Level::gInstance()) {
        for (auto& r : level->bars) {
            auto* bar = r.Get();
            const bool shown = bar && bar->GetGameObject()->ActiveInHierarchy();
            // The flag goes in for a missing bar too, so it matters which bar is gone, not just
            // how many.
            f.Add(shown);
            if (!shown) continue;
            engine::Transform* t = bar->GetTransform();
            f.AddLength(t->Position().x);
            f.AddLength(t->Position().y);
            f.AddDegrees(t->EulerAngles().z);
        }
        for (auto& r : level->screws) {
            const Screw* s = r.Get();
            f.Add(s != nullptr);
            if (!s) continue;
            f.Add(static_cast<int>(s->currentState));
            f.Add(s->ScrewId);
            // One bit per blocker: ice with a bomb gives 1 + 8 = 9, which no other mix gives.
            f.Add(s->isIce * 1 + s->isShutter * 2 + s->isShutterOpening * 4 + s->isBomb * 8);
            f.AddLength(s->GetTransform()->Position().x);
            f.AddLength(s->GetTransform()->Position().y);
        }
    }
    if (auto* row = HoleSlotParent::gInstance())
        for (int colour : row->HeldColors())
            f.Add(colour);
    if (auto* boxes = BoxesParent::gInstance()) {
        f.AddBox(nGame::nGameComponent::BoxScrew::ViewOf(boxes->_currentBox.Get()));
        f.AddBox(nGame::nGameComponent::BoxScrew::ViewOf(boxes->_nextBox.Get()));
    }
    // Sixteen digits and the closing zero; leading zeros are kept, so the length is fixed.
    char text[17];
    std::snprintf(text, sizeof text, "%016" PRIx64, f.h);
    return text;
}

}  // namespace playback
