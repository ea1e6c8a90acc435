/*
 * Animates the ice boxes and the group that jumps between them. StartJump clears IsJumpComplete
 * and launches Jumping, which moves the group under its target, waits, then sends the members off
 * one by one; each hop pushes down the box it leaves and, on landing, the box it reaches, while
 * BoxFx shows the splashes alongside. At the end fromBox is cleared, so SetStartBox has to be
 * called again for the next box to react to a take-off, and IsJumpComplete turns true. A box's
 * picture has one motion at a time: Idle and PushDown kill the running tween before starting
 * theirs.
 */
#include "game/nGame/nIceQuest/IceQuestWidgets.h"

#include <cctype>

#include "engine/Random.h"
#include "engine/TweenManager.h"
#include "engine/TweenShortcuts.h"
#include "game/nGame/nData/PersistentData.h"
#include "game/nGame/nIceQuest/IceQuestManager.h"

using engine::Vector2;
using nGame::nData::PersistentData;

namespace {
std::string Avatar() {
    KRV::IceQuest::IceQuestConfig* data = KRV::IceQuest::IceQuestManager::DataHandler();
    return data ? data->GetRandomAvatar() : std::string();
}

bool Eliminated() {
    return PersistentData::IceQuestLose().Value();
}

// One hop of the anchored position along an arc `power` units high.
engine::Tween Hop(engine::RectTransform* rect, Vector2 from, Vector2 to, float power, float duration) {
    engine::Ref<engine::RectTransform> ref(rect);
    // The factor 4t(1 - t) is 0 at both ends and 1 halfway: with power 100 the point is 75 above
    // the straight line at t = 0.25 and 100 above it at t = 0.5.
    return engine::Tweens::Virtual(
        0, 1, duration,
        [ref, from, to, power](float t) {
            if (engine::RectTransform* r = ref.Get())
                r->anchoredPosition = from + (to - from) * t + Vector2{0, power * 4 * t * (1 - t)};
        },
        rect);
}
}  // namespace

engine::RectTransform* IceQuestBox::Picture() const {
    return boxImage ? boxImage->GetRectTransform() : nullptr;
}

void IceQuestBox::Start() {
    // The splash draws behind every box.
    if (engine::GameObject* fx = boxFX.Get(); fx && !fxMoved) {
        fxMoved = true;
        // Moves the splash out to the holder's parent while keeping its place on screen; fxMoved
        // limits this to one move.
        fx->GetTransform()->SetParent(GetTransform()->Parent(), true);
        fx->GetTransform()->SetAsFirstSibling();
    }
}

void IceQuestBox::OnEnable() {
    // A box enabled again must lose the traces of its last break: the fallen group and the alpha
    // that ShowAnimationShrinkPart2 faded to 0.
    if (engine::GameObject* f = failed.Get()) f->SetActive(false);
    if (engine::Image* image = boxImage.Get()) image->color = {1, 1, 1, 1};
    engine::Ref<IceQuestBox> self(this);
    // A random wait of up to two seconds keeps the boxes from bobbing in step.
    engine::Tweens::DelayedCall(
        engine::Random::Range(0.0f, 2.0f),
        [self] {
            if (IceQuestBox* b = self.Get()) b->Idle();
        },
        false, this);
}

void IceQuestBox::OnDisable() {
    // Drops a delayed Idle that has not run yet. The bobbing loops without end, so the picture's
    // tween has to be killed as well.
    engine::TweenManager::Kill(this);
    if (engine::RectTransform* pic = Picture()) engine::TweenManager::Kill(pic);
}

void IceQuestBox::Idle() {
    if (engine::GameObject* fx = boxFX.Get()) fx->SetActive(false);
    engine::RectTransform* pic = Picture();
    if (!pic) return;
    engine::TweenManager::Kill(pic);
    engine::Tweens::AnchorPosY(pic, IDLE_HEIGHT, 1)
        .SetEase(engine::Ease::InOutSine)
        .SetLoops(-1, engine::LoopType::Yoyo);
}

void IceQuestBox::ShowFx() {
    if (engine::GameObject* fx = boxFX.Get()) fx->SetActive(true);
}

