#include "game/level/LevelSceneBuilder.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "game/foundation/Constants.h"
#include "game/foundation/Enum.h"

namespace Skivra {

using BrimoLib::Extensions::Enum;
using engine::Json;
using engine::Vector2;

namespace {

// Sizes of the theme art in metres (64 px a metre).
constexpr Vector2 kSky{2, 11.25f};
constexpr Vector2 kSun{3, 3};
constexpr Vector2 kHills{32, 6};
constexpr Vector2 kGround{8, 3};      // the walking surface is 0.5 m under the top edge
constexpr float kSurfaceDrop = 0.5f;  // of the ground strip
constexpr Vector2 kSoil{8, 3};
constexpr Vector2 kFill{4, 4};
// The sea strip: its wave line lies kWaveDrop under the top edge; the rows along its bottom
// edge are the deep water's one colour.
constexpr Vector2 kWater{8, 2};
constexpr float kWaveDrop = 0.22f;
constexpr float kDeepRows = 0.05f;

// Depths of the layers (the ground and the units stand at 0), their tiles' size in the world
// and where the hills' bottom edges sit.
constexpr float kSkyZ = 150, kSunZ = 130, kFarZ = 40, kNearZ = 14;
constexpr Vector2 kFarTile{53.3f, 10};
constexpr Vector2 kNearTile{37.3f, 7.8f};
constexpr float kFarBottom = -6, kNearBottom = -4.3f;
// How far up a hills tile the land behind it reaches, as a part of the tile's height.
constexpr float kFillOverlap = 0.05f;
// Room for camera shakes and rounding at every edge.
constexpr float kMargin = 2;

// Props by theme: sprite folder and size in metres (foot on the bottom edge).
struct PropArt {
    std::string_view Name;
    Vector2 Size;
};
std::vector<PropArt> PropsOf(LevelMode theme) {
    constexpr float m = 1.0f / 64;
    switch (theme) {
        case LevelMode::Desert:
            return {{"Sandbags", {96 * m, 48 * m}}, {"Rock", {96 * m, 56 * m}},
                    {"Cactus", {64 * m, 96 * m}},   {"Barrels", {72 * m, 112 * m}},
                    {"DryBush", {80 * m, 44 * m}},  {"BarbedWire", {128 * m, 40 * m}}};
        case LevelMode::Winter:
            return {{"Sandbags", {96 * m, 48 * m}},   {"Rock", {88 * m, 52 * m}},
                    {"TankTrap", {64 * m, 56 * m}},   {"Fence", {128 * m, 56 * m}},
                    {"Snowdrift", {128 * m, 40 * m}}, {"Stump", {56 * m, 40 * m}}};
        case LevelMode::Tropics:
            return {{"Sandbags", {96 * m, 48 * m}},     {"Rock", {88 * m, 52 * m}},
                    {"Fern", {80 * m, 56 * m}},         {"Crates", {72 * m, 92 * m}},
                    {"BambooFence", {128 * m, 64 * m}}, {"Barrels", {72 * m, 112 * m}}};
        case LevelMode::Autumn:
        case LevelMode::Plants:
            break;
    }
    return {{"Sandbags", {96 * m, 48 * m}}, {"BarbedWire", {128 * m, 40 * m}},
            {"HayBale", {64 * m, 44 * m}},  {"Fence", {128 * m, 56 * m}},
            {"Rock", {80 * m, 48 * m}},     {"Bush", {96 * m, 56 * m}},
            {"Signpost", {64 * m, 88 * m}}};
}

// One layer of falling weather: a box of particles that rides with the camera at depth Z,
// Density particles a square metre, Size metres tall (as wide as the picture's shape makes
// them: a rain streak is eight times as long), moving along Angle (degrees from +x) and drawn
// with the sprite turned to Turn (streaks lie along their motion). Band: a layer that keeps to the
// ground, from Band metres under its lowest point to Band over its highest, instead of filling
// the view.
struct WeatherLayer {
    std::string_view Name;
    std::string_view Sprite;
    float Z = 0;
    float Density = 0;
    std::array<float, 2> Size{};
    std::array<float, 2> Speed{};
    float Angle = 270;
    float Spread = 0;
    std::array<float, 2> Sway{};
    std::array<float, 2> SwayRate{};
    std::array<float, 4> Colour{1, 1, 1, 1};
    std::array<float, 2> Turn{};
    float Spin = 0;
    float Band = 0;
};

// The weather behind the action: a far and a near layer, light enough not to hide anything.
std::vector<WeatherLayer> LayersOf(WeatherKind weather) {
    switch (weather) {
        case WeatherKind::Snow:
            return {{.Name = "Far",
                     .Sprite = "Snowflake",
                     .Z = 9,
                     .Density = 0.16f,
                     .Size = {0.09f, 0.13f},
                     .Speed = {0.5f, 0.8f},
                     .Angle = 258,
                     .Spread = 10,
                     .Sway = {0.15f, 0.4f},
                     .SwayRate = {0.25f, 0.6f},
                     .Colour = {0.95f, 0.97f, 1, 0.7f}},
                    {.Name = "Near",
                     .Sprite = "Snowflake",
                     .Z = 2.5f,
                     .Density = 0.07f,
                     .Size = {0.15f, 0.22f},
                     .Speed = {0.9f, 1.4f},
                     .Angle = 256,
                     .Spread = 12,
                     .Sway = {0.3f, 0.6f},
                     .SwayRate = {0.3f, 0.7f},
                     .Colour = {1, 1, 1, 0.95f}}};
        case WeatherKind::Dust:
            // Grains blown across the whole view, wisps of sand low over the ground.
            return {{.Name = "Far",
                     .Sprite = "Grain",
                     .Z = 8,
                     .Density = 0.06f,
                     .Size = {0.08f, 0.12f},
                     .Speed = {3, 5},
                     .Angle = 190,
                     .Spread = 8,
                     .Colour = {0.98f, 0.9f, 0.74f, 0.75f}},
                    {.Name = "Near",
                     .Sprite = "Wisp",
                     .Z = 2,
                     .Density = 0.1f,
                     .Size = {0.35f, 0.6f},
                     .Speed = {5, 8},
                     .Angle = 186,
                     .Spread = 6,
                     .Colour = {0.98f, 0.88f, 0.7f, 0.45f},
                     .Turn = {6, 6},
                     .Band = 2.5f}};
        case WeatherKind::Rain:
            return {{.Name = "Far",
                     .Sprite = "Streak",
                     .Z = 9,
                     .Density = 0.09f,
                     .Size = {0.06f, 0.08f},
                     .Speed = {9, 11},
                     .Angle = 258,
                     .Spread = 2,
                     .Colour = {0.82f, 0.88f, 0.94f, 0.45f},
                     .Turn = {258, 258}},
                    {.Name = "Near",
                     .Sprite = "Streak",
                     .Z = 2.5f,
                     .Density = 0.045f,
                     .Size = {0.09f, 0.12f},
                     .Speed = {12, 14},
                     .Angle = 257,
                     .Spread = 2,
                     .Colour = {0.86f, 0.91f, 0.96f, 0.55f},
                     .Turn = {257, 257}}};
        case WeatherKind::Leaves:
            return {{.Name = "Far",
                     .Sprite = "Leaf",
                     .Z = 9,
                     .Density = 0.015f,
                     .Size = {0.16f, 0.22f},
                     .Speed = {0.6f, 0.9f},
                     .Angle = 240,
                     .Spread = 20,
                     .Sway = {0.4f, 0.8f},
                     .SwayRate = {0.3f, 0.5f},
                     .Colour = {0.85f, 0.85f, 0.85f, 0.8f},
                     .Turn = {0, 360},
                     .Spin = 70},
                    {.Name = "Near",
                     .Sprite = "Leaf",
                     .Z = 2.5f,
                     .Density = 0.01f,
                     .Size = {0.26f, 0.34f},
                     .Speed = {0.8f, 1.2f},
                     .Angle = 238,
                     .Spread = 20,
                     .Sway = {0.6f, 1.2f},
                     .SwayRate = {0.3f, 0.5f},
                     .Colour = {1, 1, 1, 1},
                     .Turn = {0, 360},
                     .Spin = 90}};
        case WeatherKind::None:
            break;
    }
    return {};
}

Json Range(std::array<float, 2> r) {
    return Json::array({r[0], r[1]});
}

std::string ThemeName(LevelMode theme) {
    return std::string(Enum<LevelMode>::Name(theme));
}

Json Vec(float x, float y) {
    return Json::array({x, y});
}
Json Vec(float x, float y, float z) {
    return Json::array({x, y, z});
}

// A deterministic sequence from the level's name, so a level looks the same every time.
class Scatter {
public:
    explicit Scatter(std::string_view seed) {
        for (char c : seed) _state = (_state ^ static_cast<std::uint8_t>(c)) * 1099511628211ull;
    }
    float Range(float lo, float hi) {
        _state = _state * 6364136223846793005ull + 1442695040888963407ull;
        return lo + (hi - lo) * static_cast<float>(_state >> 40) / static_cast<float>(1 << 24);
    }

private:
    std::uint64_t _state = 1469598103934665603ull;
};

class Builder {
public:
    explicit Builder(const LevelRecord& r) : _r(r), _theme(ThemeName(r.Theme)) {
        _tan = std::tan(r.MaxFov * 0.5f * std::numbers::pi_v<float> / 180);
        _lowest = r.Terrain.front().y;
        for (Vector2 p : r.Terrain) _lowest = std::min(_lowest, p.y);
    }

