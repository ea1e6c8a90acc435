#pragma once
// Components that configure the ServiceLocator on their own object: as the
// global locator or as their scene's locator. Each bootstraps once, when it is
// created or earlier when a lookup needs it.
#include "engine/Ref.h"
#include "vexa/core/ServiceLocator.h"

namespace Vexa {

class Bootstrapper : public engine::Component {
public:
    // The locator on the same object, cached; looked up again once destroyed.
    ServiceLocator* Container();
    bool HasBeenBootstrapped() const { return hasBeenBootstrapped; }
    void BootstrapOnDemand();

protected:
    virtual void Bootstrap() = 0;
    void Awake() override { BootstrapOnDemand(); }

private:
    engine::Ref<ServiceLocator> container;
    bool hasBeenBootstrapped = false;
};

class ServiceLocatorGlobal : public Bootstrapper {
public:
    bool dontDestroyOnLoad = true;

protected:
    void Bootstrap() override;
};

class ServiceLocatorScene : public Bootstrapper {
protected:
    void Bootstrap() override;
};

}  // namespace Vexa
