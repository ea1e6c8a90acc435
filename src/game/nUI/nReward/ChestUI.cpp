/*
 * Builds a chest from two pictures and swaps them when its animator fires an event.
 * RegisterTemplates registers a factory per configured chest, which wires the pictures and a
 * shared controller; Awake hooks the event, and SetOpened switches both pictures together.
 * Triggering "Open" on the animator starts the sequence, so the look changes at the event and not
 * at the trigger itself.
 */
#include "game/nUI/nReward/ChestUI.h"

#include <memory>

#include "engine/RectTransform.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "game/GameLog.h"
#include "game/nGame/nConfig/GameAllConfig.h"
#include "game/nUI/TemplateParts.h"

using engine::GameObject;

bool ChestUI::IsOpened() const {
    const bool open = openObj && openObj->ActiveSelf();
    const bool closed = closeObj && closeObj->ActiveSelf();
    // Exactly one active picture is a valid state; both, neither or missing objects fall through
    // to the error.
    if (open != closed) return open;
    GameLog::LogError("ChestUI: Wrong visual status");
    return false;
}

void ChestUI::SetOpened(bool opened) {
    if (GameObject* o = openObj.Get()) o->SetActive(opened);
    if (GameObject* c = closeObj.Get()) c->SetActive(!opened);
}

engine::Animator* ChestUI::Animator() const {
    return GetGameObject()->GetComponentInChildren<engine::Animator>(true);
}

void ChestUI::Awake() {
    if (engine::Animator* anim = Animator()) {
        engine::Ref<ChestUI> self(this);
        // The hook holds a Ref and looks it up again, so an event that arrives after the chest is
        // gone does nothing.
        anim->AddEventHook(OPENED_EVENT, [self] {
            if (ChestUI* chest = self.Get()) chest->SetOpened(true);
        });
    }
}

namespace {
// Closed until "Open"; the lid springs a little into the opening, in time for the reward popup's items.
std::shared_ptr<const engine::AnimatorController> ChestController() {
    // Built once on first use and shared as const between the chests, so it must hold nothing that
    // belongs to one chest.
    static auto controller = [] {
        auto c = std::make_shared<engine::AnimatorController>();
        c->parameters.push_back({"Open", true, false});
        c->states.push_back({"Close", 1.0f, true, 1.0f, nullptr, {}});
        c->states.push_back({"Open", 0.3f, false, 1.0f, nullptr, {{0.15f, ChestUI::OPENED_EVENT}}});
        c->transitions.push_back({"any", "Open", {{"Open", true}}, std::nullopt});
        c->defaultState = "Close";
        return std::shared_ptr<const engine::AnimatorController>(c);
    }();
    return controller;
}
}  // namespace

void ChestUI::RegisterTemplates() {
    using nUI::TemplateParts::Picture;
    for (const auto& chest : nGame::nConfig::GameAllConfig::Instance().chestConfigs) {
        // The lambda copies chest because the factory can run after this loop variable is gone.
        nUI::TemplateParts::RegisterOnce(chest.chestPrefab, [chest](GameObject* parent) {
            GameObject* root = GameObject::CreateUI(chest.chestPrefab, parent);
            root->GetRectTransform()->sizeDelta = {420, 420};
            GameObject* closed = Picture("Close", root, chest.chestClose, {420, 420});
            GameObject* opened = Picture("Open", root, chest.chestOpen, {420, 420});
            opened->SetActive(false);
            root->AddComponent<engine::Animator>()->SetController(ChestController());
            engine::ConstructionScope scope;
            auto* ui = root->AddComponent<ChestUI>();
            ui->closeObj = closed;
            ui->openObj = opened;
            return root;
        });
    }
}
