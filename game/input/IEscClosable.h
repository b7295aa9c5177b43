#pragma once

namespace Skivra::UI {

// A dialog or panel that the back key closes (Escape; the device's back key; gamepad Start).
class IEscClosable {
public:
    virtual ~IEscClosable() = default;
    virtual void Close() = 0;
};

}  // namespace Skivra::UI
