/*
 * Runs the tutorial as coroutines over the live level. SShow admits a run, IEPlay waits for a
 * level and a free screen, SetData turns the current level into a list of steps, and IEStartStep
 * plays them one by one. A step and the outside world meet in isWaitForAction: button listeners or
 * ClearWaitForAction clear it, and the step's loop looks at it every frame. Until then
 * FollowTarget keeps the markers on the target. StopListening must follow each step, because the
 * listeners sit on buttons that stay in use after it.
 */
#include "game/nUI/nTutorial/PanelTutorial.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/TweenManager.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiTweens.h"
#include "game/etc/UtilityExtension.h"
#include "game/nGame/nConfig/GameAllConfig.h"
#include "game/nGame/nController/GameLogic.h"
#include "game/nGame/nData/PersistentData.h"
#include "game/nGame/nGameComponent/Bar.h"
#include "game/nGame/nGameComponent/BoxScrew.h"
#include "game/nGame/nGameComponent/BoxesParent.h"
#include "game/nGame/nGameComponent/HoleSlot.h"
#include "game/nGame/nGameComponent/HoleSlotParent.h"
#include "game/nGame/nGameComponent/Screw.h"
#include "game/nGame/nLevel/Level.h"
#include "game/nLocalization/LocalizationController.h"
#include "game/nUI/GUIManager.h"
#include "game/nUI/PanelHome.h"
#include "game/nUI/UIButtonBooster.h"
#include "game/nUI/UIIngame.h"

