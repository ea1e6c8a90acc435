#pragma once
// The shape record next to a bar: the bar it describes and its outline, a
// bar-shape key that replaces the bar renderer's sprite when set.
#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace nGame::nGameComponent {

class Bar;

class BarData : public engine::Component {
public:
    engine::Ref<Bar> _bar;
    std::string barShape;
};

}  // namespace nGame::nGameComponent
