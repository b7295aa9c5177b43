#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>

#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"

union SDL_Event;
struct _SDL_GameController;

namespace engine {

// The desktop devices through SDL: keyboard, mouse, touch fingers and game controllers (with
// hot-plug), all fed into the same InputState as scripts are.
//
// Controller buttons: A 0, B 1, X 2, Y 3, left bumper 4, right bumper 5, Back 6, Start 7,
// left stick 8, right stick 9, d-pad up 10, down 11, left 12, right 13, Guide 14, the extra
// buttons 15 … 19. Controllers take the lowest free slot (Joystick1… is slot 0).
// Mouse buttons: left Mouse0, right Mouse1, middle Mouse2, then the side buttons.
class SdlInputSource : public InputSource {
public:
    // deviceInput false: only the window's own events are handled (quit, focus, size), as
    // when a script stands in for the devices. onQuit is called when the window is closed.
    explicit SdlInputSource(bool deviceInput = true, std::function<void()> onQuit = {});
    ~SdlInputSource() override;
    SdlInputSource(const SdlInputSource&) = delete;
    SdlInputSource& operator=(const SdlInputSource&) = delete;

    // Takes every pending SDL event.
    void Poll(InputState& state) override;
    // Handles one event.
    void Handle(const SDL_Event& event, InputState& state);

    // The key code of an SDL key (SDL_Keycode); None for keys the numbering lacks.
    static KeyCode KeyFromSdl(std::int32_t sdlKey);
    // The button number of an SDL game-controller button; -1 for none.
    static int ControllerButtonFromSdl(int sdlButton);
    // The key code of an SDL mouse button (1 left, 2 middle, 3 right, ...).
    static KeyCode MouseButtonFromSdl(int sdlButton);

    int controllerCount() const;

private:
    struct Pad {
        _SDL_GameController* controller = nullptr;
        std::int32_t instance = -1;
    };

    // Pixels of the render target from the bottom left for a point in window coordinates.
    Vector2 ToScreen(std::uint32_t windowId, float x, float y, bool normalized, InputState& state);
    int SlotOf(std::int32_t instance) const;
    void AddController(int deviceIndex, InputState& state);
    void RemoveController(std::int32_t instance, InputState& state);
    int PointerFor(std::int64_t finger, bool allocate);

    bool _deviceInput;
    std::function<void()> _onQuit;
    bool _started = false;
    std::array<Pad, kMaxControllers> _pads{};
    std::map<std::int64_t, int> _fingers;  // SDL finger id -> pointer id
};

}  // namespace engine
