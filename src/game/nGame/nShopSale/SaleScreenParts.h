#pragma once
// Small steps every sale popup and icon takes: labels and objects that may be
// missing from a template, a button rewired to one handler, the sale data and
// a purchase handed to the store.
#include <functional>
#include <string>
#include <utility>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/ui/Label.h"
#include "game/nGame/nData/UserDataManager.h"
#include "game/nGame/nShop/IAPController.h"
#include "game/nGame/nShopSale/SaleDataHandler.h"
#include "lib/qvm/UIButton.h"

namespace KRV::Sale::SaleParts {

inline SaleDataHandler* Data() {
    auto* data = nGame::nData::UserDataManager::Instance();
    return data ? &data->Sale() : nullptr;
}

inline int Multiply() {
    SaleDataHandler* s = Data();
    return s ? s->GetSaleMultiply() : 1;
}

inline void SetText(const engine::Ref<engine::Label>& label, const std::string& text) {
    if (engine::Label* l = label.Get()) l->SetText(text);
}

inline void SetShown(const engine::Ref<engine::GameObject>& go, bool on) {
    if (engine::GameObject* g = go.Get()) g->SetActive(on);
}

// Earlier listeners go: the owner's handler is the button's only one.
template <typename Owner>
void Rewire(const engine::Ref<lib::qvm::UIButton>& button, Owner* owner, void (Owner::*handler)()) {
    lib::qvm::UIButton* b = button.Get();
    if (!b) return;
    b->onClick.RemoveAllListeners();
    engine::Ref<Owner> self(owner);
    b->onClick.AddListener([self, handler] {
        if (Owner* o = self.Get()) (o->*handler)();
    });
}

// The entry of a catalogue id into `out`; false when the catalogue has none.
inline bool Find(int id, nGame::nShop::StoreConfig& out) {
    const nGame::nShop::StoreConfig* c = nGame::nShop::IAPController::GetConfig(id);
    if (!c) return false;
    out = *c;
    return true;
}

inline bool Buy(nGame::nShop::PendingPurchase purchase) {
    auto* iap = nGame::nShop::IAPController::m_Instance();
    return iap && iap->BuyProductID(std::move(purchase));
}

// Writes `timeLeft` on `label` as a countdown on the clock's schedule (hourly
// while more than 90000 s remain, then every second) and ends when it runs out.
engine::Routine CountDown(engine::Ref<engine::Label> label, std::function<double(const SaleDataHandler&)> timeLeft);

}  // namespace KRV::Sale::SaleParts
