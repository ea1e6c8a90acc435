#pragma once
// Phone or tablet, from the screen: a phone is at most 6.5 inches across, or
// at least twice as long as it is wide. ScaleOnIpadDevice enlarges an object
// on tablets.
#include "engine/Component.h"

namespace lib::qvm {

enum class ENUM_Device_Type { Tablet = 0, Phone = 1 };

class DeviceTypeChecker {
public:
    static constexpr float MAX_PHONE_INCHES = 6.5f;
    static ENUM_Device_Type GetDeviceType();
};

class ScaleOnIpadDevice : public engine::Component {
public:
    float scaleRatio = 1.0f;

protected:
    void Awake() override;
};

}  // namespace lib::qvm
