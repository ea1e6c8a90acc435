#pragma once
// Shows the coin button and the lives widget while the home screen's content
// is active, and hides them when it goes (each only if its controller exists).
#include "engine/Component.h"

namespace nUI::nHome {

class HomeUIHelper : public engine::Component {
protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace nUI::nHome