namespace nUI::nTutorial {

using engine::Ref;
using engine::Vector2;
using engine::Vector3;
using nGame::nConfig::TypeBooster;
using nGame::nData::PersistentData;

namespace {

// Invisible and letting every tap through.
void Clear(engine::CanvasGroup* group) {
    if (!group) return;
    // A fade still running would write alpha again after it is zeroed here, so it is stopped
    // first.
    engine::TweenManager::Kill(group);
    group->alpha = 0;
    group->blocksRaycasts = false;
    group->interactable = false;
}

// No other panel and not the home screen: the tutorial may take the screen.
bool ScreenIsFree() {
    GUIManager* gui = GUIManager::Instance();
    PanelHome* home = PanelHome::gInstance();
    // A missing manager or home screen counts as free, so IEPlay's wait can end in a scene that
    // has neither.
    return (!gui || gui->IsNoPanelShowing()) && !(home && home->IsShow());
}

void PlaceAt(engine::Transform* t, Vector2 screen) {
    if (!t) return;
    // The depth is kept; only the place on the screen changes.
    t->SetPosition({screen.x, screen.y, t->Position().z});
}

bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    // The comparisons are strict, so rects that merely touch do not overlap: spans 0 to 10 and 10
    // to 20 fail on 10 < 10.
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// What a hint must leave in sight, in screen pixels: the HUD's buttons, the boxes, the
// holding slots and the screws still in their bars.
std::vector<engine::Rect> PlayPieces() {
    std::vector<engine::Rect> out;
    auto onScreen = [&](engine::GameObject* go) {
        auto* rt = go->GetRectTransform();
        if (!rt) return;
        Vector3 c[4];
        rt->GetWorldCorners(c);
        // Corners 0 and 2 are used as opposite ones; min and fabs keep the size from going
        // negative when a widget is mirrored.
        out.push_back({std::min(c[0].x, c[2].x), std::min(c[0].y, c[2].y), std::fabs(c[2].x - c[0].x),
                       std::fabs(c[2].y - c[0].y)});
    };
    if (UIIngame* hud = UIIngame::Instance()) {
        for (auto* button : hud->GetGameObject()->GetComponentsInChildren<engine::Button>(false))
            onScreen(button->GetGameObject());
        for (auto* button : hud->GetGameObject()->GetComponentsInChildren<lib::qvm::UIButton>(false))
            onScreen(button->GetGameObject());
    }
    engine::Camera* cam = engine::Camera::Main();
    // Board pieces need the camera to be placed on the screen; without one the HUD's rects alone
    // are returned.
    if (!cam) return out;
    // The radius is in world units and both corners are projected, so the rect follows the
    // camera's zoom. A slot at (2, 1) with radius 0.5 is measured from (1.5, 0.5) to (2.5, 1.5).
    auto around = [&](Vector3 world, float radius) {
        Vector3 a = cam->WorldToScreenPoint({world.x - radius, world.y - radius, world.z});
        Vector3 b = cam->WorldToScreenPoint({world.x + radius, world.y + radius, world.z});
        out.push_back({std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)});
    };
    if (auto* level = nGame::nLevel::Level::gInstance())
        for (auto& r : level->screws)
            if (const auto* screw = r.Get();
                screw && screw->currentState == nGame::nGameComponent::Screw::eScrewState::InBar)
                around(screw->GetTransform()->Position(), 0.45f);
    if (auto* row = nGame::nGameComponent::HoleSlotParent::gInstance())
        for (auto& slot : row->slots)
            if (slot && slot->GetGameObject()->ActiveInHierarchy()) around(slot->GetTransform()->Position(), 0.5f);
    if (auto* boxes = nGame::nGameComponent::BoxesParent::gInstance())
        for (auto* box : {boxes->_currentBox.Get(), boxes->_nextBox.Get()}) {
            if (!box || !box->GetGameObject()->ActiveInHierarchy()) continue;
            for (auto* sr : box->GetGameObject()->GetComponentsInChildren<engine::SpriteRenderer>(false)) {
                Vector3 corners[4];
                sr->WorldCorners(corners);
                // A turned sprite has no two corners that bound it, so all four are projected and
                // the extremes kept. The start values are far outside any screen, so the first
                // corner replaces them.
                float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
                for (const Vector3& c : corners) {
                    Vector3 p = cam->WorldToScreenPoint(c);
                    x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
                }
                out.push_back({x0, y0, x1 - x0, y1 - y0});
            }
        }
    return out;
}

// Moves the hint's bubble from its usual place to the nearest height where it covers no
// box, slot or screw (the board's layout varies by level and screen); it stays put when
// nothing is free.
void KeepClearOfPlay(engine::RectTransform* text) {
    // The bubble must already stand at its usual place for the step, since the search starts from
    // where it is now.
    if (!text) return;
    const std::vector<engine::Rect> pieces = PlayPieces();
    if (pieces.empty()) return;
    Vector3 c[4];
    text->GetWorldCorners(c);
    const engine::Rect at{std::min(c[0].x, c[2].x), std::min(c[0].y, c[2].y), std::fabs(c[2].x - c[0].x),
                          std::fabs(c[2].y - c[0].y)};
    // Screen pixels per unit of anchoredPosition. The floor matters: a zero scale would make the
    // step zero, so the search below would never end, and would divide by zero.
    const float scale = std::max(1e-3f, std::fabs(text->LossyScale().y));
    const float screenH = static_cast<float>(engine::Screen::Height());
    // A place counts only when the whole height of the bubble stays on the screen and no piece
    // overlaps it.
    auto clear = [&](float shift) {
        engine::Rect r = at;
        r.y += shift;
        if (r.y < 0 || r.y + r.height > screenH) return false;
        return std::none_of(pieces.begin(), pieces.end(), [&](const engine::Rect& p) { return Overlap(r, p); });
    };
    const float step = 20 * scale;
    // The search widens from the usual place, trying the negative shift before the positive one at
    // each distance. At scale 1.5 the step is 30 pixels, so it tries 0, -30, 30, -60, 60; settling
    // on 60 adds 60 / 1.5 = 40 to anchoredPosition.y.
    for (float d = 0; d <= screenH; d += step)
        for (float shift : {-d, d})
            if (clear(shift)) {
                Vector2 pos = text->anchoredPosition;
                text->anchoredPosition = {pos.x, pos.y + shift / scale};
                return;
            }
}

}  // namespace

void PanelTutorial::OnDestroy() {
    // The highlighted button belongs to the HUD and can outlive the panel, so its listener must
    // not stay behind.
    StopListening();
}

