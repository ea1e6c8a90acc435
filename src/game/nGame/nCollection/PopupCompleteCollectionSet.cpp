/*
 * Celebrates a finished set as a timed sequence: title, set icon, progress bar, tick, reward and
 * finally the way to close. SetData supplies the icon, the reward and the callback, and belongs
 * before SShow, which hides the pieces and starts the routine that brings them back. The callback
 * runs when the shown popup is hidden.
 */
#include "game/nGame/nCollection/PopupCompleteCollectionSet.h"

#include <memory>

#include "engine/TweenManager.h"
#include "engine/TweenShortcuts.h"

namespace KRV::Collection {

using engine::Vector3;

namespace {
// From nothing to full size (out-back), shown first.
engine::Tween Pop(engine::GameObject* go, float seconds = 0.2f) {
    // A missing object yields an empty tween, which a caller that needs the completion has to test
    // for.
    if (!go) return {};
    go->GetTransform()->SetLocalScale(Vector3{0, 0, 1});
    go->SetActive(true);
    return engine::Tweens::Scale(go->GetTransform(), Vector3::One(), seconds).SetEase(engine::Ease::OutBack);
}
}  // namespace

void PopupCompleteCollectionSet::SetData(const std::string& icon, const nGame::nConfig::RewardDefinition& reward,
                                         std::function<void()> onHide) {
    if (setIcon) setIcon->sprite = icon;
    // Both widgets carry the same reward; only reward2 is hidden and revealed by the sequence.
    for (UICollectionReward* r : {reward1.Get(), reward2.Get()})
        if (r) {
            r->SetReward(reward, true);
            r->Draw();
        }
    OnHide = std::move(onHide);
}

void PopupCompleteCollectionSet::SShow() {
    for (engine::GameObject* go :
         {txtComplete.Get(), setIcon ? setIcon->GetGameObject() : nullptr, slider ? slider->GetGameObject() : nullptr,
          tick.Get(), vfx1.Get(), txtYourReward.Get(), reward2 ? reward2->GetGameObject() : nullptr, tapToClaim.Get(),
          close.Get()})
        if (go) go->SetActive(false);
    if (vfx0) vfx0->SetActive(false);
    PopupUI<PopupCompleteCollectionSet>::SShow();
    // A reveal left from an earlier show would switch pieces on out of turn.
    if (reveal) StopCoroutine(reveal);
    reveal = StartCoroutine(IEReveal());
}

engine::Routine PopupCompleteCollectionSet::IEReveal() {
    co_await engine::WaitForSeconds{0.5f};
    if (txtComplete) txtComplete->SetActive(true);
    co_await engine::WaitForSeconds{0.2f};
    Pop(setIcon ? setIcon->GetGameObject() : nullptr);
    co_await engine::WaitForSeconds{0.2f};
    if (nUI::nWidget::CustomSlider* bar = slider.Get()) {
        // The bar springs in, fills, flashes and shrinks away; the routine waits for all of it.
        bar->SetFillAmount(0);
        // Shared, not on the routine's frame: the tweens may outlive a routine stopped by a hide.
        auto done = std::make_shared<bool>(false);
        engine::Ref<PopupCompleteCollectionSet> self(this);
        engine::Ref<nUI::nWidget::CustomSlider> barRef(bar);
        // The steps are chained by completion callbacks: 0.5 s to spring in, 0.5 s to fill and 0.5
        // s to shrink, so the routine waits about 1.5 s. Each callback looks its objects up again
        // and sets the flag if one is gone, which releases the wait below.
        Pop(bar->GetGameObject(), 0.5f).OnComplete([self, barRef, done] {
            nUI::nWidget::CustomSlider* b = barRef.Get();
            if (!b || !self) {
                *done = true;
                return;
            }
            b->DOFillAmount(1, 0.5f).SetEase(engine::Ease::InOutSine).OnComplete([self, barRef, done] {
                PopupCompleteCollectionSet* p = self.Get();
                nUI::nWidget::CustomSlider* b2 = barRef.Get();
                if (!p || !b2) {
                    *done = true;
                    return;
                }
                // The flash bursts where the bar was and fades out with it.
                if (engine::GameObject* fx = p->vfx0.Get()) {
                    fx->GetTransform()->SetLocalScale(Vector3{0.4f, 0.4f, 1});
                    fx->SetActive(true);
                    engine::Tweens::Scale(fx->GetTransform(), Vector3{1.4f, 1.4f, 1}, 0.5f).OnComplete([fx = p->vfx0] {
                        if (engine::GameObject* f = fx.Get()) f->SetActive(false);
                    });
                }
                // The flag is set on completion and on kill alike, so a shrink that is cut short
                // doesn't leave the routine waiting.
                engine::Tweens::Scale(b2->GetTransform(), Vector3{0, 0, 1}, 0.5f)
                    .SetEase(engine::Ease::InBack)
                    .OnComplete([done] { *done = true; })
                    .OnKill([done] { *done = true; });
            });
        });
        while (!*done)
            co_await engine::NextFrame{};
    }
    if (tick) tick->SetActive(true);
    if (vfx1) vfx1->SetActive(true);
    co_await engine::WaitForSeconds{0.2f};
    Pop(txtYourReward.Get());
    co_await engine::WaitForSeconds{0.2f};
    Pop(reward2 ? reward2->GetGameObject() : nullptr);
    co_await engine::WaitForSeconds{0.2f};
    engine::Ref<PopupCompleteCollectionSet> self(this);
    engine::Tween hint = Pop(tapToClaim.Get());
    auto showClose = [self] {
        if (PopupCompleteCollectionSet* p = self.Get(); p && p->close) p->close->SetActive(true);
    };
    // The close control appears only once the hint has finished popping in; with no hint there is
    // no completion to wait for, so it appears at once.
    if (hint)
        hint.OnComplete(showClose);
    else
        showClose();
    reveal = {};
}

void PopupCompleteCollectionSet::HHide() {
    // Read before the base hide changes it, so hiding an already hidden popup doesn't run the
    // callback.
    const bool wasShown = IsShow();
    if (close) close->SetActive(false);
    PopupUI<PopupCompleteCollectionSet>::HHide();
    if (!wasShown) return;
    // The callback is moved out before it is called, so it runs once and may itself call SetData
    // for another set without its new OnHide being wiped afterwards.
    if (auto done = std::exchange(OnHide, {})) done();
}

}  // namespace KRV::Collection