    Json Build() {
        _objects.push_back(Skeleton());
        _objects.push_back(GroundPath());
        Backdrop();
        Weather();
        GroundArt();
        Borders();
        Tiles();
        Place();
        Scenery();
        Water();
        Spawners();
        Pickups();
        Finish();
        Tutorial();
        return Json{{"objects", std::move(_objects)}};
    }

private:
    // What the camera can show at depth z (the ground at 0) from anywhere inside its limits.
    float HalfHeight(float z) const {
        return (z + LevelSceneBuilder::CameraDistance) * _tan + kMargin;
    }
    float Left(float z) const {
        return _r.Limits.xMin() - HalfHeight(z) * LevelSceneBuilder::MaxAspect;
    }
    float Right(float z) const {
        return _r.Limits.xMax() + HalfHeight(z) * LevelSceneBuilder::MaxAspect;
    }
    float Top(float z) const { return _r.Limits.yMax() + HalfHeight(z); }
    // The lowest point of a layer behind the ground that shows over it: seen from the
    // highest camera past the ground's lowest point.
    float LowestShown(float z) const {
        const float d = LevelSceneBuilder::CameraDistance;
        const float eye = _r.Limits.yMax() + kMargin;
        return eye - (eye - _lowest) * (z + d) / d - kMargin;
    }