// Dips from the current height, so a push at y = 3 goes to -5 before rising to 0, in 1.2 seconds
// altogether. It ends in Idle, which also puts out the splash. A further push during that time
// replaces this one.
void IceQuestBox::PushDown() {
    engine::RectTransform* pic = Picture();
    if (!pic) return;
    engine::TweenManager::Kill(pic);
    engine::Ref<IceQuestBox> self(this);
    engine::Sequence s = engine::Tweens::CreateSequence(pic);
    s.Append(
        engine::Tweens::AnchorPosY(pic, pic->anchoredPosition.y - PUSH_DEPTH, 0.2f).SetEase(engine::Ease::InOutSine));
    s.Append(engine::Tweens::AnchorPosY(pic, 0, 1).SetEase(engine::Ease::OutBack));
    s.OnComplete([self] {
        if (IceQuestBox* b = self.Get()) b->Idle();
    });
}

void IceQuestBox::RandomAvatars(const std::vector<engine::Ref<engine::RectTransform>>& avatars,
                                engine::GameObject* skip) {
    for (const auto& ref : avatars) {
        engine::RectTransform* a = ref.Get();
        if (!a || a->GetGameObject() == skip) continue;
        if (auto* image = a->GetGameObject()->GetComponent<engine::Image>()) image->sprite = Avatar();
    }
}

void IceQuestBox::SetupAnimFailed(bool isHavePlayer) {
    engine::GameObject* f = failed.Get();
    if (!f) return;
    if (engine::GameObject* p = playerFailGO.Get()) p->SetActive(isHavePlayer);
    if (isHavePlayer && playerFailTxt) playerFailTxt->SetText(IceQuestPlayer::Initial());
    // Without the player the group goes behind its siblings, among them the jump point that
    // carries the travellers.
    if (!isHavePlayer) f->GetTransform()->SetAsFirstSibling();
    RandomAvatars(start, playerFailGO.Get());
    f->SetActive(true);
}

void IceQuestBox::FallApart(const std::vector<engine::Ref<engine::RectTransform>>& from,
                            const std::vector<engine::Ref<engine::RectTransform>>& to, engine::GameObject*) {
    for (size_t i = 0; i < from.size() && i < to.size(); ++i) {
        engine::RectTransform* a = from[i].Get();
        engine::RectTransform* b = to[i].Get();
        if (!a || !b) continue;
        Hop(a, a->anchoredPosition, b->anchoredPosition, FALL_POWER, 1);
        engine::Tweens::LocalRotate(a, {0, 0, engine::Random::Range(0.0f, 30.0f)}, 1);
    }
}

void IceQuestBox::ShowAnimationShrinkPart1(bool) {
    if (engine::GameObject* f = failed.Get()) f->GetTransform()->SetAsLastSibling();
    FallApart(start, end, nullptr);
}

void IceQuestBox::ShowAnimationShrinkPart2() {
    if (engine::Image* image = boxImage.Get()) {
        engine::Ref<engine::Image> ref(image);
        engine::Tweens::Virtual(
            1, 0, 0.5f,
            [ref](float a) {
                if (engine::Image* i = ref.Get()) i->color.a = a;
            },
            image);
    }
    if (engine::GameObject* fx = boxFX.Get()) fx->SetActive(false);
}

std::string IceQuestPlayer::Initial() {
    const std::string name = PersistentData::UserName().Value().value_or("");
    if (name.empty()) return "Y";
    // A name may start with a letter of several bytes: it is kept whole.
    const unsigned char c = static_cast<unsigned char>(name[0]);
    // Only a one-byte letter is upper-cased. Otherwise the first byte tells the UTF-8 length: 0xC3
    // gives 2 bytes, 0xE3 gives 3 and 0xF0 gives 4, cut to the name's size if it ends early.
    if (c < 0x80) return std::string(1, static_cast<char>(std::toupper(c)));
    size_t len = (c >= 0xF0) ? 4 : (c >= 0xE0) ? 3 : 2;
    return name.substr(0, std::min(len, name.size()));
}

void IceQuestPlayer::Init() {
    if (engine::GameObject* p = player.Get()) p->SetActive(!Eliminated());
    if (playerTxt) playerTxt->SetText(Initial());
    for (const auto& ref : bots)
        if (engine::Image* b = ref.Get()) b->sprite = Avatar();
}

