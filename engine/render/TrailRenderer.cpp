/*
 * Lays points along an object's path and builds a ribbon of triangles from them. Enabled trails
 * stand in one static list, which AdvanceAll walks to hand each the clock. Advance drops expired
 * points, then may lay a new one, and keeps the time from which Draw works out ages. GetBounds and
 * Draw both add the object's present position to the stored points, so the ribbon reaches the
 * object between two points.
 */
#include "engine/render/TrailRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Reflection.h"

namespace engine {

namespace {
// Made at the first call, so it does not depend on the order in which statics start. It holds
// plain pointers: a trail must leave it before it dies.
std::vector<TrailRenderer*>& Listed() {
    static std::vector<TrailRenderer*> list;
    return list;
}
}  // namespace

TrailRenderer::~TrailRenderer() {
    std::erase(Listed(), this);
}

void TrailRenderer::OnEnable() {
    Renderer::OnEnable();
    // A second enable must not list the trail twice, or it would advance twice per call.
    if (!_listed) Listed().push_back(this);
    _listed = true;
}

void TrailRenderer::OnDisable() {
    Renderer::OnDisable();
    std::erase(Listed(), this);
    _listed = false;
}

void TrailRenderer::Clear() {
    _points.clear();
}

Vector3 TrailRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount()) return {};
    return _points[index].position;
}

void TrailRenderer::Advance(float now) {
    _now = now;
    const float life = std::max(0.0f, time);
    // Runs before the emitting test, so a trail that stopped emitting still fades away. With time
    // 0.5, a point born at 2.0 is kept at 2.5 and dropped after that.
    std::erase_if(_points, [&](const Point& p) { return now - p.born > life; });
    if (!emitting) return;
    const Vector3 here = transform().position();
    // The floor of 1e-4 keeps an object at rest from laying a point at each call when
    // minVertexDistance is 0.
    if (_points.empty() ||
        (here - _points.back().position).magnitude() >= std::max(1e-4f, minVertexDistance)) {
        _points.push_back({here, now});
    }
}

void TrailRenderer::AdvanceAll(float now) {
    const std::vector<TrailRenderer*> snapshot = Listed();
    for (TrailRenderer* t : snapshot) {
        if (t->_listed) t->Advance(now);
    }
}

bool TrailRenderer::GetBounds(RenderBounds& bounds) const {
    if (_points.empty()) return false;
    const float pad = std::max(startWidth, endWidth) * 0.5f;
    const Vector3 head = transform().position();
    bounds.rect = {head.x - pad, head.y - pad, head.x + pad, head.y + pad};
    for (const Point& p : _points) {
        bounds.rect.xMin = std::min(bounds.rect.xMin, p.position.x - pad);
        bounds.rect.yMin = std::min(bounds.rect.yMin, p.position.y - pad);
        bounds.rect.xMax = std::max(bounds.rect.xMax, p.position.x + pad);
        bounds.rect.yMax = std::max(bounds.rect.yMax, p.position.y + pad);
    }
    bounds.z = head.z;
    return true;
}

void TrailRenderer::Draw(const RenderContext& context) {
    // The ribbon runs from the oldest point to the object itself.
    std::vector<Point> line = _points;
    const Vector3 head = transform().position();
    // Skipped when the last point is already here (within 1e-5 units). The added point is born
    // now, so its age is 0.
    if (line.empty() || (head - line.back().position).sqrMagnitude() > 1e-10f) {
        line.push_back({head, _now});
    }
    if (line.size() < 2) return;
    const float life = std::max(1e-4f, time);
    const Color tint = _material.color();
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    vertices.reserve(line.size() * 2);
    for (std::size_t i = 0; i < line.size(); ++i) {
        const Vector3 prev = line[i == 0 ? 0 : i - 1].position;
        const Vector3 next = line[i + 1 < line.size() ? i + 1 : i].position;
        Vector2 along = (next - prev).xy().normalized();
        if (along.sqrMagnitude() == 0) along = {1, 0};
        const Vector3 side{-along.y, along.x, 0};
        // 0 at the object, 1 at a point about to expire.
        const float age = std::clamp((_now - line[i].born) / life, 0.0f, 1.0f);
        const float width = startWidth + (endWidth - startWidth) * age;
        const Color c = Color::Lerp(startColor, endColor, age) * tint;
        const SDL_Color vc = ToVertexColor(c);
        const Vector3 p = line[i].position;
        vertices.push_back({context.ToTarget(p + side * (width * 0.5f)), vc, {0, 0}});
        vertices.push_back({context.ToTarget(p - side * (width * 0.5f)), vc, {0, 0}});
        if (i > 0) {
            // Two vertices per point, b being the first of this pair. For i = 1, b is 2 and the
            // triangles are 0,1,2 and 1,3,2.
            const int b = static_cast<int>(2 * i);
            for (int k : {b - 2, b - 1, b, b - 1, b + 1, b}) indices.push_back(k);
        }
    }
    context.list.AddTriangles(KeyAt(context, head.z), nullptr, BlendMode::Alpha, vertices, indices);
}

void TrailRenderer::Register() {
    Registry::Register<TrailRenderer>("TrailRenderer", [](Fields<TrailRenderer>& f) {
        f.Inherit<Renderer>();
        f.Field("time", &TrailRenderer::time);
        f.Field("startWidth", &TrailRenderer::startWidth);
        f.Field("endWidth", &TrailRenderer::endWidth);
        f.Field("startColor", &TrailRenderer::startColor);
        f.Field("endColor", &TrailRenderer::endColor);
        f.Field("minVertexDistance", &TrailRenderer::minVertexDistance);
        f.Field("emitting", &TrailRenderer::emitting);
    });
}

}  // namespace engine
