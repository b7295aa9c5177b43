#pragma once

#include <vector>

#include "engine/math/Vector.h"

namespace engine {

// A path through points, walked at constant speed: PointAt(t) for t in 0 … 1 covers equal
// lengths of path for equal steps of t.
//
// Straight splines are the polyline through every node. Curved splines are centripetal
// Catmull-Rom curves in which the first and last nodes only steer the ends: the curve runs
// from the second node to the last but one. Callers that want the curve to pass through their
// end points repeat them (WithRepeatedEnds). A curved spline of two or three nodes has no inner
// segment, so it repeats its ends itself and passes through all of them.
class Spline {
public:
    Spline() = default;
    explicit Spline(std::vector<Vector3> nodes, bool straight = false);

    // The point at fraction t of the length, t clamped to 0 … 1. An empty spline gives zero.
    Vector3 PointAt(float t) const;
    float length() const { return _length; }
    // The number of nodes it was built from (the game samples 20 points per node).
    int nodeCount() const { return static_cast<int>(_nodes.size()); }
    bool straight() const { return _straight; }
    bool empty() const { return _nodes.empty(); }
    const std::vector<Vector3>& nodes() const { return _nodes; }

    // The points with the first and last repeated, so a curved spline passes through them.
    static std::vector<Vector3> WithRepeatedEnds(std::vector<Vector3> points);

private:
    // One cubic piece: p(u) = a + b u + c u² + d u³ for u in 0 … 1.
    struct Segment {
        Vector3 a, b, c, d;
        Vector3 At(float u) const { return a + (b + (c + d * u) * u) * u; }
    };
    // A sample of the arc-length table.
    struct Sample {
        float distance;
        int segment;
        float u;
    };

    void BuildSegments();
    void BuildTable();

    std::vector<Vector3> _nodes;
    bool _straight = false;
    std::vector<Segment> _segments;
    std::vector<Sample> _table;
    float _length = 0;
};

}  // namespace engine
