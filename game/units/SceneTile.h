#pragma once

#include <memory>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/math/Spline.h"
#include "engine/math/Vector.h"
#include "game/elements/BaseObject.h"

namespace Skivra {

class SceneElement;
class WalkerAspect;

// How many units of one template a tile scatters along its path at start.
struct TileSpawnData {
    const engine::Template* Unit = nullptr;
    int MinAmount = 0;
    int MaxAmount = 0;

    // From MinAmount up to, but not including, MaxAmount (MinAmount when the two are equal).
    int GetAmount() const;
};

// One sample of a tile's path: the x of the path at parameter t.
struct SplineSample {
    float X = 0;
    float T = 0;
};

// The level's ground path: a spline through designer-placed points along which walking units
// move. At start it scatters its configured units along the path.
class SceneTile : public BaseObject {
public:
    // Samples per path point in the x -> parameter table.
    static constexpr int kResolution = 20;

    bool UseStaightLines = false;
    std::vector<engine::Handle<engine::Transform>> PathPoints;
    float UnitsZ = 0;
    std::vector<TileSpawnData> SpawnData;

    // Run time: the points' positions and the path through them (none below two points). The
    // walkers put on the path share it.
    std::vector<engine::Vector3> Path;
    std::shared_ptr<const engine::Spline> Spline;

    void Awake() override { BuildSpline(); }
    void Start() override { SpawnElements(SpawnData); }

    void BuildSpline();
    bool HasSpline() const { return Spline && !Spline->empty(); }

    // (x of the path at i / n, i / n) for i = 0 … n, with n = resolution × the path's points.
    std::vector<SplineSample> BuildResolution(int resolution) const;
    // The parameter of the last sample at or left of worldPos, walking the table from the left;
    // 0 when the point lies at or beyond the last sample (the path runs left to right).
    float ToSplinePosition(engine::Vector3 worldPos) const;

    // A unit of the template from the pool, placed on the spline at t and, when it walks, put
    // on the path there. None when the template or the spline is missing.
    SceneElement* SpawnUnit(const engine::Template* unitTemplate,
                            const std::shared_ptr<const engine::Spline>& spline, float t);
    SceneElement* SpawnUnit(const engine::Template* unitTemplate, engine::Vector3 worldPos);
    // Puts a walker placed in the scene on the path where it stands.
    void InitializeWalker(WalkerAspect& walker);
    // For each entry, its amount of units spread over equal slices of the path, each at a
    // random place inside its slice.
    void SpawnElements(const std::vector<TileSpawnData>& tileData);

    const std::vector<SplineSample>& resolutedSpline() const { return _resolutedSpline; }

    static void Register();

private:
    void ReportNoPath(const char* what);

    std::vector<SplineSample> _resolutedSpline;
    bool _reportedNoPath = false;
};

}  // namespace Skivra
