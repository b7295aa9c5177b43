#pragma once

namespace Skivra::UI {

// A dialog or panel that the back key closes (Escape; the device's back key; gamepad Start).
class IEscClosable {
public:
    virtual ~IEscClosable() = default;
    virtual void Close() = 0;
    // True while the closable takes the back key for itself (a key being rebound): then the
    // press closes nothing at all.
    virtual bool CapturesEscape() const { return false; }
};

}  // namespace Skivra::UI