PanelTutorial* PanelTutorial::Get() {
    if (PanelTutorial* live = gInstance()) return live;
    RegisterTemplate();
    // The result is null when the registry yields something other than a PanelTutorial, so callers
    // check it.
    if (GUIManager* gui = GUIManager::Instance()) return dynamic_cast<PanelTutorial*>(gui->Create(TEMPLATE, true));
    // A scene without a screen registry: the panel brings its own canvas, above everything.
    engine::GameObject* go = engine::Templates::Instantiate(TEMPLATE);
    if (!go) return nullptr;
    go->AddComponent<engine::CanvasScaler>();
    go->AddComponent<engine::Canvas>()->sortingOrder = 1000;
    auto* panel = go->GetComponent<PanelTutorial>();
    if (panel) panel->DisablePanel();
    return panel;
}

void PanelTutorial::ShowPanelTutorial() {
    if (PanelTutorial* panel = Get()) panel->SShow();
}

void PanelTutorial::ShowBoosterStep(TypeBooster type) {
    const nGame::nConfig::BoosterConfig* unlocking = nullptr;
    const int level = PersistentData::PlayingLevel().Value();
    // The type is only compared for the log. SetData picks the booster from the level itself, so a
    // mismatch changes nothing in the run. Level indices start at 0, hence the + 1: index 4 is
    // logged as level 5.
    if (!nGame::nConfig::GameAllConfig::Instance().IsHavingUnlockBooster(level, unlocking) || unlocking->type != type)
        engine::Log::Warning("Tutorial: booster {} does not unlock at level {}; the level's own steps run",
                             nGame::nConfig::ToString(type), level + 1);
    ShowPanelTutorial();
}

void PanelTutorial::RefreshBoosterStep(TypeBooster type) {
    PanelTutorial* panel = gInstance();
    UIIngame* hud = UIIngame::Instance();
    if (!panel || !panel->IsShow() || !hud) return;
    engine::Transform* button = hud->GetBoosterTransform(type);
    // StopListening resets highlighted, so a call after the step has ended, or for another button,
    // copies nothing.
    if (button && panel->highlighted.Get() == button) panel->CopyTargetImage(button);
}

void PanelTutorial::ClearWaitForAction() {
    if (IsShowTutorial()) gInstance()->isWaitForAction = false;
}

bool PanelTutorial::IsShowTutorial() {
    PanelTutorial* panel = gInstance();
    return panel && panel->IsShow();
}

// Overrides the popup's own show: the panel is not shown here but later in IEPlay, once there are
// steps to play.
void PanelTutorial::SShow() {
    // A run already under way (a second call on the first level) is not doubled.
    if (running) return;
    auto& tutorialLevel = PersistentData::TutorialLevel();
    const int playing = PersistentData::PlayingLevel().Value();
    // With 3 stored and level 3 playing nothing starts, while index 0 passes even when 0 is
    // stored.
    if (playing == tutorialLevel.Value() && playing > 0) return;
    // Recorded before the steps are known, so a level that turns out to have none counts as done
    // too.
    tutorialLevel.SetValue(playing);
    // Set before the coroutine starts, so that IEPlay's own resets come after it.
    running = true;
    StartCoroutine(IEPlay());
}