void IceQuestPlayer::ChangeParent(engine::Transform* parent, bool worldPositionStays) {
    GetTransform()->SetParent(parent, worldPositionStays);
    if (!worldPositionStays) GetGameObject()->GetRectTransform()->anchoredPosition = {0, 0};
}

void IceQuestPlayer::StartJump(IceQuestBox* box, bool isHavePlayer) {
    jumpBox = box;
    IsJumpComplete = false;
    if (engine::GameObject* p = player.Get()) p->SetActive(isHavePlayer);
    StartCoroutine(Jumping(box ? box->JumpTo() : nullptr));
}

void IceQuestPlayer::StartJump(engine::RectTransform* endPoint, bool isHavePlayer) {
    // With no target box there is no landing push and no arrival splash.
    jumpBox.Reset();
    IsJumpComplete = false;
    if (engine::GameObject* p = player.Get()) p->SetActive(isHavePlayer);
    StartCoroutine(Jumping(endPoint));
}

engine::Routine IceQuestPlayer::BoxFx() {
    if (IceQuestBox* from = fromBox.Get()) from->ShowFx();
    // 0.5 + 1.5 = 2 seconds is when the first member lands, having waited LEAD_TIME and flown for
    // JUMP_TIME.
    co_await engine::WaitForSeconds{JUMP_TIME + LEAD_TIME};
    if (IceQuestBox* to = jumpBox.Get()) to->ShowFx();
}

void IceQuestPlayer::Jump(engine::RectTransform* member, Vector2 from, Vector2 to) {
    if (IceQuestBox* box = fromBox.Get()) box->PushDown();
    engine::Ref<IceQuestPlayer> self(this);
    Hop(member, from, to, JUMP_POWER, JUMP_TIME).OnComplete([self] {
        if (IceQuestPlayer* p = self.Get())
            if (IceQuestBox* box = p->jumpBox.Get()) box->PushDown();
    });
}

engine::Routine IceQuestPlayer::Jumping(engine::Ref<engine::RectTransform> target) {
    // The group moves under its target at once, each member held where it stood; then each hops to its own
    // place in the formation, so the group lands as it left.
    std::vector<engine::Ref<engine::RectTransform>> members;
    for (const auto& b : bots)
        if (b) members.push_back(b->GetRectTransform());
    // The player goes in last; the loop below recognises it by that index.
    if (player) members.push_back(player->GetRectTransform());
    std::vector<Vector2> homes;
    for (const auto& m : members)
        homes.push_back(m->anchoredPosition);
    if (engine::RectTransform* t = target.Get()) GetTransform()->SetParent(t, true);
    engine::RectTransform* self = GetGameObject()->GetRectTransform();
    // The group's offset from its new parent is handed to its members: with a shift of {-250,
    // -90}, a member whose home is {62, 30} is put at {-188, -60}, so it appears unmoved, and
    // later hops to {62, 30}.
    const Vector2 shift = self->anchoredPosition;
    self->anchoredPosition = {0, 0};
    for (size_t i = 0; i < members.size(); ++i)
        members[i]->anchoredPosition = homes[i] + shift;
    StartCoroutine(BoxFx());
    co_await engine::WaitForSeconds{LEAD_TIME};
    for (size_t i = 0; i < members.size(); ++i) {
        engine::RectTransform* m = members[i].Get();
        if (!m) continue;
        const bool isPlayer = i + 1 == members.size() && player;
        // A hidden player does not hop but is put straight into its place in the formation.
        if (isPlayer && !player->ActiveSelf()) {
            m->anchoredPosition = homes[i];
            continue;
        }
        Jump(m, homes[i] + shift, homes[i]);
        if (!isPlayer) co_await engine::WaitForSeconds{STAGGER};
    }
    // Waits for the last hop to land. With four companions the player leaves 0.4 s after the lead,
    // so a jump lasts about 1.5 + 0.4 + 0.5 = 2.4 s.
    co_await engine::WaitForSeconds{JUMP_TIME};
    fromBox.Reset();
    IsJumpComplete = true;
}
