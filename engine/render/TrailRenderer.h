#pragma once

#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

// A ribbon left behind a moving object (bullets, rockets): a point is laid wherever the object
// has moved minVertexDistance since the last one, each point lives `time` seconds, and the
// ribbon narrows from startWidth at the object to endWidth at its oldest end while its colour
// goes from startColor to endColor.
class TrailRenderer : public Renderer {
public:
    float time = 0.5f;
    float startWidth = 0.1f;
    float endWidth = 0;
    Color startColor = Color::white();
    Color endColor = Color::white().WithAlpha(0);
    float minVertexDistance = 0.1f;
    bool emitting = true;

    // Forgets every point (a pooled bullet must not draw a line from where it was last).
    void Clear();
    int positionCount() const { return static_cast<int>(_points.size()); }
    Vector3 GetPosition(int index) const;

    // Lays and ages points; the render system does this every frame with the game clock.
    void Advance(float now);
    static void AdvanceAll(float now);

    bool GetBounds(RenderBounds& bounds) const override;
    void Draw(const RenderContext& context) override;
    void OnEnable() override;
    void OnDisable() override;
    ~TrailRenderer() override;

    static void Register();

private:
    struct Point {
        Vector3 position;
        float born;
    };
    std::vector<Point> _points;  // oldest first
    float _now = 0;
    bool _listed = false;
};

}  // namespace engine