void PanelTutorial::SetData() {
    // Steps play in the order they are pushed. A hammer level gives the button step and then the
    // bar step, other in-game boosters the button step alone, and index 0 adds the screw step
    // last.
    currentTutorial.clear();
    const int playing = PersistentData::PlayingLevel().Value();
    const nGame::nConfig::BoosterConfig* booster = nullptr;
    if (nGame::nConfig::GameAllConfig::Instance().IsHavingUnlockBooster(playing, booster) &&
        booster->group == nGame::nConfig::BoosterGroup::Ingame) {
        const std::string text = nLocalization::LocalizationController::GetText(booster->description);
        UIIngame* hud = UIIngame::Instance();
        if (engine::RectTransform* button = hud ? hud->GetBoosterTransform(booster->type) : nullptr) {
            TutorialStep step;
            step.id = 0;
            step.group = TutorialStep::GROUP_HIGHLIGHT;
            step.target = button;
            step.size = button->Size();
            step.text = text;
            currentTutorial.push_back(std::move(step));
        } else {
            engine::Log::Warning("Tutorial: no HUD button for {}", nGame::nConfig::ToString(booster->type));
        }
        nGame::nLevel::Level* level = nGame::nLevel::Level::gInstance();
        // The bar is picked once here and stays the target for the whole run. When there is none,
        // the hammer level keeps just its button step.
        nGame::nGameComponent::Bar* bar = level ? level->GetRandomBarLayer0() : nullptr;
        if (booster->type == TypeBooster::Hammer && bar) {
            TutorialStep step;
            step.id = 1;
            step.group = TutorialStep::GROUP_TAP;
            step.target = bar->GetTransform();
            step.size = {TAP_SIZE, TAP_SIZE};
            // The action runs at the player's tap, perhaps long after this, so it holds a Ref and
            // does nothing if the bar has gone by then.
            Ref<nGame::nGameComponent::Bar> ref(bar);
            step.action = [ref] {
                nGame::nGameComponent::Bar* b = ref.Get();
                auto* logic = nGame::nController::GameLogic::gInstance();
                if (!b || !logic) return;
                // The hammer lands where the player tapped: on the marked bar.
                Vector3 at = b->GetTransform()->Position();
                logic->lastMousePosition = {at.x, at.y};
                logic->HammerBreakBar(b, true);
            };
            step.text = text;
            currentTutorial.push_back(std::move(step));
        }
    }
    if (playing == 0) {
        if (nGame::nGameComponent::Screw* first = FirstScrew()) {
            TutorialStep step;
            step.id = 0;
            step.group = TutorialStep::GROUP_TAP;
            step.target = first->GetTransform();
            step.size = {TAP_SIZE, TAP_SIZE};
            Ref<nGame::nGameComponent::Screw> ref(first);
            // The tap lands on clickPoint1, which lies over the screw, so the action has to hand
            // it on to the screw.
            step.action = [ref] {
                if (nGame::nGameComponent::Screw* s = ref.Get()) s->CheckPlug();
            };
            step.text = nLocalization::LocalizationController::GetText("TUT_NEWBIE");
            currentTutorial.push_back(std::move(step));
        }
    }
}

// Null when there is no level or no live screw, and then SetData adds no step. If the first screw
// is locked and the second is free in its bar, the second is returned; if both are locked, the
// first.
nGame::nGameComponent::Screw* PanelTutorial::FirstScrew() {
    nGame::nLevel::Level* level = nGame::nLevel::Level::gInstance();
    if (!level) return nullptr;
    using nGame::nGameComponent::Screw;
    Screw* first = nullptr;
    for (const auto& ref : level->GetScrew()) {
        Screw* s = ref.Get();
        if (!s) continue;
        if (!first) first = s;
        // The step teaches that a tap takes a screw out: it must mark one that a tap would take.
        if (s->currentState == Screw::eScrewState::InBar && !s->isIce && !s->isLock &&
            !(s->isShutter && !s->isShutterOpening) && !s->IsBlocked())
            return s;
    }
    return first;
}

void PanelTutorial::ResetStep() {
    Clear(group1.Get());
    Clear(group2.Get());
    if (engine::CanvasGroup* t = textArea.Get()) {
        // The text fades in after a delay, so a step ended quickly may leave that fade pending; it
        // would bring the bubble back after the reset.
        engine::TweenManager::Kill(t);
        t->alpha = 0;
        t->blocksRaycasts = false;
    }
}

float PanelTutorial::CanvasScale() const {
    // Screen pixels per canvas unit, taken from the canvas field, else from the root canvas over
    // the shade, else 1. CopyTargetImage divides by it, so zero and negative factors become 1 as
    // well.
    engine::Canvas* c = canvas.Get();
    if (!c)
        if (CustomRaycastFilter* bg = background.Get())
            if (engine::Canvas* own = bg->GetCanvas()) c = own->RootCanvas();
    const float scale = c ? c->ScaleFactor() : 1.0f;
    return scale > 0 ? scale : 1.0f;
}

