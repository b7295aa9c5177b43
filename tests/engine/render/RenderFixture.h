#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>

#include "engine/core/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/engine/render/RenderTestUtil.h"

namespace engine::test {

// A solid square sprite: 64 pixels, so one world unit.
inline SpritePtr SolidSprite(Pixel colour, int size = 64) {
    return Sprite::FromTexture(std::make_shared<Texture>(Image(size, size, colour), "solid"), 64);
}

// Left half red, right half blue: shows flips and scrolling.
inline SpritePtr HalvesSprite() {
    Image image(64, 64);
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            image.Set(x, y, x < 32 ? Pixel{255, 0, 0, 255} : Pixel{0, 0, 255, 255});
        }
    }
    return Sprite::FromTexture(std::make_shared<Texture>(std::move(image), "halves"), 64);
}

// An application drawing offscreen at 320 × 180 through a camera ten units in front of z = 0
// that sees 16 × 9 units there: 20 pixels per unit, world (0, 0) at pixel (160, 90).
class RenderTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 320;
    static constexpr int kHeight = 180;
    static constexpr Pixel kBackground{0, 0, 0, 255};

    void SetUp() override {
        app.emplace();
        render = &app->AddSystem<RenderSystem>(std::make_unique<OffscreenDevice>(kWidth, kHeight));
        render->SetKeepLastFrame(true);
        GameObject* cameraObject = app->world().CreateGameObject("Main Camera");
        cameraObject->SetTag("MainCamera");
        cameraObject->transform().SetPosition({0, 0, -10});
        camera = &cameraObject->AddComponent<Camera>();
        camera->fieldOfView = 2 * std::atan(4.5f / 10) * 180 / 3.14159265f;
        camera->backgroundColor = Color::black();
    }
    void TearDown() override { app.reset(); }

    GameObject* Spawn(const char* name, Vector3 at) {
        GameObject* go = app->world().CreateGameObject(name);
        go->transform().SetPosition(at);
        return go;
    }
    SpriteRenderer& SpriteAt(Vector3 at, SpritePtr sprite) {
        auto& r = Spawn("Sprite", at)->AddComponent<SpriteRenderer>();
        r.sprite = std::move(sprite);
        return r;
    }
    // Runs one frame of 1/60 s and returns what it drew.
    const Image& Frame() {
        app->Frame(1.0 / 60);
        return render->lastFrame();
    }
    // The screen pixel (from the bottom left) where a world point is drawn.
    Pixel At(const Image& frame, Vector3 world) const {
        const Vector3 s = camera->WorldToScreenPoint(world);
        return frame.AtScreen(static_cast<int>(s.x), static_cast<int>(s.y));
    }

    std::optional<Application> app;
    RenderSystem* render = nullptr;
    Camera* camera = nullptr;
};

}  // namespace engine::test