    std::string Sprite(std::string_view name) const {
        return "Backgrounds/" + _theme + "/" + std::string(name);
    }

    // A sprite object; tiles: how often the texture repeats across and up.
    static Json SpriteObject(std::string name, const std::string& sprite, Json position,
                             Vector2 scale, const char* sortingLayer, int order,
                             Vector2 tiles = {1, 1}, Vector2 offset = {0, 0}, float rotation = 0) {
        Json renderer = {{"type", "SpriteRenderer"},
                         {"sprite", sprite},
                         {"sortingLayer", sortingLayer},
                         {"order", order}};
        if (tiles.x != 1 || tiles.y != 1 || offset.x != 0 || offset.y != 0)
            renderer["material"] = {
                {"_MainTex",
                 {{"scale", Vec(tiles.x, tiles.y)}, {"offset", Vec(offset.x, offset.y)}}}};
        Json o = {{"name", std::move(name)}, {"position", std::move(position)}};
        if (rotation != 0) o["rotation"] = rotation;
        o["scale"] = Vec(scale.x, scale.y, 1);
        o["components"] = Json::array({renderer});
        return o;
    }

    // A band of a tiling sprite from x0 to x1 at depth z, its top edge at `top`, at least
    // `height` tall; tile is the world size of one repeat. The band is as many whole tiles as
    // it takes, reaching further down where it rounds up.
    static Json Band(std::string name, const std::string& sprite, float x0, float x1, float top,
                     float height, float z, Vector2 art, Vector2 tile, int order,
                     const char* layer = "Background") {
        const float across = std::ceil((x1 - x0) / tile.x);
        const float up = std::max(1.0f, std::ceil(height / tile.y - 1e-3f));
        const Vector2 size{across * tile.x, up * tile.y};
        return SpriteObject(std::move(name), sprite, Vec((x0 + x1) / 2, top - size.y / 2, z),
                            {size.x / art.x, size.y / art.y}, layer, order, {across, up});
    }

