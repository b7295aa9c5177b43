/*
 * Keeps in one place the strings shared between scene data and code. Each must match the scene's
 * spelling exactly, or lookups and tag comparisons simply find nothing.
 */
#pragma once

namespace Skivra {

// Tag, layer and scene names that scene objects carry and code looks up.
struct Constants {
    // These are plain character pointers: == between two of them compares addresses, not text.
    static constexpr const char* UICameraTag = "UICamera";
    static constexpr const char* IngameUIPanelTag = "IngameUIPanel";
    static constexpr const char* CursorPanelTag = "CursorPanel";
    static constexpr const char* PlayerTag = "PlayerPlane";
    // SceneElement compares against this tag to kill elements that are set to die on falling.
    static constexpr const char* GroundTag = "Ground";
    static constexpr const char* ProjectileTag = "Projectile";
    static constexpr const char* MusicPlayerTag = "MusicPlayer";
    static constexpr const char* DeathBorderTag = "DeathBorder";
    // PoolManager::Initialize looks up this tag, the next and the sound one to find its parents.
    static constexpr const char* ElementsContainerTag = "ElementsContainer";
    static constexpr const char* ProjectilesContainerTag = "ProjectilesContainer";
    // Spelled so in every scene that carries it.
    static constexpr const char* SoundContainerTag = "SoundCountainer";
    static constexpr const char* GameMasterTag = "GameMaster";
    static constexpr const char* BossTag = "Boss";
    static constexpr const char* MockupTag = "Mockup";
    static constexpr const char* UnitTagName = "Unit";
    static constexpr const char* BuildingTag = "Building";
    // The text differs from the constant's name; the text is what counts.
    static constexpr const char* FlyEndTag = "FlightEnd";
    static constexpr const char* FirstLevelName = "Level 1";
    static constexpr const char* SecondLevelName = "Level 2";
    static constexpr const char* Level4Name = "Level 4";
    static constexpr const char* BombCatcherLayerName = "BombCatcher";
};

}  // namespace Skivra
