/*
 * Drives the main menu by switching the menu mode and showing or hiding its own panel. Start
 * prepares language, input profiles and the options menu, then decides between the menu and the
 * campaign, and starts the music. The click handlers are registered as messages under their names,
 * so a renamed string no longer matches the senders that use it.
 */
#include "game/ui/MainMenuPanelView.h"

#include "engine/core/Application.h"
#include "engine/core/Reflection.h"
#include "game/audio/MusicPlayer.h"
#include "game/data/UserSettings.h"
#include "game/input/InputProfileCommands.h"
#include "game/level/PauseManager.h"
#include "game/ui/AddOptionsMenuCommand.h"
#include "game/ui/Localizer.h"
#include "game/ui/SetKeyNavigationActiveCommand.h"

namespace Skivra::UI {

void MainMenuPanelView::Register() {
    engine::Registry::Register<MainMenuPanelView>(
        "MainMenuPanelView", [](engine::Fields<MainMenuPanelView>& f) {
            f.Inherit<PanelMenuBase>();
            f.Message("OnCampaignClick", &MainMenuPanelView::OnCampaignClick);
            f.Message("OnOptionsClick", &MainMenuPanelView::OnOptionsClick);
            f.Message("OnOptionsBackClick", &MainMenuPanelView::OnOptionsBackClick);
            f.Message("OnExitClick", &MainMenuPanelView::OnExitClick);
        });
}

void MainMenuPanelView::Start() {
    SetKeyNavigationActiveCommand::Reset();
    // The language is set before the options menu is added below.
    Localizer::Initialize();
    BrimoLib::Commands::InitializeGamepadInputProfileCommand().Execute();
    BrimoLib::Commands::InitializeKeyboardInputProfileCommand().Execute();
    // The stored input mode picks the profile to provide, after both profile initialisations have
    // run.
    BrimoLib::Commands::ProvideInputProfileCommand(UserSettings::Instance().InputMode).Execute();
    // The options menu gets this panel's back handler, so leaving it returns to MainMenu mode.
    Options::AddOptionsMenuCommand(*this, [this] { OnOptionsBackClick(); }).Execute();
    // The pause is what tells a return from a level; it is lifted here, and then the same two
    // steps follow as in OnCampaignClick.
    if (PauseManager::IsPaused()) {
        PauseManager::Resume();
        SetMenuMode(MenuMode::Campaign);
        Hide();
    }
    // The menu's own music: a menu track, whatever played before.
    if (MusicPlayer* music = MusicPlayer::Instance()) music->PlayRandomTrack();
}

void MainMenuPanelView::Show() {
    PanelMenuBase::Show();
    // Campaign mode may still be set from before the panel was hidden, so each showing sets
    // MainMenu again.
    SetMenuMode(MenuMode::MainMenu);
}

void MainMenuPanelView::OnCampaignClick() {
    SetMenuMode(MenuMode::Campaign);
    Hide();
}

void MainMenuPanelView::OnOptionsClick() {
    SetMenuMode(MenuMode::Options);
}

void MainMenuPanelView::OnOptionsBackClick() {
    SetMenuMode(MenuMode::MainMenu);
}

void MainMenuPanelView::OnExitClick() {
    engine::Application::Quit();
}

}  // namespace Skivra::UI