    Json Skeleton() const {
        Json gm = {{"EndgamCondition", std::string(Enum<EndgameMode>::Name(_r.Goal))},
                   {"LevelDuration", _r.DurationMin},
                   {"TargetsType", std::string(Enum<SceneElementType>::Name(_r.TargetsType))},
                   {"AmountOfTargets", _r.Amount},
                   {"FireCooldownMod", _r.FireCooldownMod},
                   {"AlignOnPlayerInterval", _r.AlignInterval},
                   {"PlaneInitialPosition", Vec(_r.PlaneStart.x, _r.PlaneStart.y, _r.PlaneStart.z)},
                   {"VictoryDelay", _r.VictoryDelay},
                   {"DefeatDelay", _r.DefeatDelay}};
        Json targets = Json::array();
        for (const EndgameTargetEntry& t : _r.Targets)
            targets.push_back({{"Element", "#/" + t.Id}, {"Offset", Vec(t.Offset.x, t.Offset.y)}});
        if (!targets.empty()) gm["KillTargets"] = targets;

        const engine::Rect& l = _r.Limits;
        Json camera = {{"MinFoV", _r.MinFov},
                       {"MaxFoV", _r.MaxFov},
                       {"Limits", Json::array({l.x, l.y, l.width, l.height})}};
        Json limits = Json::array();
        for (const auto& [type, value] : _r.WreckLimits)
            limits.push_back(
                {{"Type", std::string(Enum<GarbageType>::Name(type))}, {"Value", value}});

        // The ground's collider: the surface from the far left to the far right, closed
        // 4 m under its lowest point.
        Json points = Json::array();
        for (Vector2 p : Surface()) points.push_back(Vec(p.x, p.y));
        points.push_back(Vec(Right(0), _lowest - 4));
        points.push_back(Vec(Left(0), _lowest - 4));

        Json override = {{"GameMaster:GameMaster", gm},
                         {"Main Camera:CameraController", camera},
                         {"Wreck limits:MockupLimiter", {{"_limits", limits}}},
                         {"Ground:PolygonCollider2D", {{"points", points}}},
                         // The level draws its own ground along its terrain.
                         {"Ground/Surface:SpriteRenderer", {{"enabled", false}}},
                         {"Ground/Deep:SpriteRenderer", {{"enabled", false}}}};
        if (_r.Tone) override["Main Camera:CameraEffector"] = {{"ToneEndValue", *_r.Tone}};
        return {{"template", "Level/Skeleton"}, {"name", "Level"}, {"override", override}};
    }

    // The terrain, flat beyond its ends out to what the camera can show.
    std::vector<Vector2> Surface() const {
        std::vector<Vector2> s;
        s.push_back({std::min(Left(0), _r.Terrain.front().x - 1), _r.Terrain.front().y});
        s.insert(s.end(), _r.Terrain.begin(), _r.Terrain.end());
        s.push_back({std::max(Right(0), _r.Terrain.back().x + 1), _r.Terrain.back().y});
        return s;
    }

    // The terrain between x0 and x1 as path points of a ground path named `name`.
    Json PathObject(const std::string& name, float x0, float x1, Json components) const {
        std::vector<Vector2> pts{{x0, _r.GroundAt(x0)}};
        for (Vector2 p : _r.Terrain)
            if (p.x > x0 && p.x < x1) pts.push_back(p);
        pts.push_back({x1, _r.GroundAt(x1)});
        Json children = Json::array();
        Json refs = Json::array();
        for (std::size_t i = 0; i < pts.size(); ++i) {
            const std::string point = "P" + std::to_string(i);
            children.push_back({{"name", point}, {"position", Vec(pts[i].x, pts[i].y, 0)}});
            refs.push_back("#/" + name + "/" + point);
        }
        components[0]["PathPoints"] = refs;
        return {{"name", name}, {"components", std::move(components)}, {"children", children}};
    }

    // The level's ground path, first of its kind in the scene: the walkers and the tile
    // spawners walk it.
    Json GroundPath() const {
        return PathObject("Ground path", _r.Terrain.front().x, _r.Terrain.back().x,
                          Json::array({{{"type", "SceneTile"}, {"UseStaightLines", true}}}));
    }

    void Backdrop() {
        // The sky from under the lowest horizon up past the top of every view.
        const float skyBottom = LowestShown(kSkyZ) - 10;
        const float skyTop = Top(kSkyZ);
        _objects.push_back(
            SpriteObject("Sky", Sprite("Sky"),
                         Vec((Left(kSkyZ) + Right(kSkyZ)) / 2, (skyBottom + skyTop) / 2, kSkyZ),
                         {(Right(kSkyZ) - Left(kSkyZ)) / kSky.x, (skyTop - skyBottom) / kSky.y},
                         "Background", 0));
        const float sunSize = 6;
        _objects.push_back(SpriteObject("Sun", Sprite("Sun"),
                                        Vec(_r.Limits.xMin() + 0.3f * _r.Limits.width, 34, kSunZ),
                                        {sunSize, sunSize}, "Background", 0));
        Hills("Hills far", "HillsFar", "HillsFarFill", kFarZ, kFarTile, kFarBottom);
        Hills("Hills near", "HillsNear", "HillsNearFill", kNearZ, kNearTile, kNearBottom);
        Clouds();
    }

