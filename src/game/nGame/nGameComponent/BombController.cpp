/*
 * Drives a screw's bomb from counter to loss. Play pulses and ticks for ordinary states; for
 * "Exploded" it swells the bomb and, after EXPLODE_EVENT_SECONDS, has BombAnimEvent show the
 * blast, hide the sprites and end the level.
 */
#include "game/nGame/nGameComponent/BombController.h"

#include "engine/TweenShortcuts.h"
#include "game/nGame/nController/GameLogic.h"
#include "game/nGame/nGameComponent/BlockerArt.h"
#include "game/nGame/nGameComponent/BoardFx.h"

namespace nGame::nGameComponent {

void BombController::SetActiveBomb(bool state) {
    // Runs from last to first, testing i before it is lowered, so an empty list ends at once;
    // pieces already gone are skipped.
    for (size_t i = activeOnly.size(); i-- > 0;)
        if (auto* go = activeOnly[i].Get()) go->SetActive(state);
}

void BombController::SetCounter(int counter) {
    txtBombCounter = std::to_string(counter);
    if (engine::WorldText* t = counterText.Get()) t->text = txtBombCounter;
}

void BombController::Play(const std::string& state) {
    bombAnim = state;
    engine::Transform* t = GetTransform();
    if (state == "Exploded") {
        // Swell, then the blast; the event sits on the blast.
        engine::Tweens::Scale(t, 1.6f, EXPLODE_EVENT_SECONDS).SetEase(engine::Ease::InBack);
        engine::Ref<BombAnimEvent> ev = GetGameObject()->GetComponent<BombAnimEvent>();
        if (!ev) ev = GetGameObject()->AddComponent<BombAnimEvent>();
        // The Ref is captured instead of a pointer, so a bomb destroyed during the 0.6 second wait
        // causes no blast and no loss.
        engine::Tweens::DelayedCall(EXPLODE_EVENT_SECONDS, [ev] {
            if (BombAnimEvent* e = ev.Get()) e->Explode();
        });
        return;
    }
    // "Firing" pulses once, "Active" (the last move) faster and larger.
    float punch = state == "Active" ? 0.3f : 0.15f;
    engine::Tweens::PunchScale(t, {punch, punch, 0}, 0.3f);
    BlockerArt::Play("bombTick");
}

void BombAnimEvent::Explode() {
    exploded = true;
    BlockerArt::Play(audioExplode, true);
    BoardFx::BombBlast(GetTransform()->Position(), engine::Color::FromRgba32(0xFF, 0x8A, 0x3A));
    // The blast is an object of its own at the scene root, so hiding the sprites under the bomb
    // leaves it visible.
    for (auto* r : GetGameObject()->GetComponentsInChildren<engine::SpriteRenderer>(true))
        r->GetGameObject()->SetActive(false);
    nController::GameLogic::LoseLevel(nController::GameLogic::LoseReason::Bomb);
}

}  // namespace nGame::nGameComponent
