#pragma once
// The shop's catalogue holder, a scene component whose instance is set when it
// starts. For now it is what the remote settings call: the catalogue rebuild
// after the price variant changed and the purchase question; the catalogue and
// the store come with the shop.
#include "engine/Component.h"
#include "engine/Ref.h"

namespace nGame::nShop {

class IAPController : public engine::Component {
public:
    static IAPController* m_Instance() { return instance.Get(); }

    // Rebuilds the catalogue maps for the current price variant.
    virtual void InitConfig() {}
    // Whether the store reports a purchase by this player.
    virtual bool IsUserHasPurchase() const { return false; }

protected:
    void Start() override {
        instance = this;
        InitConfig();
    }
    void OnDestroy() override {
        if (instance.Get() == this) instance.Reset();
    }

private:
    static inline engine::Ref<IAPController> instance;
};

}  // namespace nGame::nShop
