#pragma once

#include <functional>
#include <string>

#include "engine/core/Handle.h"
#include "game/input/IEscClosable.h"
#include "game/ui/DialogBase.h"

namespace engine {
class GameObject;
class UIGrid;
class UILocalize;
}  // namespace engine

namespace Skivra::UI {

// The one general message box: a title and "yes" (with "no" in YesNo mode); the buttons play
// the button sound, the back key closes it silently. In a level it
// pauses the game while open; in a menu it switches the screen's key navigation off.
class YesNoDialogView : public DialogBase, public IEscClosable {
public:
    enum class Mode { YesNo = 0, YesOnly = 1 };

    // The title's font size inside a level.
    static constexpr int GameSceneTitleFontSize = 76;

    engine::Handle<engine::UILocalize> Title;
    engine::Handle<engine::GameObject> NoBtn;
    engine::Handle<engine::UILocalize> YesBtnLabel;
    engine::Handle<engine::UIGrid> BtnsGrid;
    std::function<void()> OnSuccess;

    static void Register();

    virtual void Initialize(const std::string& titleKey, std::function<void()> onSuccess,
                            Mode mode);
    void SetTitle(const std::string& title);
    void OnYesClick();
    void OnNoClick();
    // Closes as "no" does (the back key too), once.
    void Close() override;

    bool IsGameScene() const { return _isGameScene; }

private:
    bool _isGameScene = false;
    bool _initialized = false;
    bool _closed = false;
};

}  // namespace Skivra::UI
