#pragma once

#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/core/Resources.h"
#include "engine/core/Signal.h"

namespace Skivra::Tutorial {

// One hint of a level's timetable.
struct TimedTutorialClass {
    float Time = 0;  // seconds of game time since the handler started (not since the last step)
    std::string LocalizeKey;
    engine::Handle<engine::GameObject> HighlightTarget;
    bool End = false;  // only takes the previous hint away
};

// The first levels' hints: one after another on a fixed timetable of game time, each a
// localised label under the container and one lit control of the level's interface. The
// level's end takes the hint away and ends the timetable: the level-end screen shows alone.
// A hint shown while the keys were remapped in the pause menu names the new keys once the
// menu closes.
class TimedTutorialHandler : public engine::Component {
public:
    const engine::Template* _prefabLabel = nullptr;
    engine::Handle<engine::Transform> _container;
    std::vector<TimedTutorialClass> _data;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    int Step() const { return _numStep; }
    engine::GameObject* CurrentLabel() const { return _currentLabel.get(); }
    engine::GameObject* CurrentHighlight() const { return _currentHighlight.get(); }

    static void Register();

private:
    void SetStep();
    void ClearHint();
    void TheEnd();

    engine::Handle<engine::GameObject> _currentLabel;
    engine::Handle<engine::GameObject> _currentHighlight;
    int _numStep = 0;
    float _timer = 0;
    engine::Connection _levelEnded;
    engine::Connection _menuClosed;
};

}  // namespace Skivra::Tutorial
