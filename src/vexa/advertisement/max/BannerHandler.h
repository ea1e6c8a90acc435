#pragma once
// The banner as both providers handle it: created once when the network has
// started (hidden, adaptive), then shown and hidden on request. A destroyed
// banner stays destroyed: nothing creates it again.
#include <string>

namespace Vexa::Advertisement::Max {

class BannerHandler {
public:
    enum class Flag { Unset, Shown, Hidden };

    // Logs are the default provider's; the bid-floor provider passes false.
    explicit BannerHandler(bool logActions = true) : logActions(logActions) {}

    void SetBannerId(std::string id) { bannerId = std::move(id); }
    // Once, when the network reports it has started.
    void SetUp();
    void Show();
    void Hide();
    void Destroy();
    bool IsShowing() const { return flag == Flag::Shown; }
    Flag State() const { return flag; }
    bool Destroyed() const { return destroyed; }

private:
    std::string bannerId;
    Flag flag = Flag::Unset;
    bool destroyed = false;
    bool logActions = true;
};

}  // namespace Vexa::Advertisement::Max
