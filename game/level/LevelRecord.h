#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Reflection.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"
#include "game/foundation/GameEnums.h"

namespace Skivra {

// What is wrong with a level record: the level, the field ("gm.durationMin", "place[3]")
// and the problem.
struct LevelFault {
    std::string Level;
    std::string Field;
    std::string Problem;

    // "Level 3: gm.durationMin: a Survive level needs a duration above 0"
    std::string Text() const;
};

// One thing placed in the level: a unit, building, boss or tree by its kind, standing on the
// ground at X (or Height above it).
struct PlacedThing {
    std::string Kind;
    float X = 0;
    float Height = 0;
    std::string Id;          // for the targets of a KillTargets goal
    engine::Json Overrides;  // component fields of the template, as a scene writes them
};

// Units a stretch of the ground path scatters along itself at level start.
struct ScatterEntry {
    std::string Kind;
    int Min = 0;
    int Max = 0;  // exclusive, as the tile rolls it; Min when equal
};
struct ScatterTile {
    float From = 0;
    float To = 0;
    float Z = 0;
    std::vector<ScatterEntry> Units;
};

enum class SpawnerKind { Unit, Fly, Tile };
struct SpawnerEntry {
    SpawnerKind Kind = SpawnerKind::Unit;
    engine::Vector2 At;
    std::vector<std::string> Units;
    float Interval = 8;
    float Delay = 5;      // the random start-up delay's upper bound
    int Max = 7;          // Tile: alive at once
    engine::Vector2 Dir;  // Fly: the direction the units fly
};

struct PickupEntry {
    ConsumableType Type = ConsumableType::Bomb1;
    float Frequency = 10;
    float Chance = 1;
    float MinValue = 1;
    float MaxValue = 1;
    float MinFall = 0.5f;
    float MaxFall = 1;
};
struct PickupArea {
    engine::Vector2 Center;
    engine::Vector2 Bounds;  // half-extents
    float ActiveMin = 6;
    std::vector<PickupEntry> Entries;
};

struct EndgameTargetEntry {
    std::string Id;
    engine::Vector2 Offset;
};

// A step of the in-level tutorial: at Time seconds show Key over the control Highlight
// ("End" closes it).
struct TutorialStep {
    float Time = 0;
    std::string Key;
    std::string Highlight;
};

// A control a tutorial step can point at: where it is on screen, as paths below a top-level
// interface object (the first found wins: the touch controls, then the in-level display),
// and whether, with none of them shown (keyboard or gamepad play), the step points at the
// player's plane instead.
struct TutorialControl {
    std::string_view Name;
    std::vector<std::string_view> Paths;
    bool NearPlane = false;
};

// The control a step's highlight names ("Fire", "BombButtons"); none for an unknown name.
const TutorialControl* FindTutorialControl(std::string_view name);

// Scenery: trees and props by kind and x.
struct SceneryEntry {
    std::string Kind;
    float X = 0;
    bool InFront = false;  // props only: drawn before the units
};

// A stretch of sea from From to To, its surface at Surface; the ground under it is the seabed.
struct WaterEntry {
    float From = 0;
    float To = 0;
    float Surface = 0;
};

// What falls through the air of a level, drawn between the backdrop and the action.
enum class WeatherKind { None, Snow, Dust, Rain, Leaves };

// The weather a theme brings: snow in winter, drifting sand in the desert, drizzle in the
// tropics, falling leaves in autumn, a clear sky over the first levels.
WeatherKind WeatherOf(LevelMode theme);

// The compact record of one level: everything that differs from level to level. A level
// scene file holds it as {"format": "level", ...}; the level scene is built from it over the
// shared level skeleton when the scene is read.
struct LevelRecord {
    static constexpr const char* Format = "level";
    // The planes' ceiling: a start point must lie below it.
    static constexpr float MaxHeight = 12;

    std::string Name;
    int Era = 1;
    LevelMode Theme = LevelMode::Plants;
    // The theme's unless the record names another ("weather": "None" clears the sky).
    WeatherKind Weather = WeatherKind::None;
    float Length = 160;
    // The ground's surface, left to right, joined by straight lines; flat beyond its ends.
    std::vector<engine::Vector2> Terrain;

    // The game master.
    EndgameMode Goal = EndgameMode::KillAllUnits;
    float DurationMin = 0;
    SceneElementType TargetsType = SceneElementType::Unit;
    int Amount = 0;
    std::vector<EndgameTargetEntry> Targets;
    float FireCooldownMod = 1.5f;
    float AlignInterval = 5;
    engine::Vector3 PlaneStart{0, 6, 0};
    float VictoryDelay = 0.4f;
    float DefeatDelay = 2;

    // The camera.
    engine::Rect Limits;
    float MinFov = 50;
    float MaxFov = 62;
    std::optional<engine::Json> Tone;  // the menu tint, [r, g, b, a]

    std::vector<ScatterTile> Tiles;
    std::vector<PlacedThing> Place;
    std::vector<SpawnerEntry> Spawners;
    std::optional<PickupArea> Pickups;
    std::map<GarbageType, int> WreckLimits;
    std::optional<float> FinishX;
    std::vector<SceneryEntry> Trees;
    std::vector<SceneryEntry> Props;
    std::vector<WaterEntry> Water;
    std::vector<TutorialStep> Tutorial;

    // The ground's height at x.
    float GroundAt(float x) const;

    // Reads a record and checks the rules the game imposes on levels; the first fault when
    // it breaks one. sceneName is the scene the record is read for: the record must carry it.
    static std::optional<LevelFault> Read(std::string_view sceneName, const engine::Json& json,
                                          LevelRecord& out);
};

// What a kind of placed thing is.
struct ThingKind {
    std::string_view Kind;
    std::string_view Folder;  // "Units", "Buildings", "Bosses", "Trees"
    SceneElementType Type = SceneElementType::Unit;
    bool Counted = true;  // a SceneElement the goals count (trees are not)
};

// The kind of a name in an era and theme; none if there is no such kind there.
std::optional<ThingKind> FindThingKind(std::string_view name, int era, LevelMode theme);
// "Units/E1/Soldier", "Buildings/E2/DomedHouse", "Bosses/HeavyTank", "Trees/Autumn/Oak".
std::string ThingTemplate(const ThingKind& kind, int era, LevelMode theme);

}  // namespace Skivra

template <>
struct BrimoLib::Extensions::EnumNames<Skivra::WeatherKind> {
    static constexpr std::array<EnumEntry<Skivra::WeatherKind>, 5> Entries{{
        {Skivra::WeatherKind::None, "None"},
        {Skivra::WeatherKind::Snow, "Snow"},
        {Skivra::WeatherKind::Dust, "Dust"},
        {Skivra::WeatherKind::Rain, "Rain"},
        {Skivra::WeatherKind::Leaves, "Leaves"},
    }};
};
