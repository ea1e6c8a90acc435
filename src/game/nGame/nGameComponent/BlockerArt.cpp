/*
 * Builds overlay sprites centred on their parent and plays named sounds. The sound path checks the
 * saved switch first when asked to, then loads the clip on first use and hands it to the sound
 * controller.
 */
#include "game/nGame/nGameComponent/BlockerArt.h"

#include <map>
#include <memory>

#include "engine/audio/AudioClip.h"
#include "game/nGame/nController/SoundController.h"
#include "game/nGame/nData/PersistentData.h"

namespace nGame::nGameComponent::BlockerArt {

engine::SpriteRenderer* Overlay(engine::GameObject* parent, const std::string& name, const std::string& sprite,
                                float size, int order) {
    engine::GameObject* go = engine::GameObject::Create(name, parent);
    go->GetTransform()->SetLocalPosition({0, 0, 0});
    auto* r = go->AddComponent<engine::SpriteRenderer>();
    r->sprite = sprite;
    r->size = {size, size};
    r->sortingOrder = order;
    return r;
}

void Play(const std::string& clip, bool checkSetting) {
    if (checkSetting && !nData::PersistentData::Sound().Value()) return;
    // Clips never change once read; keep each one after its first use.
    static std::map<std::string, std::shared_ptr<const engine::AudioClip>> cache;
    // A new key starts as null, and a failed load leaves it null, so the next call for that name
    // tries again.
    auto& c = cache[clip];
    if (!c) c = engine::AudioClip::Load(clip);
    if (c) nController::SoundController::PlayAudio(c);
}

}  // namespace nGame::nGameComponent::BlockerArt
