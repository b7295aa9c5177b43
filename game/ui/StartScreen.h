#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/render/Window.h"

namespace engine {
class AudioSource;
}

class DummyTimer;

namespace Skivra::UI {

class IVideoPlayer;

// The first screen: the intro plays with its music, then the menu scene "Main" loads. Once the
// intro has been seen in an earlier run, any key skips it. An intro that cannot play (no
// player, a broken sequence, not ready within PrepareTimeout seconds) goes straight to
// "Main".
class StartScreen : public engine::Component {
public:
    static constexpr float PrepareTimeout = 3;

    engine::Handle<engine::AudioSource> Audio;

    static void Register();

    void PlayVideo();
    void Skip();
    void LoadMenu();
    // Applies the stored screen size and full-screen mode, if any was chosen.
    void UpdateResolution();
    // The stored size when the display offers it; otherwise the desktop's, with one warning.
    static engine::Resolution StartResolution(const engine::Resolution& stored,
                                              const std::vector<engine::Resolution>& offered,
                                              const engine::Resolution& desktop);

    // Whether an earlier run had shown the intro (so keys skip it).
    bool CanSkip() const { return _introShownBefore; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    engine::Routine PlayVideoRoutined();

    std::shared_ptr<DummyTimer> _timer;
    IVideoPlayer* _player = nullptr;
    bool _introShownBefore = false;
    bool _menuRequested = false;
    int _previousFrameRate = -1;
    bool _frameRateChanged = false;
};

}  // namespace Skivra::UI