void PanelTutorial::CopyTargetImage(engine::Transform* target) {
    // Earlier copies are given back first, so a refresh in the middle of a step replaces them
    // instead of piling new ones on top.
    etc::UtilityExtension::Free(imageList);
    if (!target || imageList.empty() || !imageList.front()) return;
    engine::GameObject* holder = imageList.front()->GetTransform()->Parent()->GetGameObject();
    const float scale = CanvasScale();
    for (engine::Image* source : target->GetGameObject()->GetComponentsInChildren<engine::Image>(false)) {
        if (!source->IsEnabled()) continue;
        engine::Image* copy = etc::UtilityExtension::Obtain(imageList, IMAGE_TEMPLATE, holder);
        if (!copy) return;
        copy->sprite = source->sprite;
        copy->color = source->color;
        copy->type = source->type;
        copy->border = source->border;
        copy->fillMethod = source->fillMethod;
        copy->fillOrigin = source->fillOrigin;
        copy->fillKeepsBorders = source->fillKeepsBorders;
        copy->SetFillAmount(source->FillAmount());
        // The copies lie above the shade's hole; if they took taps, the press would never reach
        // the real button below.
        copy->raycastTarget = false;
        const engine::Rect bounds = source->WorldBounds();
        engine::RectTransform* rt = copy->GetRectTransform();
        // PlaceAt puts the pivot at the given point, and below that point is the middle of the
        // bounds, so the pivot has to be central whatever the source's own pivot is.
        rt->pivot = {0.5f, 0.5f};
        // Bounds are in pixels and sizeDelta in canvas units: 150 pixels at scale 1.5 become 100.
        rt->sizeDelta = {bounds.width / scale, bounds.height / scale};
        copy->GetGameObject()->SetActive(true);
        // Drawn in the source's order: a later picture lies above an earlier one.
        copy->GetTransform()->SetAsLastSibling();
        PlaceAt(copy->GetTransform(), {bounds.x + bounds.width / 2, bounds.y + bounds.height / 2});
    }
}

