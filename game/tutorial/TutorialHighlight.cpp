/*
 * Keeps a ring placed over a tutorial target, with the player's plane or switching itself off as
 * fallbacks. OnEnable drops the remembered target and LateUpdate repeats the placement each frame,
 * both through Place. Place calls FindControl only while the target handle is empty, measures the
 * target with ShownBounds, then moves and sizes the ring and may change its sprite through Frame.
 * A target once found is therefore kept while its handle still yields an object, even if a path
 * earlier in the list becomes available.
 */
#include "game/tutorial/TutorialHighlight.h"

#include <algorithm>
#include <limits>

#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIWidget.h"
#include "game/level/GameMaster.h"
#include "game/plane/Airplane.h"
#include "game/ui/UiSpaceConversions.h"

namespace Skivra::Tutorial {
namespace {

// The world rectangle that holds every widget shown on the object and below it; false when
// there is none.
bool ShownBounds(engine::GameObject& control, engine::Vector3& lo, engine::Vector3& hi) {
    constexpr float inf = std::numeric_limits<float>::max();
    // The box starts inside out, so the first corner replaces both ends. Corners (10, 20) and (50,
    // 40) then give lo (10, 20) and hi (50, 40).
    lo = {inf, inf, 0};
    hi = {-inf, -inf, 0};
    bool any = false;
    for (engine::UIWidget* w : control.GetComponentsInChildren<engine::UIWidget>()) {
        engine::Vector3 corners[4];
        w->WorldCorners(corners);
        for (const engine::Vector3& c : corners) {
            // Only x and y are accumulated; z is simply that of the last corner read.
            lo = {std::min(lo.x, c.x), std::min(lo.y, c.y), c.z};
            hi = {std::max(hi.x, c.x), std::max(hi.y, c.y), c.z};
        }
        any = true;
    }
    // On false, lo and hi still hold the inside-out start values, so the caller must test the
    // result before using them.
    return any;
}

}  // namespace

void TutorialHighlight::OnEnable() {
    _target = nullptr;
    // Placing at once keeps the ring from waiting at its old position for the next LateUpdate.
    Place();
}

void TutorialHighlight::LateUpdate() {
    Place();
}

engine::GameObject* TutorialHighlight::FindControl() const {
    for (const std::string& path : Controls) {
        // The path is split at its first slash: "TouchControls/Actions/Fire" looks up
        // "TouchControls" in the world, then "Actions/Fire" below it.
        const std::size_t slash = path.find('/');
        engine::GameObject* top = engine::World::Current()
                                      ? engine::World::Current()->Find(path.substr(0, slash))
                                      : nullptr;
        if (!top) continue;
        // Without a slash, substr(0, npos) was the whole path, so the top object is itself the
        // target.
        if (slash == std::string::npos) return top;
        engine::Transform* t = top->transform().Find(path.substr(slash + 1));
        // A control that exists but is inactive is passed over, and the next path gets its turn.
        if (t && t->gameObject().activeInHierarchy()) return &t->gameObject();
    }
    return nullptr;
}

void TutorialHighlight::Place() {
    if (!_target.get()) _target = FindControl();
    auto* ring = gameObject().GetComponent<engine::UIWidget>();
    engine::Transform& self = transform();
    engine::Vector3 lo, hi;
    if (engine::GameObject* control = _target.get(); control && ShownBounds(*control, lo, hi)) {
        self.SetPosition({(lo.x + hi.x) / 2, (lo.y + hi.y) / 2, self.position().z});
        // The offset is added in the parent's units, after the world position was set afresh, so
        // it does not add up from frame to frame.
        if (Offset.x != 0 || Offset.y != 0)
            self.SetLocalPosition(self.localPosition() + engine::Vector3{Offset.x, Offset.y, 0});
        if (ring && FitControl) {
            // The bounds are world units; the ring's size is in its parent's units.
            const engine::Vector3 a = self.parent() ? self.parent()->InverseTransformPoint(lo) : lo;
            const engine::Vector3 b = self.parent() ? self.parent()->InverseTransformPoint(hi) : hi;
            const float w = b.x - a.x;
            const float h = b.y - a.y;
            // The margin counts on both sides: a 100 by 50 control with a margin of 24 gets a ring
            // of 148 by 98.
            ring->SetDimensions(w + 2 * Margin, h + 2 * Margin);
            // The ratio uses the control's size without the margin. With FrameAspect 1.6, 200 by
            // 100 gives 2 and is framed, while 100 by 80 gives 1.25 and is not. The zero tests
            // come first because both sides are divisors.
            if (w > 0 && h > 0 && std::max(w / h, h / w) >= FrameAspect) Frame(*ring);
        }
        return;
    }
    // Tested before NearPlane, so with both flags set the ring hides and does not move to the
    // plane.
    if (HideWithoutControl) {
        gameObject().SetActive(false);
        return;
    }
    if (!NearPlane) return;
    Airplane* plane = GameMaster::Plane();
    if (!plane) return;
    const engine::Vector3 ui =
        UI::UiSpaceConversions::WorldToUISpace(plane->transform().position());
    self.SetPosition({ui.x, ui.y, self.position().z});
    if (ring) ring->SetDimensions(PlaneRingSize, PlaneRingSize);
}

void TutorialHighlight::Frame(engine::UIWidget& ring) const {
    auto* sprite = dynamic_cast<engine::UISprite*>(&ring);
    // Place comes here every frame for a long control; the name comparison makes the sprite change
    // happen once.
    if (!sprite || FrameSprite.empty() || sprite->spriteName == FrameSprite) return;
    sprite->SetSprite(FrameSprite);
    sprite->spriteType = engine::UISpriteType::Sliced;
    sprite->borderLeft = sprite->borderRight = sprite->borderTop = sprite->borderBottom =
        FrameBorder;
}

void TutorialHighlight::Register() {
    engine::Registry::Register<TutorialHighlight>(
        "TutorialHighlight", [](engine::Fields<TutorialHighlight>& f) {
            f.Field("Controls", &TutorialHighlight::Controls);
            f.Field("NearPlane", &TutorialHighlight::NearPlane);
            f.Field("FitControl", &TutorialHighlight::FitControl);
            f.Field("HideWithoutControl", &TutorialHighlight::HideWithoutControl);
            f.Field("Offset", &TutorialHighlight::Offset);
            f.Field("Margin", &TutorialHighlight::Margin);
            f.Field("PlaneRingSize", &TutorialHighlight::PlaneRingSize);
            f.Field("FrameAspect", &TutorialHighlight::FrameAspect);
            f.Field("FrameSprite", &TutorialHighlight::FrameSprite);
            f.Field("FrameBorder", &TutorialHighlight::FrameBorder);
        });
}

}  // namespace Skivra::Tutorial
