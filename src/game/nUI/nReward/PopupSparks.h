#pragma once
// A reward popup's close: at once when no sparks burn, else once they have burnt out (the sparks go with it).
#include <vector>

#include "engine/GameObject.h"
#include "game/GameManager.h"

namespace nUI::nReward {

template <class Popup, class Hide>
void HideAfterSparks(Popup* popup, std::vector<engine::Ref<engine::GameObject>> Popup::*sparks, float delay,
                     Hide hide) {
    if ((popup->*sparks).empty()) {
        hide(popup);
        return;
    }
    engine::Ref<Popup> self(popup);
    GameManager::DelayDoFunction(
        delay,
        [self, sparks, hide] {
            Popup* p = self.Get();
            if (!p) return;
            hide(p);
            for (const engine::Ref<engine::GameObject>& fx : p->*sparks)
                if (fx) engine::Destroy(fx.Get());
            (p->*sparks).clear();
        },
        engine::Ref<engine::Object>(popup));
}

}  // namespace nUI::nReward
