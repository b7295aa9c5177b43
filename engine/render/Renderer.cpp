/*
 * Turns sprites and textures into quads for the draw list, and keeps the list of enabled renderers
 * with their visibility. Sorting layer names resolve to their index in a static list, which
 * becomes part of each quad's sort key. Enabling a renderer puts it in a list ordered by instance
 * id; disabling or destroying it takes it out. UpdateVisibility tests that list against the
 * cameras, records every change first, and only then calls the handlers, since handlers may
 * enable, disable or move renderers.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <set>

#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/render/Camera.h"

namespace engine {

RenderBounds RenderBounds::OfCorners(const Vector3 (&corners)[4]) {
    RenderBounds bounds;
    // Starting from a real corner rather than from zero keeps the origin out of the rectangle. The
    // corners may come in any order, so rotated or mirrored quads work.
    bounds.rect = {corners[0].x, corners[0].y, corners[0].x, corners[0].y};
    for (const Vector3& c : corners) {
        bounds.rect.xMin = std::min(bounds.rect.xMin, c.x);
        bounds.rect.yMin = std::min(bounds.rect.yMin, c.y);
        bounds.rect.xMax = std::max(bounds.rect.xMax, c.x);
        bounds.rect.yMax = std::max(bounds.rect.yMax, c.y);
    }
    bounds.z = corners[0].z;
    return bounds;
}

// ---- sorting layers ----

namespace {
std::vector<std::string> DefaultLayers() {
    return {"Background", "Default", "Foreground", "Effects", "UI"};
}
std::vector<std::string>& LayerNames() {
    static std::vector<std::string> names = DefaultLayers();
    return names;
}
std::set<std::string, std::less<>>& ReportedLayers() {
    static std::set<std::string, std::less<>> reported;
    return reported;
}
}  // namespace

// The index is the sort value: with the default names, "Background" is 0 and "UI" is 4. The
// fallback call at the end finds its name because Define adds "Default" when it is absent.
int SortingLayers::IdOf(std::string_view name) {
    const auto& names = LayerNames();
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i] == name) return static_cast<int>(i);
    }
    // insert reports true only for a name not yet in the set, which limits the warning to one per
    // name until Define empties the set.
    if (ReportedLayers().insert(std::string(name)).second) {
        Log::Warning("Unknown sorting layer " + std::string(name) + ", drawn as Default");
    }
    return IdOf("Default");
}

const std::vector<std::string>& SortingLayers::names() {
    return LayerNames();
}

void SortingLayers::Define(std::vector<std::string> names) {
    // A missing "Default" goes to the end, so defining {"A", "B"} gives it index 2, after both.
    if (std::find(names.begin(), names.end(), "Default") == names.end()) {
        names.push_back("Default");
    }
    LayerNames() = std::move(names);
    ReportedLayers().clear();
}

void SortingLayers::Reset() {
    Define(DefaultLayers());
}

// ---- drawing ----

SDL_Color ToVertexColor(Color c) {
    return {c.R8(), c.G8(), c.B8(), c.A8()};
}

SDL_FPoint RenderContext::ToTarget(Vector3 world) const {
    const Vector3 s = projection.WorldToScreenPoint(world);
    // Screen points count from the bottom of the whole target, SDL's rows from its top.
    return {s.x, targetHeight - s.y};
}

void RenderContext::DrawTexture(const std::shared_ptr<Texture>& texture,
                                const Vector3 (&corners)[4], Color color, SortKey key,
                                BlendMode blend) const {
    const SDL_Color c = ToVertexColor(color);
    static constexpr float kU[4] = {0, 1, 1, 0};
    // The corners start at the bottom left, and v = 1 is the texture's bottom row, so the first
    // two corners get 1.
    static constexpr float kV[4] = {1, 1, 0, 0};
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) v[i] = {ToTarget(corners[i]), c, {kU[i], kV[i]}};
    list.AddQuad(key, texture, blend, v);
}

namespace {
// Cells of [from, to) in the repeated picture: each a piece of the quad's local range and the
// part of the picture it shows.
struct Cell {
    float local0, local1;  // along the quad, 0 … 1
    float tex0, tex1;      // inside the picture, 0 … 1
};
// Repeats drawn along one axis at most: a level's ground or backdrop repeats its picture a few
// dozen times; the bound only keeps a runaway scale from flooding the frame with quads.
constexpr int kMaxCells = 512;
using CellRow = std::array<Cell, kMaxCells + 1>;

// Splits a range at the whole numbers of the picture coordinate. From 0 to 1 with offset 0.25 and
// scale 2, t runs from 0.25 to 2.25 and gives three cells: local 0 to 0.375 shows 0.25 to 1 of the
// picture, 0.375 to 0.875 shows all of it, and 0.875 to 1 shows 0 to 0.25.
int Cells(float from, float to, float offset, float scale, CellRow& out) {
    if (to <= from) return 0;
    // The loop below divides by scale, so a scale near zero is handled here and shows the picture
    // once, unscrolled.
    if (std::abs(scale) < 1e-4f || (offset == 0 && scale == 1)) {
        out[0] = {from, to, from, to};
        return 1;
    }
    // Picture coordinate t = local * scale + offset, repeating every whole number.
    float t0 = from * scale + offset;
    float t1 = to * scale + offset;
    const bool reversed = t1 < t0;
    // A negative scale makes t fall along the quad. The loop needs it rising, and dividing by the
    // negative scale then puts local0 above local1, which mirrors the picture: scale -1 with
    // offset 0 gives local 1 to 0 for picture 0 to 1.
    if (reversed) std::swap(t0, t1);
    int n = 0;
    for (float k = std::floor(t0); k < t1 && n < kMaxCells; k += 1) {
        const float a = std::max(t0, k);
        const float b = std::min(t1, k + 1);
        if (b <= a) continue;
        out[n++] = {(a - offset) / scale, (b - offset) / scale, a - k, b - k};
    }
    return n;
}
}  // namespace

void RenderContext::DrawSprite(const Sprite& sprite, const SpriteQuad& quad, Color color,
                               const Material* material, SortKey key, BlendMode blend, bool flipX,
                               bool flipY) const {
    if (!sprite.texture || sprite.w <= 0 || sprite.h <= 0) return;
    float step = 1;
    Vector2 offset{0, 0}, scale{1, 1};
    if (material) {
        color = color * material->color();
        // The step shortens only the horizontal range, cutting the picture rather than squeezing
        // it: 0.25 draws the left quarter of the quad.
        if (material->HasFloat("_Step")) step = std::clamp(material->GetFloat("_Step"), 0.0f, 1.0f);
        offset = material->mainTextureOffset();
        scale = material->GetTextureScale("_MainTex");
    }
    if (step <= 0 || color.a <= 0) return;
    const float texW = static_cast<float>(sprite.texture->width());
    const float texH = static_cast<float>(sprite.texture->height());
    const SDL_Color c = ToVertexColor(color);

    CellRow xs, ys;
    const int nx = Cells(0, step, offset.x, scale.x, xs);
    const int ny = Cells(0, 1, offset.y, scale.y, ys);
    for (int i = 0; i < nx; ++i) {
        for (int j = 0; j < ny; ++j) {
            const Cell& cx = xs[i];
            const Cell& cy = ys[j];
            float tu0 = cx.tex0, tu1 = cx.tex1, tv0 = cy.tex0, tv1 = cy.tex1;
            // Flipping changes the picture coordinates only, after the split into cells, so each
            // repeat is mirrored in place and the quad keeps its position. With a step of 0.25,
            // the left quarter of the quad then shows the picture's right quarter.
            if (flipX) {
                tu0 = 1 - tu0;
                tu1 = 1 - tu1;
            }
            if (flipY) {
                tv0 = 1 - tv0;
                tv1 = 1 - tv1;
            }
            // Texture rows run from the top; the sprite's local v from the bottom.
            const float u0 = (sprite.x + tu0 * sprite.w) / texW;
            // Maps the cell into the sprite's own rectangle of the texture: a sprite at x 64, 32
            // wide, in a texture 256 wide, spans u from 0.25 to 0.375.
            const float u1 = (sprite.x + tu1 * sprite.w) / texW;
            const float v0 = (sprite.y + (1 - tv0) * sprite.h) / texH;
            const float v1 = (sprite.y + (1 - tv1) * sprite.h) / texH;
            const auto at = [&](float lx, float ly) {
                return ToTarget(quad.origin + quad.axisX * lx + quad.axisY * ly);
            };
            const SDL_Vertex v[4] = {{at(cx.local0, cy.local0), c, {u0, v0}},
                                     {at(cx.local1, cy.local0), c, {u1, v0}},
                                     {at(cx.local1, cy.local1), c, {u1, v1}},
                                     {at(cx.local0, cy.local1), c, {u0, v1}}};
            list.AddQuad(key, sprite.texture, blend, v);
        }
    }
}

// ---- the renderer list and visibility ----

namespace {
// Holds plain pointers, so a renderer must leave the list before it dies; the destructor sees to
// that.
std::vector<Renderer*>& Listed() {
    static std::vector<Renderer*> list;
    return list;
}
// Renderers that were seen when they were disabled: the next pass tells their objects.
std::vector<Handle<Renderer>>& Dropped() {
    // Handles, because a renderer may be destroyed between being disabled and the next pass.
    static std::vector<Handle<Renderer>> list;
    return list;
}

bool ById(const Renderer* a, const Renderer* b) {
    return a->GetInstanceID() < b->GetInstanceID();
}

void Notify(GameObject& object, bool visible) {
    // Copied first, so a handler that adds a component does not disturb the walk over the object's
    // own list.
    std::vector<Component*> targets;
    for (const auto& c : object.components()) targets.push_back(c.get());
    for (Component* c : targets) {
        // Checked just before each call, so a component that an earlier handler disabled is passed
        // over.
        if (!c->isActiveAndEnabled()) continue;
        if (visible) {
            c->OnBecameVisible();
        } else {
            c->OnBecameInvisible();
        }
    }
}
}  // namespace

Renderer::~Renderer() {
    Unlist();
}

void Renderer::OnEnable() {
    if (_listed) return;
    auto& list = Listed();
    // Inserting in id order keeps the list sorted, which the binary search in Unlist depends on.
    list.insert(std::upper_bound(list.begin(), list.end(), this, ById), this);
    _listed = true;
}

void Renderer::OnDisable() {
    Unlist();
    // The handlers are not called from here: the renderer is queued, and the next UpdateVisibility
    // tells its object.
    if (_visible) {
        _visible = false;
        Dropped().push_back(this);
    }
}

void Renderer::Unlist() {
    if (!_listed) return;
    auto& list = Listed();
    auto it = std::lower_bound(list.begin(), list.end(), this, ById);
    if (it != list.end() && *it == this) list.erase(it);
    _listed = false;
}

const std::vector<Renderer*>& Renderer::enabledRenderers() {
    return Listed();
}

void Renderer::UpdateVisibility() {
    // A renderer switched off while seen: its object hears of it if it still runs.
    std::vector<Handle<Renderer>> dropped;
    // The swap leaves an empty queue behind, so renderers disabled by the handlers below wait for
    // the next pass instead of growing the vector being walked.
    dropped.swap(Dropped());
    for (const Handle<Renderer>& h : dropped) {
        Renderer* r = h.get();
        // A renderer enabled again in the meantime is listed, so it is skipped here and the pass
        // below settles its state.
        if (r && !r->_listed && !r->_visible && r->gameObject().activeInHierarchy()) {
            Notify(r->gameObject(), false);
        }
    }

    const std::vector<Camera*> cameras = Camera::allCameras();
    std::vector<Projection> views;
    views.reserve(cameras.size());
    for (const Camera* camera : cameras) views.push_back(camera->projection());

    // Renderers lie at a few depths: each camera's view at a depth is kept while the next
    // renderers lie at the same one.
    struct ViewAtDepth {
        std::uint32_t depthBits = 0;
        ViewRect rect;
        // Tells an unused entry from one computed at depth 0, whose bits are also zero.
        bool held = false;
    };
    std::vector<ViewAtDepth> kept(cameras.size());

    // Copied so that a change to the list during the pass cannot invalidate the loop.
    const std::vector<Renderer*> snapshot = Listed();
    std::vector<Handle<Renderer>> changed;
    for (Renderer* r : snapshot) {
        if (!r->_listed) continue;
        bool seen = false;
        // A renderer whose GetBounds returns false counts as unseen, so one that was visible
        // becomes invisible.
        RenderBounds bounds;
        if (r->GetBounds(bounds)) {
            const int layer = r->gameObject().layer();
            // Comparing bits asks for the very same depth. At worst a view is computed again, as
            // for 0 and -0, which differ in bits.
            const auto depthBits = std::bit_cast<std::uint32_t>(bounds.z);
            for (std::size_t i = 0; i < cameras.size() && !seen; ++i) {
                if (!cameras[i]->Sees(layer)) continue;
                ViewAtDepth& view = kept[i];
                if (!view.held || view.depthBits != depthBits)
                    view = {depthBits, views[i].ViewAt(bounds.z), true};
                seen = view.rect.Overlaps(bounds.rect);
            }
        }
        if (seen != r->_visible) {
            // Each flag is set before the first handler runs, so handlers that ask isVisible about
            // another renderer in the pass get this pass's answer.
            r->_visible = seen;
            changed.emplace_back(r);
        }
    }
    // Told after the pass, so a handler that moves or hides things cannot skew it.
    for (const Handle<Renderer>& h : changed) {
        // A renderer disabled by an earlier handler is skipped; if it was visible, OnDisable has
        // already queued it for the next pass.
        if (Renderer* r = h.get(); r && r->_listed) Notify(r->gameObject(), r->_visible);
    }
}

namespace {

bool ReadVec2(const Json& j, Vector2& out) {
    if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) return false;
    out = {j[0].get<float>(), j[1].get<float>()};
    return true;
}

// { "_Step": 1, "_Color": [1, 1, 1, 1], "_MainTex": { "offset": [0, 0], "scale": [1, 1] } }
bool ReadMaterial(const Json& j, Material& out, FieldContext& ctx) {
    if (!j.is_object()) return ctx.Fail("expected a material: an object of parameters");
    // The JSON type of a value decides what kind of parameter it sets. Values go into the material
    // as they are read, so a failure partway leaves the earlier ones set.
    for (const auto& [name, value] : j.items()) {
        if (name == "name" && value.is_string()) {
            out.name = value.get<std::string>();
        } else if (value.is_number()) {
            out.SetFloat(name, value.get<float>());
        } else if (value.is_array() || value.is_string()) {
            Color c;
            if (!FieldCodec<Color>::Read(value, c, ctx)) return false;
            out.SetColor(name, c);
        } else if (value.is_object()) {
            // Offset and scale are each optional, and one that is absent keeps the material's
            // current value.
            Vector2 v;
            if (value.contains("offset")) {
                if (!ReadVec2(value["offset"], v))
                    return ctx.Fail(name + ".offset: expected [x, y]");
                out.SetTextureOffset(name, v);
            }
            if (value.contains("scale")) {
                if (!ReadVec2(value["scale"], v)) return ctx.Fail(name + ".scale: expected [x, y]");
                out.SetTextureScale(name, v);
            }
        } else {
            return ctx.Fail("material parameter " + name +
                            ": expected a number, colour or texture");
        }
    }
    return true;
}

}  // namespace

void Renderer::Register() {
    Registry::Record<Renderer>("Renderer", [](Fields<Renderer>& f) {
        // The layer is stored by name and looked up whenever a sort key is built, so layers
        // defined after loading still apply.
        f.Field("sortingLayer", &Renderer::sortingLayerName);
        f.Field("order", &Renderer::sortingOrder);
        f.Field("material", &Renderer::_material, ReadMaterial);
    });
}

}  // namespace engine