Vector2 PanelTutorial::ScreenPointOf(const engine::Transform* target) {
    if (!target) return {};
    const Vector3 world = target->Position();
    // Under a root canvas world units are screen pixels already.
    if (target->GetGameObject()->GetRectTransform()) return {world.x, world.y};
    if (engine::Camera* cam = engine::Camera::Main()) {
        const Vector3 s = cam->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    return {world.x, world.y};
}

// Called when a step starts and again on every frame of its wait, so the markers keep up with a
// target that moves.
void PanelTutorial::FollowTarget(const TutorialStep& step) {
    const Vector2 at = ScreenPointOf(step.target.Get());
    if (step.group == TutorialStep::GROUP_HIGHLIGHT) {
        if (CustomRaycastFilter* bg = background.Get()) {
            bg->center = at;
            // The radius is the full shorter side, not half of it: a 160 by 180 button gets a hole
            // of radius 160, and its corners, about 120 from the centre, lie inside.
            bg->holeRadius = std::min(step.size.x, step.size.y);
            bg->RefreshShade();
        }
        if (engine::RectTransform* ring = clickPoint2.Get()) {
            ring->sizeDelta = step.size;
            PlaceAt(ring, at);
        }
    } else if (lib::qvm::UIButton* point = clickPoint1.Get()) {
        point->rectTransform()->sizeDelta = step.size;
        PlaceAt(point->GetTransform(), at);
    }
}

// An id of 0 means no listener is attached, so calling this twice, or before any step, does no
// harm.
void PanelTutorial::StopListening() {
    if (lib::qvm::UIButton* point = clickPoint1.Get(); point && clickListener)
        point->onClick.RemoveListener(clickListener);
    clickListener = 0;
    if (lib::qvm::UIButton* button = targetButton.Get(); button && targetListener)
        button->onClick.RemoveListener(targetListener);
    targetListener = 0;
    targetButton.Reset();
    highlighted.Reset();
}

engine::Routine PanelTutorial::IEPlay() {
    // The order of the waits counts: SetData reads the level's bars and screws and so needs the
    // level.
    while (!nGame::nLevel::Level::gInstance())
        co_await engine::NextFrame{};
    while (!ScreenIsFree())
        co_await engine::NextFrame{};
    SetData();
    if (currentTutorial.empty()) {
        // With no steps the popup is never shown, and clearing the flag lets a later level start
        // its own run.
        running = false;
        co_return;
    }
    // The qualified name reaches the popup's own show; a plain SShow() would enter the override
    // above and return at once, as running is set.
    PopupUI<PanelTutorial>::SShow();
    // The loop holds references across many frames, so it walks a copy that a change to
    // currentTutorial cannot disturb.
    const std::vector<TutorialStep> steps = currentTutorial;
    for (const TutorialStep& step : steps) {
        engine::Routine one = IEStartStep(step);
        co_await std::move(one);
    }
    ResetStep();
    HHide();
    running = false;
}

// The step is taken by value so that the coroutine owns it for as long as it is suspended.
engine::Routine PanelTutorial::IEStartStep(TutorialStep step) {
    ResetStep();
    if (engine::Label* label = txt.Get()) {
        label->SetText(step.text);
    }
    if (engine::CanvasGroup* t = textArea.Get())
        engine::Tweens::Fade(t, 1.0f, FADE_SECONDS).SetDelay(TEXT_DELAY_SECONDS);
    // Raised before any listener is attached, so a press cannot be wiped out by it.
    isWaitForAction = true;
    Ref<PanelTutorial> self(this);
    engine::Transform* target = step.target.Get();
    engine::RectTransform* text = textArea ? textArea->GetGameObject()->GetRectTransform() : nullptr;
    if (step.group == TutorialStep::GROUP_HIGHLIGHT) {
        // The bubble goes back to its usual place first; otherwise the shift KeepClearOfPlay made
        // for an earlier step would carry over into this one.
        if (text) text->anchoredPosition = TEXT_AT_HIGHLIGHT;
        KeepClearOfPlay(text);
        FollowTarget(step);
        CopyTargetImage(target);
        highlighted = target;
        // The highlighted button ends the step when it is pressed through the hole.
        if (lib::qvm::UIButton* button =
                target ? target->GetGameObject()->GetComponent<lib::qvm::UIButton>() : nullptr) {
            // A target without a UIButton gets no listener; then the step ends through
            // ClearWaitForAction or when the target is lost.
            targetButton = button;
            engine::Ref<lib::qvm::UIButton> pressed(button);
            targetListener = button->onClick.AddListener([self, pressed] {
                // A locked booster button does nothing when pressed, so it ends nothing either.
                auto* booster = dynamic_cast<UIButtonBooster*>(pressed.Get());
                if (booster && !booster->isUnlocked) return;
                if (self) self->isWaitForAction = false;
            });
        }
        if (engine::CanvasGroup* g = group2.Get()) {
            engine::Tweens::Fade(g, 1.0f, FADE_SECONDS);
            g->blocksRaycasts = g->interactable = true;
        }
    } else {
        if (text) text->anchoredPosition = TEXT_AT_TAP;
        KeepClearOfPlay(text);
        FollowTarget(step);
        if (lib::qvm::UIButton* point = clickPoint1.Get()) {
            clickListener = point->onClick.AddListener([self, action = step.action] {
                // One action per step, however fast the taps come.
                if (!self || !self->isWaitForAction) return;
                if (action) action();
                // The panel is checked again because the action runs game code that may have
                // destroyed it.
                if (self) self->isWaitForAction = false;
            });
        }
        if (engine::CanvasGroup* g = group1.Get()) {
            engine::Tweens::Fade(g, 1.0f, FADE_SECONDS);
            g->blocksRaycasts = g->interactable = true;
        }
    }
    while (isWaitForAction) {
        // Tested before FollowTarget, since a dead target resolves to the point (0, 0) and the
        // markers would jump there.
        if (!step.target) {
            // The marked object went away (a bar fell): nothing is left to do in this step.
            engine::Log::Warning("Tutorial: step {} lost its target", step.id);
            isWaitForAction = false;
            break;
        }
        FollowTarget(step);
        co_await engine::NextFrame{};
    }
    // A press only clears the flag, and the listeners are removed here once the loop has seen it,
    // not from inside the button's own callback.
    StopListening();
}

}  // namespace nUI::nTutorial
