#include "engine/math/Spline.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Samples per curved segment for the arc-length table; a segment is smooth enough that 48
// chords measure it to well under a thousandth of its length.
constexpr int kSamplesPerCurve = 48;

// Knot spacing of the centripetal form: the square root of the chord length. Coincident
// points (repeated ends) would give a zero spacing; the caller substitutes a neighbour's.
float KnotSpacing(Vector3 a, Vector3 b) {
    return std::sqrt((b - a).magnitude());
}

}  // namespace

Spline::Spline(std::vector<Vector3> nodes, bool straight)
    : _nodes(std::move(nodes)), _straight(straight) {
    BuildSegments();
    BuildTable();
}

std::vector<Vector3> Spline::WithRepeatedEnds(std::vector<Vector3> points) {
    if (points.empty()) return points;
    points.insert(points.begin(), points.front());
    points.push_back(points.back());
    return points;
}

void Spline::BuildSegments() {
    _segments.clear();
    if (_nodes.size() < 2) return;
    if (_straight) {
        for (std::size_t i = 0; i + 1 < _nodes.size(); ++i)
            _segments.push_back({_nodes[i], _nodes[i + 1] - _nodes[i], {}, {}});
        return;
    }
    const std::vector<Vector3> pts = _nodes.size() < 4 ? WithRepeatedEnds(_nodes) : _nodes;
    for (std::size_t i = 1; i + 2 < pts.size(); ++i) {
        const Vector3 p0 = pts[i - 1], p1 = pts[i], p2 = pts[i + 1], p3 = pts[i + 2];
        float d1 = KnotSpacing(p1, p2);
        float d0 = KnotSpacing(p0, p1);
        float d2 = KnotSpacing(p2, p3);
        if (d1 < 1e-4f) d1 = 1.0f;
        if (d0 < 1e-4f) d0 = d1;
        if (d2 < 1e-4f) d2 = d1;
        // Tangents at p1 and p2 of the non-uniform Catmull-Rom curve, scaled to the segment's
        // own parameter range 0 … 1.
        const Vector3 m1 = ((p1 - p0) / d0 - (p2 - p0) / (d0 + d1) + (p2 - p1) / d1) * d1;
        const Vector3 m2 = ((p2 - p1) / d1 - (p3 - p1) / (d1 + d2) + (p3 - p2) / d2) * d1;
        // Hermite form to power basis.
        const Vector3 c = (p2 - p1) * 3.0f - m1 * 2.0f - m2;
        const Vector3 d = (p1 - p2) * 2.0f + m1 + m2;
        _segments.push_back({p1, m1, c, d});
    }
}

void Spline::BuildTable() {
    _table.clear();
    _length = 0;
    if (_segments.empty()) return;
    const int samples = _straight ? 1 : kSamplesPerCurve;
    _table.push_back({0, 0, 0});
    Vector3 previous = _segments.front().At(0);
    for (int s = 0; s < static_cast<int>(_segments.size()); ++s) {
        for (int k = 1; k <= samples; ++k) {
            const float u = static_cast<float>(k) / static_cast<float>(samples);
            const Vector3 p = _segments[static_cast<std::size_t>(s)].At(u);
            _length += (p - previous).magnitude();
            _table.push_back({_length, s, u});
            previous = p;
        }
    }
}

Vector3 Spline::PointAt(float t) const {
    if (_nodes.empty()) return {};
    if (_segments.empty()) return _nodes.front();
    t = std::isnan(t) ? 0.0f : std::clamp(t, 0.0f, 1.0f);
    if (_length <= 0) return _segments.front().At(0);

    const float target = t * _length;
    // The first sample at or beyond the target distance; the point lies on the chord before it.
    auto hi = std::lower_bound(_table.begin(), _table.end(), target,
                               [](const Sample& s, float d) { return s.distance < d; });
    if (hi == _table.begin()) return _segments.front().At(0);
    if (hi == _table.end()) return _segments.back().At(1);
    const Sample& b = *hi;
    const Sample& a = *(hi - 1);
    const float span = b.distance - a.distance;
    const float f = span > 0 ? (target - a.distance) / span : 0.0f;
    // Both samples sit on segment b.segment unless a closes the previous one (u = 1 there).
    const float ua = a.segment == b.segment ? a.u : 0.0f;
    const float u = ua + (b.u - ua) * f;
    return _segments[static_cast<std::size_t>(b.segment)].At(u);
}

}  // namespace engine
