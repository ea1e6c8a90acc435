/*
 * Builds a colour box from a list of head shapes, answers which of its slots can take a screw, and
 * closes the box once it is full. CreateBox fills a box made from the registered template, and
 * each slot then reports a finished screw move back to CheckFullBox. The slot queries don't search
 * the slots themselves: ViewOf copies the box into a plain view and the shared play rules decide
 * on that. Filling up raises isFullBox and calls onBoxFull; the close animation is started
 * separately through PlayAnimCloseBox.
 */
#include "game/nGame/nGameComponent/BoxScrew.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "game/nGame/nController/SoundController.h"
#include "game/nGame/nData/GameColorConfig.h"
#include "game/nGame/nGameComponent/AnimEvents.h"
#include "game/nGame/nGameComponent/BoardFx.h"
#include "game/nGame/nGameComponent/HoleSlotBox.h"
#include "game/nGame/nGameComponent/Screw.h"

namespace nGame::nGameComponent {

using engine::GameObject;

void BoxScrew::CreateBox(const std::vector<int>& shapes, int colorId) {
    ScrewId = colorId;
    const auto* color = nData::GameColorConfig::GetConfig(colorId);
    // The burst is only tinted here; it plays later, when the box closes.
    if (auto* burst = fx_complete_box.Get(); burst && color) burst->startColor = color->colorScrew;
    // The box art is drawn for three slots and grows one unit per further slot.
    float grow = static_cast<float>(shapes.size()) - 3.0f;
    // Three shapes leave the width alone, five add 2 units, and two take 1 away.
    for (auto& r : renderTop)
        if (auto* s = r.Get()) {
            if (color) s->sprite = color->boxTop;
            s->size.x += grow;
        }
    for (auto& r : renderBottom)
        if (auto* s = r.Get()) {
            if (color) s->sprite = color->boxBottom;
            s->size.x += grow;
        }
    if (auto* lid = renderLid.Get()) {
        if (color) lid->sprite = color->boxTop;
        lid->size.x += grow;
    }
    engine::Transform* parent = holeParent ? holeParent.Get() : GetTransform();
    // Loops over a copy of the child list, so changes to the real list while children are
    // destroyed cannot disturb the iteration.
    for (engine::Transform* child : std::vector<engine::Transform*>(parent->Children()))
        engine::Destroy(child->GetGameObject());
    slots.clear();
    HoleSlotBox::RegisterBoxTemplate();
    // The slot callbacks capture a Ref and test it, because a screw may land after the box is
    // gone.
    engine::Ref<BoxScrew> self = this;
    int n = static_cast<int>(shapes.size());
    for (int i = 0; i < n; ++i) {
        GameObject* go = engine::Templates::Instantiate(HoleSlotBox::BOX_TEMPLATE, parent->GetGameObject());
        auto* slot = go->GetComponent<HoleSlotBox>();
        slot->SetShape(shapes[static_cast<size_t>(i)], colorId);
        slot->onScrewMoveDone.push_back([self] {
            if (BoxScrew* b = self.Get()) b->OnScrewMoveDone();
        });
        // Centres the row on the parent: three slots sit at x = -1, 0 and 1, four at -1.5, -0.5,
        // 0.5 and 1.5.
        go->GetTransform()->SetLocalPosition({SLOT_SPACING * i - SLOT_SPACING * 0.5f * (n - 1), 0, 0});
        slots.emplace_back(slot);
    }
}

HoleSlotBox* BoxScrew::GetMatchSlot(const Screw* screw) const {
    return screw ? GetMatchSlotForShape(screw->screwShape) : nullptr;
}

HoleSlotBox* BoxScrew::GetMatchSlotForShape(int shape) const {
    // The rules return an index into the view, which is valid for `slots` because ViewOf adds one
    // entry per slot in the same order. A negative index means no slot.
    int i = nController::PlayRules::MatchSlot(ViewOf(this), shape);
    return i < 0 ? nullptr : slots[static_cast<size_t>(i)].Get();
}

HoleSlotBox* BoxScrew::GetRemainSlot() const {
    int i = nController::PlayRules::RemainSlot(ViewOf(this));
    return i < 0 ? nullptr : slots[static_cast<size_t>(i)].Get();
}

int BoxScrew::GetCountFreeSlot() const {
    return nController::PlayRules::CountFree(ViewOf(this).slotTaken);
}

bool BoxScrew::IsFullBox() const {
    return nController::PlayRules::IsFull(ViewOf(this));
}

// Runs after each screw landing and gives up at the first slot that is missing, empty or still
// awaiting its screw, so only the last landing gets through.
void BoxScrew::CheckFullBox() {
    for (auto& r : slots) {
        HoleSlotBox* s = r.Get();
        if (!s || s->IsAnimating || s->IsEmpty()) return;
    }
    // Set before the callback, because BoxesParent::NextBox reads this flag on both boxes when the
    // extra box is in use.
    isFullBox = true;
    if (onBoxFull) {
        // Calls a copy, so the callable stays alive even if onBoxFull is reassigned during the
        // call.
        auto fn = onBoxFull;
        fn();
    }
}

void BoxScrew::PlayAnimCloseBox() {
    StartCoroutine(CoPlayAnimCloseBox(this));
}

// Takes a Ref rather than `this`, since the box can be destroyed during the waits. The two waits
// add up to 0.8 s, just inside the 0.9 s that BoxesParent leaves before sliding the box out.
engine::Routine BoxScrew::CoPlayAnimCloseBox(engine::Ref<BoxScrew> self) {
    co_await engine::WaitForSeconds{0.5f};
    if (!self) co_return;
    // The close animation raises the close sound and the screw-out pulse as the lid lands.
    self->closeStarted = true;
    if (auto* lid = self->renderLid.Get()) lid->GetGameObject()->SetActive(true);
    if (auto* anim = self->_animator.Get()) anim->Play(CLOSE_CLIP);
    if (auto* burst = self->fx_complete_box.Get()) burst->Play();
    co_await engine::WaitForSeconds{0.3f};
    // Nothing here touches the box any more, so no second check of `self` is needed after the
    // wait.
    nController::SoundController::PlayAudio(nController::SoundController::SoundType::BOX_COMPLETE);
}

nController::BoxView BoxScrew::ViewOf(const BoxScrew* box) {
    nController::BoxView v;
    if (!box) return v;
    v.exists = true;
    v.color = box->ScrewId;
    v.isFullBoxFlag = box->isFullBox;
    // A missing slot still gets an entry, with shape -1 and marked taken. Skipping it would shift
    // the later indexes, and the slot getters would return the wrong slot.
    for (auto& r : box->slots) {
        HoleSlotBox* s = r.Get();
        v.slotShapes.push_back(s ? s->shape : -1);
        v.slotTaken.push_back(!s || !s->IsEmpty());
    }
    return v;
}

void BoxScrew::RegisterTemplate() {
    // TopUp calls this on each run, so a template that is already registered is left alone.
    if (engine::Templates::Has(TEMPLATE)) return;
    engine::Templates::Register(TEMPLATE, [](GameObject* parent) {
        GameObject* go = GameObject::Create("ScrewBox", parent);
        auto* box = go->AddComponent<BoxScrew>();
        GameObject* top = GameObject::Create("Top", go);
        auto* topSprite = top->AddComponent<engine::SpriteRenderer>();
        // The 3.4 width is the three-slot size; CreateBox widens it, for example to 4.4 for four
        // slots.
        topSprite->size = {3.4f, 0.9f};
        box->renderTop.emplace_back(topSprite);
        GameObject* bottom = GameObject::Create("Bottom", go);
        auto* bottomSprite = bottom->AddComponent<engine::SpriteRenderer>();
        bottomSprite->size = {3.4f, 1.4f};
        box->renderBottom.emplace_back(bottomSprite);
        // Slots get a parent of their own because CreateBox destroys all children of holeParent;
        // the art and the lid sit outside it and survive.
        GameObject* holes = GameObject::Create("Holes", go);
        box->holeParent = holes->GetTransform();
        // Over the screws it shuts in; shown when the box closes.
        GameObject* lid = GameObject::Create("Lid", go);
        auto* lidSprite = lid->AddComponent<engine::SpriteRenderer>();
        lidSprite->size = {3.4f, 1.0f};
        lidSprite->sortingOrder = LID_ORDER;
        box->renderLid = lidSprite;
        lid->SetActive(false);
        auto* anim = go->AddComponent<engine::Animation>();
        // The clip must wait for CoPlayAnimCloseBox, which shows the lid first.
        anim->playAutomatically = false;
        anim->LoadClip("anim/fx/box_close", CLOSE_CLIP);
        box->_animator = anim;
        BoxAnimEvent::Attach(anim);
        const BoardFx::Burst sparks{.sprite = "spark",
                                    .count = 22,
                                    .speedMin = 3,
                                    .speedMax = 6.5f,
                                    .lifeMin = 0.4f,
                                    .lifeMax = 0.75f,
                                    .size = 0.34f,
                                    .spread = 160,
                                    .radius = 0.8f,
                                    .gravity = 0.6f};
        box->fx_complete_box = BoardFx::MakeEmitter(go, "CompleteFx", sparks);
        return go;
    });
}

}  // namespace nGame::nGameComponent