    // The record's weather: each layer a world-space box of particles as wide and tall as
    // the widest view at its depth, riding with the camera; the particles wrap round inside
    // it, so the number is fixed and nothing is emitted once the level runs. Drawn at the
    // front of the backdrop, behind the ground, the units and the plane.
    void Weather() {
        const std::vector<WeatherLayer> layers = LayersOf(_r.Weather);
        if (layers.empty()) return;
        float highest = _lowest;
        for (Vector2 p : _r.Terrain) highest = std::max(highest, p.y);
        Json children = Json::array();
        for (std::size_t i = 0; i < layers.size(); ++i) {
            const WeatherLayer& l = layers[i];
            const float reach = l.Size[1] * 4;
            const float halfH = HalfHeight(l.Z) + reach;
            const float width = 2 * (halfH * LevelSceneBuilder::MaxAspect + reach);
            const bool band = l.Band > 0;
            const float bottom = _lowest - l.Band, top = highest + l.Band;
            const float height = band ? top - bottom : 2 * halfH;
            const int count =
                std::max(1, static_cast<int>(std::lround(width * height * l.Density)));
            Json system = {
                {"type", "ParticleSystem"},
                {"sortingLayer", "Background"},
                {"order", 0},
                {"simulationSpace", "World"},
                {"shape", "Box"},
                {"shapeBox", Vec(width, height)},
                {"wrapInShape", true},
                {"shapeAngle", l.Spread},
                {"looping", false},
                {"duration", 1},
                {"rateOverTime", 0},
                {"bursts", Json::array({{{"time", 0}, {"count", count}}})},
                {"maxParticles", count},
                {"startLifetime", 1e9},
                {"startSpeed", Range(l.Speed)},
                {"startSize", Range(l.Size)},
                {"startRotation", Range(l.Turn)},
                {"rotationSpeed", l.Spin},
                {"swaySpeed", Range(l.Sway)},
                {"swayFrequency", Range(l.SwayRate)},
                {"startColor", Json::array({l.Colour[0], l.Colour[1], l.Colour[2], l.Colour[3]})},
                {"sprite", "Effects/Weather/" + std::string(l.Sprite)},
                {"randomSeed", 7 + i}};
            Json follower = {{"type", "CameraFollower"}, {"followY", !band}};
            // Particles fly along the object's up: turned so that up points along Angle.
            children.push_back(
                {{"name", std::string(l.Name)},
                 {"position",
                  Vec(_r.Limits.center().x, band ? (top + bottom) / 2 : _r.Limits.center().y, l.Z)},
                 {"rotation", l.Angle - 90},
                 {"components", Json::array({system, follower})}});
        }
        _objects.push_back({{"name", "Weather " + std::string(Enum<WeatherKind>::Name(_r.Weather))},
                            {"children", children}});
    }

    // A hills layer and, behind it, the land that shows under it when the camera is high.
    void Hills(const std::string& name, const char* art, const char* fill, float z, Vector2 tile,
               float bottom) {
        const float x0 = Left(z), x1 = Right(z);
        _objects.push_back(
            Band(name, Sprite(art), x0, x1, bottom + tile.y, tile.y, z, kHills, tile, 0));
        const float low = std::min(LowestShown(z), bottom - 1);
        // Its top hides behind the hills' bottom rows, which are solid and of the land's colour
        // all along; higher up, the hills' outline dips low in places and would show it.
        const float top = bottom + tile.y * kFillOverlap;
        _objects.push_back(Band(name + " land", Sprite(fill), x0, x1, top, top - low, z + 0.05f,
                                kFill, {kFill.x * 2, kFill.y * 2}, 0));
    }

    void Clouds() {
        Scatter rnd(_r.Name);
        const int count = std::max(4, static_cast<int>((_r.Limits.width + 60) / 18));
        for (int i = 0; i < count; ++i) {
            const float z = rnd.Range(8, 60);
            const int kind = static_cast<int>(rnd.Range(0, 2.999f));
            const float x = rnd.Range(Left(z) * 0.5f, Right(z) * 0.5f + _r.Limits.xMax() * 0.5f);
            const float y = rnd.Range(13, 13 + z * 0.35f);
            const float s = rnd.Range(0.8f, 1.5f) * (1 + z / 60);
            _objects.push_back(SpriteObject("Cloud " + std::to_string(i + 1),
                                            Sprite("Cloud" + std::to_string(kind)), Vec(x, y, z),
                                            {s, s}, "Background", 0));
        }
    }

