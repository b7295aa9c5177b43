/*
 * Keeps the list of enabled cameras and works out how each maps the world onto the screen.
 * OnEnable and OnDisable maintain the list, from which allCameras makes a sorted copy and main
 * picks the tagged camera. The pixel sizes, the aspect and the header's point conversions all go
 * through projection(), which is built afresh from the fields on each call, so a changed field
 * takes effect at once. The rest reads the camera's fields from data, with a reader of its own for
 * the culling mask.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/JsonText.h"
#include "engine/core/Layers.h"
#include "engine/core/Reflection.h"
#include "engine/render/Screen.h"

namespace engine {

namespace {
std::vector<Camera*>& Listed() {
    static std::vector<Camera*> list;
    return list;
}
}  // namespace

Camera::~Camera() {
    // Inside a destructor this runs Camera's own OnDisable, and _listed makes it do nothing if the
    // camera has already left the list.
    OnDisable();
}

void Camera::OnEnable() {
    if (_listed) return;
    Listed().push_back(this);
    _listed = true;
}

void Camera::OnDisable() {
    if (!_listed) return;
    std::erase(Listed(), this);
    _listed = false;
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> cameras = Listed();
    std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) {
        // Equal depths fall back to the instance ID, so the order does not depend on which camera
        // was enabled first.
        if (a->depth != b->depth) return a->depth < b->depth;
        return a->GetInstanceID() < b->GetInstanceID();
    });
    return cameras;
}

int Camera::allCamerasCount() {
    return static_cast<int>(Listed().size());
}

Camera* Camera::main() {
    // The cameras come sorted, so among several tagged ones the lowest depth wins. Every call
    // copies and sorts the list.
    for (Camera* camera : allCameras()) {
        if (camera->CompareTag("MainCamera")) return camera;
    }
    return nullptr;
}

Projection Camera::ProjectionFor(int targetWidth, int targetHeight) const {
    Projection p;
    p.position = transform().position();
    p.orthographic = orthographic;
    // Keeps the angle away from 0 and 180 degrees, where the tangent of its half becomes zero or
    // unbounded.
    p.fieldOfView = std::clamp(fieldOfView, 1e-3f, 179.0f);
    p.orthographicSize = orthographicSize;
    p.nearClipPlane = nearClipPlane;
    p.farClipPlane = farClipPlane;
    // The edges are clamped, not the size, so a rect partly off screen keeps just its visible
    // part: edges at -0.25 and 0.25 on an 800 pixel target give 0 and 200.
    const float x0 = std::clamp(rect.xMin(), 0.0f, 1.0f);
    const float y0 = std::clamp(rect.yMin(), 0.0f, 1.0f);
    const float x1 = std::clamp(rect.xMax(), 0.0f, 1.0f);
    const float y1 = std::clamp(rect.yMax(), 0.0f, 1.0f);
    p.pixelX = x0 * targetWidth;
    p.pixelY = y0 * targetHeight;
    // At least one pixel, so an empty rect does not lead to a zero size in later divisions.
    p.pixelWidth = std::max(1.0f, (x1 - x0) * targetWidth);
    p.pixelHeight = std::max(1.0f, (y1 - y0) * targetHeight);
    if (orthographic && virtualCanvas.x > 0 && virtualCanvas.y > 0) {
        const float scale =
            std::min(p.pixelWidth / virtualCanvas.x, p.pixelHeight / virtualCanvas.y);
        // Half the view height in canvas units. For a 1280 × 720 canvas on 1920 × 1200 pixels the
        // scale is min(1.5, 1.67) = 1.5, so the size is 400: all 1280 units across and 800 instead
        // of 720 in height.
        p.orthographicSize = p.pixelHeight / scale / 2;
    }
    return p;
}

Projection Camera::projection() const {
    return ProjectionFor(Screen::width(), Screen::height());
}

int Camera::pixelWidth() const {
    return static_cast<int>(std::lround(projection().pixelWidth));
}
int Camera::pixelHeight() const {
    return static_cast<int>(std::lround(projection().pixelHeight));
}
float Camera::aspect() const {
    return projection().aspect();
}

namespace {

bool ReadLayerList(const Json& j, std::uint32_t& mask, FieldContext& ctx) {
    if (!j.is_array()) return ctx.Fail("expected a list of layers");
    mask = 0;
    for (const Json& e : j) {
        // Stays -1 for an entry that is neither an integer nor a string, so the range check
        // rejects it too.
        int layer = -1;
        if (e.is_number_integer()) layer = e.get<int>();
        if (e.is_string()) layer = Layers::NameToLayer(e.get<std::string>());
        // Checked before the shift, since shifting a 32-bit value by 32 or more is undefined.
        if (layer < 0 || layer >= 32) return ctx.Fail("unknown layer " + JsonExcerpt(e));
        mask |= 1u << layer;
    }
    return true;
}

// A number (bit set), a list of layer names and numbers, or { "allBut": [ layers ] }.
bool ReadMask(const Json& j, std::uint32_t& out, FieldContext& ctx) {
    if (j.is_number_integer()) {
        // Going through long long lets -1 stand for all layers: the cast keeps the low 32 bits.
        out = static_cast<std::uint32_t>(j.get<long long>());
        return true;
    }
    std::uint32_t mask = 0;
    if (j.is_object() && j.size() == 1 && j.contains("allBut")) {
        // Lists are read into a local mask, so a bad entry leaves the camera's mask unchanged. [0,
        // 3] gives 9, and allBut with [5] gives every bit except bit 5.
        if (!ReadLayerList(j["allBut"], mask, ctx)) return false;
        out = ~mask;
        return true;
    }
    if (!j.is_array()) return ctx.Fail("expected a mask: a number, a list of layers or allBut");
    if (!ReadLayerList(j, mask, ctx)) return false;
    out = mask;
    return true;
}

}  // namespace

void Camera::Register() {
    Registry::Enum<CameraClearFlags>("CameraClearFlags",
                                     {{"SolidColor", CameraClearFlags::SolidColor},
                                      {"Depth", CameraClearFlags::Depth},
                                      {"Nothing", CameraClearFlags::Nothing}});
    Registry::Register<Camera>("Camera", [](Fields<Camera>& f) {
        f.Field("fieldOfView", &Camera::fieldOfView);
        f.Field("orthographic", &Camera::orthographic);
        f.Field("orthographicSize", &Camera::orthographicSize);
        f.Field("nearClipPlane", &Camera::nearClipPlane);
        f.Field("farClipPlane", &Camera::farClipPlane);
        f.Field("depth", &Camera::depth);
        f.Field("cullingMask", &Camera::cullingMask, ReadMask);
        f.Field("clearFlags", &Camera::clearFlags);
        f.Field("backgroundColor", &Camera::backgroundColor);
        f.Field("rect", &Camera::rect);
        f.Field("virtualCanvas", &Camera::virtualCanvas);
    });
}

}  // namespace engine
