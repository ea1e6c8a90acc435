/*
 * Pops a set of tutorial pictures up one after another inside a frame and puts them away again.
 * Start leaves everything closed, and opening and closing both kill a picture's running tween
 * before changing its scale, so either may interrupt the other.
 */
#include "game/nUI/nTutorial/ShowTutorial.h"

#include "engine/TweenShortcuts.h"
#include "engine/ui/Image.h"
#include "lib/qvm/PanelUI.h"

namespace nUI::nTutorial {

void ShowTutorial::Start() {
    // The frame dims what is behind it like every panel does.
    if (engine::GameObject* frame = goTutorial.Get())
        if (auto* image = frame->GetComponent<engine::Image>()) image->color.a = lib::qvm::PanelUI::ALPHA;
    OnCloseTutorial();
}

void ShowTutorial::OnCloseTutorial() {
    if (engine::GameObject* frame = goTutorial.Get()) frame->SetActive(false);
    for (auto& ref : arTutorial)
        if (engine::Transform* picture = ref.Get()) {
            engine::TweenManager::Kill(picture);
            picture->SetLocalScale({0, 0, picture->LocalScale().z});
        }
}

void ShowTutorial::ShowTutorialAnimation() {
    if (engine::GameObject* frame = goTutorial.Get()) frame->SetActive(true);
    for (size_t i = 0; i < arTutorial.size(); ++i)
        if (engine::Transform* picture = arTutorial[i].Get()) {
            engine::TweenManager::Kill(picture);
            // The delay grows with the index, so with a stagger of 0.1 seconds the third picture
            // would wait 0.2. Empty entries still take up their turn.
            engine::Tweens::Scale(picture, engine::Vector3{1, 1, picture->LocalScale().z}, POP_SECONDS)
                .SetEase(engine::Ease::OutBack)
                .SetDelay(POP_STAGGER_SECONDS * static_cast<float>(i));
        }
}

}  // namespace nUI::nTutorial