    // The ground strip along every stretch of the terrain, and the soil under it down past
    // the bottom of the lowest view.
    void GroundArt() {
        Json children = Json::array();
        const std::vector<Vector2> s = Surface();
        for (std::size_t i = 1; i < s.size(); ++i) {
            const Vector2 a = s[i - 1], b = s[i];
            const float dx = b.x - a.x, dy = b.y - a.y;
            const float length = std::hypot(dx, dy) + 0.3f;  // overlaps its neighbours
            const float angle = std::atan2(dy, dx);
            // The strip's centre sits under the surface line by the strip's half height
            // less the surface's drop from the top edge.
            const float below = kGround.y / 2 - kSurfaceDrop;
            const Vector2 mid{(a.x + b.x) / 2 + std::sin(angle) * below,
                              (a.y + b.y) / 2 - std::cos(angle) * below};
            const float tiles = length / kGround.x;
            // The texture runs on from the stretch before, so the joins do not show.
            const float offset = std::fmod(a.x / kGround.x, 1.0f);
            children.push_back(SpriteObject(
                "Strip " + std::to_string(i), Sprite("Ground"), Vec(mid.x, mid.y, 0), {tiles, 1},
                "Default", 0, {tiles, 1}, {offset, 0}, angle * 180 / std::numbers::pi_v<float>));
        }
        const float soilTop = _lowest - 1;
        const float soilBottom = _r.Limits.yMin() - HalfHeight(0);
        children.push_back(Band("Soil", Sprite("Soil"), s.front().x, s.back().x, soilTop,
                                soilTop - soilBottom, 0.01f, kSoil, kSoil, -1, "Default"));
        _objects.push_back({{"name", "Ground art"}, {"children", children}});
    }

    // "DeathBorder" walls beyond both ends take back the fliers that leave; the bomb catcher
    // under the ground ends whatever falls past it.
    void Borders() {
        for (const auto& [name, x] :
             {std::pair<const char*, float>{"Border left", -25}, {"Border right", _r.Length + 25}})
            _objects.push_back({{"name", name},
                                {"tag", Constants::DeathBorderTag},
                                {"layer", "Border"},
                                {"position", Vec(x, 10, 0)},
                                {"components", Json::array({{{"type", "BoxCollider2D"},
                                                             {"size", Vec(2, 60)},
                                                             {"isTrigger", true}}})}});
        const float width = Right(0) - Left(0) + 40;
        _objects.push_back({{"name", "Bomb catcher"},
                            {"layer", Constants::BombCatcherLayerName},
                            {"position", Vec((Left(0) + Right(0)) / 2, _lowest - 6, 0)},
                            {"components", Json::array({{{"type", "BoxCollider2D"},
                                                         {"size", Vec(width, 4)},
                                                         {"isTrigger", true}}})}});
    }

    std::string Template(std::string_view kind) const {
        return ThingTemplate(*FindThingKind(kind, _r.Era, _r.Theme), _r.Era, _r.Theme);
    }

    void Tiles() {
        for (std::size_t i = 0; i < _r.Tiles.size(); ++i) {
            const ScatterTile& t = _r.Tiles[i];
            Json data = Json::array();
            for (const ScatterEntry& e : t.Units)
                data.push_back(
                    {{"Unit", Template(e.Kind)}, {"MinAmount", e.Min}, {"MaxAmount", e.Max}});
            _objects.push_back(PathObject("Tile " + std::to_string(i + 1), t.From, t.To,
                                          Json::array({{{"type", "SceneTile"},
                                                        {"UseStaightLines", true},
                                                        {"UnitsZ", t.Z},
                                                        {"SpawnData", data}}})));
        }
    }

    void Place() {
        for (std::size_t i = 0; i < _r.Place.size(); ++i) {
            const PlacedThing& p = _r.Place[i];
            Json o = {{"template", Template(p.Kind)},
                      {"name", p.Id.empty() ? p.Kind + " " + std::to_string(i + 1) : p.Id},
                      {"position", Vec(p.X, _r.GroundAt(p.X) + p.Height, 0)}};
            if (!p.Overrides.is_null()) o["override"] = p.Overrides;
            _objects.push_back(std::move(o));
        }
    }

