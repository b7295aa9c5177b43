/*
 * Turns a tile's path points into a spline and places units along it. BuildSpline has to run
 * first: it makes the spline and a table of x positions against path parameters, which
 * ToSplinePosition searches to find where on the path a world position belongs. SpawnElements
 * spreads units over the path, and SpawnUnit takes each from the pool, sets it on the spline and
 * gives a walker the same spline to follow.
 */
#include "game/units/SceneTile.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "game/elements/PoolManager.h"
#include "game/elements/SceneElement.h"
#include "game/units/WalkerAspect.h"

namespace Skivra {

int TileSpawnData::GetAmount() const {
    return engine::Random::Range(MinAmount, MaxAmount);
}

void SceneTile::BuildSpline() {
    // Everything is cleared before the size check, so a tile with too few points ends up without a
    // path rather than with its previous one.
    Path.clear();
    Spline.reset();
    _resolutedSpline.clear();
    if (PathPoints.size() < 2) return;
    // An unset point counts as the world origin instead of being skipped, which keeps Path as long
    // as PathPoints.
    for (const auto& point : PathPoints)
        Path.push_back(point ? point->position() : engine::Vector3::zero());
    // A curved path passes through its first and last points too.
    Spline = std::make_shared<const engine::Spline>(
        UseStaightLines ? engine::Spline(Path, true)
                        : engine::Spline(engine::Spline::WithRepeatedEnds(Path)));
    _resolutedSpline = BuildResolution(kResolution);
}

std::vector<SplineSample> SceneTile::BuildResolution(int resolution) const {
    std::vector<SplineSample> table;
    if (!HasSpline()) return table;
    // The table grows with the number of points: a resolution of 10 with 4 points gives 41
    // entries, from t = 0 to t = 1 in steps of 1/40.
    const int n = resolution * static_cast<int>(Path.size());
    table.reserve(static_cast<std::size_t>(n) + 1);
    for (int i = 0; i <= n; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(n);
        table.push_back({Spline->PointAt(t).x, t});
    }
    return table;
}

float SceneTile::ToSplinePosition(engine::Vector3 worldPos) const {
    const std::size_t count = _resolutedSpline.size();
    std::size_t i = 0;
    while (i + 1 < count) {
        // Moves on while the next sample is not to the right of the position, so the result is
        // rounded down to a sample. With x at 0, 5 and 10 for t = 0, 0.5 and 1, an x of 7 gives
        // 0.5 and an x of -3 gives 0.
        if (worldPos.x >= _resolutedSpline[i + 1].X)
            ++i;
        else
            return _resolutedSpline[i].T;
    }
    return 0;
}

SceneElement* SceneTile::SpawnUnit(const engine::Template* unitTemplate,
                                   const std::shared_ptr<const engine::Spline>& spline, float t) {
    if (!spline || spline->empty()) {
        ReportNoPath("cannot place units");
        return nullptr;
    }
    engine::GameObject* go =
        PoolManager::Get(unitTemplate, PoolManager::Container::Elements, true, false);
    if (!go) return nullptr;
    auto* unit = go->GetComponent<SceneElement>();
    if (!unit) {
        engine::Log::Error("SceneTile " + name() + ": " + go->name() +
                           " is not a scene element and is not placed");
        // The object was already taken from the pool, so it has to be handed back before giving
        // up.
        PoolManager::Add(*go);
        return nullptr;
    }
    const engine::Vector3 p = spline->PointAt(t);
    unit->Initialize({p.x, p.y, UnitsZ});
    if (auto* walker = go->GetComponent<WalkerAspect>()) walker->Initialize(t, spline, UnitsZ);
    return unit;
}

SceneElement* SceneTile::SpawnUnit(const engine::Template* unitTemplate, engine::Vector3 worldPos) {
    // Only the x of worldPos counts; the unit's height comes from the path.
    return SpawnUnit(unitTemplate, Spline, ToSplinePosition(worldPos));
}

void SceneTile::InitializeWalker(WalkerAspect& walker) {
    if (!HasSpline()) return;
    walker.Initialize(ToSplinePosition(walker.transform().position()), Spline, UnitsZ);
}

void SceneTile::SpawnElements(const std::vector<TileSpawnData>& tileData) {
    if (tileData.empty()) return;
    if (!HasSpline()) {
        ReportNoPath("has units to place but no path");
        return;
    }
    for (const TileSpawnData& entry : tileData) {
        const int amount = entry.GetAmount();
        for (int j = 0; j < amount; ++j) {
            // Each unit gets its own equal share of the path and a random place within it, which
            // keeps them from bunching up: of 4 units, the second lands between 0.25 and 0.5. An
            // amount of zero skips the loop, so it never divides.
            const float from = static_cast<float>(j) / static_cast<float>(amount);
            const float to = static_cast<float>(j + 1) / static_cast<float>(amount);
            SpawnUnit(entry.Unit, Spline, engine::Random::Range(from, to));
        }
    }
}

void SceneTile::ReportNoPath(const char* what) {
    // One flag covers both messages, so a tile logs only the first of them.
    if (_reportedNoPath) return;
    _reportedNoPath = true;
    engine::Log::Error("SceneTile " + name() + " " + what + ": its path needs two points, it has " +
                       std::to_string(PathPoints.size()));
}

void SceneTile::Register() {
    engine::Registry::Record<TileSpawnData>("TileSpawnData", [](engine::Fields<TileSpawnData>& f) {
        f.Field("Unit", &TileSpawnData::Unit);
        f.Field("MinAmount", &TileSpawnData::MinAmount);
        f.Field("MaxAmount", &TileSpawnData::MaxAmount);
    });
    engine::Registry::Register<SceneTile>("SceneTile", [](engine::Fields<SceneTile>& f) {
        f.Inherit<BaseObject>();
        f.Field("UseStaightLines", &SceneTile::UseStaightLines);
        f.Field("PathPoints", &SceneTile::PathPoints);
        f.Field("UnitsZ", &SceneTile::UnitsZ);
        f.Field("SpawnData", &SceneTile::SpawnData);
    });
}

}  // namespace Skivra
