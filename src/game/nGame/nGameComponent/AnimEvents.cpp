/*
 * Plays a sound, and for the box a vibration, when an animation raises its "PlayAudio" event. Each
 * Attach goes through AttachTo, which puts the component on the animation's object and hooks the
 * event to it.
 */
#include "game/nGame/nGameComponent/AnimEvents.h"

#include "engine/GameObject.h"
#include "game/nGame/nController/Vibration.h"
#include "game/nGame/nGameComponent/BlockerArt.h"

namespace nGame::nGameComponent {

namespace {
// An existing component is reused, while the hook is added on each call. The hook holds a Ref, so
// an event after the component's destruction is ignored.
template <class T>
T* AttachTo(engine::Animation* animation) {
    engine::GameObject* go = animation->GetGameObject();
    T* ev = go->GetComponent<T>();
    if (!ev) ev = go->AddComponent<T>();
    engine::Ref<T> ref = ev;
    animation->AddEventHook("PlayAudio", [ref] {
        if (T* e = ref.Get()) e->PlayAudio();
    });
    return ev;
}
}  // namespace

void BoxAnimEvent::PlayAudio() {
    BlockerArt::Play(audioCloseBox);
    nController::Vibration::ScrewOutVibrate();
}

BoxAnimEvent* BoxAnimEvent::Attach(engine::Animation* animation) {
    return AttachTo<BoxAnimEvent>(animation);
}

void DrillAnimEvent::PlayAudio() {
    BlockerArt::Play(audioDrill);
}

DrillAnimEvent* DrillAnimEvent::Attach(engine::Animation* animation) {
    return AttachTo<DrillAnimEvent>(animation);
}

void HammerAnimEvent::PlayAudio() {
    BlockerArt::Play(audioHammer);
}

HammerAnimEvent* HammerAnimEvent::Attach(engine::Animation* animation) {
    return AttachTo<HammerAnimEvent>(animation);
}

}  // namespace nGame::nGameComponent