    void Scenery() {
        for (std::size_t i = 0; i < _r.Trees.size(); ++i) {
            const SceneryEntry& t = _r.Trees[i];
            Json o = {{"template", Template(t.Kind)},
                      {"name", "Tree " + std::to_string(i + 1)},
                      {"position", Vec(t.X, _r.GroundAt(t.X), 0.3f)}};
            if (_r.Theme == LevelMode::Plants) {
                // The autumn trees in their summer leaves.
                const std::string sprite = "Trees/Plants/" + t.Kind;
                o["override"] = {{"Upright:SpriteRenderer", {{"sprite", sprite}}},
                                 {"Bent/Sprite:SpriteRenderer", {{"sprite", sprite + "Bent"}}}};
            }
            _objects.push_back(std::move(o));
        }
        const LevelMode propTheme = _r.Theme == LevelMode::Plants ? LevelMode::Autumn : _r.Theme;
        const std::vector<PropArt> props = PropsOf(propTheme);
        for (std::size_t i = 0; i < _r.Props.size(); ++i) {
            const SceneryEntry& p = _r.Props[i];
            const auto art = std::find_if(props.begin(), props.end(),
                                          [&](const PropArt& a) { return a.Name == p.Kind; });
            const Vector2 size = art == props.end() ? Vector2{1, 1} : art->Size;
            const float z = p.InFront ? -0.3f : 0.2f;
            _objects.push_back(SpriteObject("Prop " + std::to_string(i + 1),
                                            "Props/" + ThemeName(propTheme) + "/" + p.Kind,
                                            Vec(p.X, _r.GroundAt(p.X) - 0.05f + size.y / 2, z),
                                            {1, 1}, "Default", p.InFront ? 8 : 1));
        }
    }

    // Each sea in front of the ground and what stands in it: the strip with its waves at the
    // surface and, under it, the deep water down past the bottom of the lowest view. A sea
    // that reaches an end of the level goes on to the edge of what the camera can show.
    void Water() {
        for (std::size_t i = 0; i < _r.Water.size(); ++i) {
            const WaterEntry& w = _r.Water[i];
            const float x0 = w.From <= 0 ? Left(0) : w.From;
            const float x1 = w.To >= _r.Length ? Right(0) : w.To;
            const float across = (x1 - x0) / kWater.x;
            const float top = w.Surface + kWaveDrop;
            const std::string n = std::to_string(i + 1);
            _objects.push_back(SpriteObject("Water " + n, Sprite("Water"),
                                            Vec((x0 + x1) / 2, top - kWater.y / 2, -0.1f),
                                            {across, 1}, "Default", 9, {across, 1}));
            // Overlapping the strip a little, so no seam shows.
            const float deepTop = top - kWater.y + 0.05f;
            const float deepBottom = _r.Limits.yMin() - HalfHeight(0);
            const float height = deepTop - deepBottom;
            _objects.push_back(SpriteObject("Deep water " + n, Sprite("Water"),
                                            Vec((x0 + x1) / 2, (deepTop + deepBottom) / 2, -0.1f),
                                            {across, height / kWater.y}, "Default", 9,
                                            {across, kDeepRows}));
        }
    }

    void Spawners() {
        for (std::size_t i = 0; i < _r.Spawners.size(); ++i) {
            const SpawnerEntry& s = _r.Spawners[i];
            Json templates = Json::array();
            for (const std::string& u : s.Units) templates.push_back(Template(u));
            Json c = {{"SpawnData", templates}, {"Interval", s.Interval}, {"RandomDelay", s.Delay}};
            switch (s.Kind) {
                case SpawnerKind::Unit:
                    c["type"] = "UnitSpawner";
                    break;
                case SpawnerKind::Fly:
                    c["type"] = "FlySpawner";
                    c["Direction"] = Vec(s.Dir.x, s.Dir.y);
                    break;
                case SpawnerKind::Tile:
                    c["type"] = "UnitTileSpawner";
                    c["MaxSpawnedUnits"] = s.Max;
                    break;
            }
            _objects.push_back({{"name", "Spawner " + std::to_string(i + 1)},
                                {"position", Vec(s.At.x, _r.GroundAt(s.At.x) + s.At.y, 0)},
                                {"components", Json::array({c})}});
        }
    }

    void Pickups() {
        if (!_r.Pickups) return;
        const PickupArea& a = *_r.Pickups;
        Json entries = Json::array();
        for (const PickupEntry& e : a.Entries)
            entries.push_back({{"Type", std::string(Enum<ConsumableType>::Name(e.Type))},
                               {"Frequency", e.Frequency},
                               {"Chance", e.Chance},
                               {"MinValue", e.MinValue},
                               {"MaxValue", e.MaxValue},
                               {"MinFallSpeed", e.MinFall},
                               {"MaxFallSpeed", e.MaxFall}});
        _objects.push_back(
            {{"name", "Pickups"},
             {"components", Json::array({{{"type", "ConsumableSpawner"},
                                          {"Prefab", "Pickups/Pickup"},
                                          {"Consumables", entries},
                                          {"SpawnArea",
                                           {{"AreaCenter", Vec(a.Center.x, a.Center.y, 0)},
                                            {"AreaBounds", Vec(a.Bounds.x, a.Bounds.y)}}},
                                          {"ActiveDuration", a.ActiveMin}}})}});
    }

    void Finish() {
        if (!_r.FinishX) return;
        const float x = *_r.FinishX;
        _objects.push_back({{"template", "Level/FlightEnd"},
                            {"name", "Finish"},
                            {"position", Vec(x, _r.GroundAt(x) + 10, 0)}});
        _objects.push_back(SpriteObject("Finish flag", "Backgrounds/FinishFlag",
                                        Vec(x, _r.GroundAt(x) + 1.5f - 0.05f, 0.25f), {1, 1},
                                        "Default", 1));
    }

    // The timed hints: a label under "Hints" for each step and, beside the control it names,
    // a ring that lights while the step lasts. The interface layer's own panel, drawn over
    // the in-level display; its origin is the UI root's.
    void Tutorial() {
        if (_r.Tutorial.empty()) return;
        Json data = Json::array();
        Json rings = Json::array();
        std::vector<std::string> ringed;
        for (const TutorialStep& step : _r.Tutorial) {
            if (step.Key == "End") {
                data.push_back({{"Time", step.Time}, {"End", true}});
                continue;
            }
            data.push_back({{"Time", step.Time},
                            {"LocalizeKey", step.Key},
                            {"HighlightTarget", "#/Tutorial/Highlights/" + step.Highlight}});
            if (std::find(ringed.begin(), ringed.end(), step.Highlight) != ringed.end()) continue;
            ringed.push_back(step.Highlight);
            const TutorialControl& control = *FindTutorialControl(step.Highlight);
            Json paths = Json::array();
            for (std::string_view path : control.Paths) paths.push_back(path);
            rings.push_back({{"name", step.Highlight},
                             {"layer", "UI"},
                             {"active", false},
                             {"components", Json::array({{{"type", "UISprite"},
                                                          {"spriteName", "TutorHighlight"},
                                                          {"width", 150},
                                                          {"height", 150},
                                                          {"depth", 30}},
                                                         {{"type", "TweenAlpha"},
                                                          {"from", 1},
                                                          {"to", 0.45},
                                                          {"duration", 0.6},
                                                          {"style", "PingPong"}},
                                                         {{"type", "TutorialHighlight"},
                                                          {"Controls", paths},
                                                          {"NearPlane", control.NearPlane}}})}});
        }
        _objects.push_back(
            {{"name", "Tutorial"},
             {"layer", "UI"},
             {"components", Json::array({{{"type", "UIPanel"}, {"depth", 4}},
                                         {{"type", "TimedTutorialHandler"},
                                          {"_prefabLabel", "Prefabs/UI/TutorialHint"},
                                          {"_container", "#/Tutorial/Hints"},
                                          {"_data", data}}})},
             {"children",
              Json::array({{{"name", "Hints"},
                            {"layer", "UI"},
                            {"position", Vec(40, 200, 0)},
                            {"components", Json::array({{{"type", "SceneTutorialAdapter"}}})}},
                           {{"name", "Highlights"}, {"layer", "UI"}, {"children", rings}}})}});
    }

    const LevelRecord& _r;
    const std::string _theme;
    float _tan = 0;
    float _lowest = 0;
    Json _objects = Json::array();
};

}  // namespace

Json LevelSceneBuilder::Build(const LevelRecord& record) {
    return Builder(record).Build();
}

engine::SceneRead LevelSceneBuilder::Expand(std::string_view sceneName, const Json& file) {
    LevelRecord record;
    if (const std::optional<LevelFault> fault = LevelRecord::Read(sceneName, file, record))
        return {std::nullopt, (fault->Field.empty() ? "" : fault->Field + ": ") + fault->Problem};
    return {Build(record), {}};
}

}  // namespace Skivra
