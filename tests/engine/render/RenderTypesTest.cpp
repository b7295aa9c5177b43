/*
 * Checks that JSON templates become working render components. Each test puts JSON text into an
 * in-memory file table and has Resources::Load turn it into a template by path. The tests of good
 * input instantiate that template in the application's world and read the component fields back,
 * in one case also stepping an animation. The test of bad input expects a null template and a log
 * line naming the faulty field. The render types are registered before the application is built,
 * and both come before a test body runs.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageEffects.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "tests/support/MemoryResources.h"

namespace engine {
namespace {

// Templates read from a table in memory.
class RenderTypesTest : public ::testing::Test {
protected:
    // Runs once per test, so RegisterRenderTypes has to bear repeated calls in one process.
    void SetUp() override {
        RegisterRenderTypes();
        app.emplace();
    }
    // Destroys the application while the file table still exists; object and component pointers
    // taken from its world must not be used after this.
    void TearDown() override { app.reset(); }

    ::test::MemoryResources files;
    // Optional so that construction waits for SetUp, after the types are registered.
    std::optional<Application> app;
};

TEST_F(RenderTypesTest, TemplatesSetRendererFields) {
    // The key carries the "resources/" prefix and the ".json" suffix, while Load below takes only
    // "Units/Bar".
    files["resources/Units/Bar.json"] = R"({
        "name": "Bar", "layer": 5,
        "components": [
            { "type": "SpriteRenderer", "sprite": "Units/Bar/0", "order": 5,
              "sortingLayer": "Foreground", "color": [1, 0.5, 0.25, 0.5], "flipX": true,
              "material": { "_Step": 0.3, "_Color": "#ff8000", "_MainTex": { "offset": [0.5, 0] } } },
            { "type": "TextMesh", "text": "+50", "fontSize": 48, "anchor": "LowerLeft",
              "fontStyle": "Bold", "color": [0, 1, 0] },
            { "type": "ParticleSystem", "startSize": [0.2, 0.4], "startLifetime": 2,
              "bursts": [{ "time": 0, "count": 30 }], "colorOverLifetime": [[0, [1, 1, 1, 1]], [1, [1, 1, 1, 0]]],
              "sizeOverLifetime": [[0, 1], [1, 2]], "simulationSpace": "World", "blend": "Additive" },
            { "type": "Camera", "fieldOfView": 55, "cullingMask": ["UI", 8], "virtualCanvas": [1280, 720],
              "rect": [0, 0, 1, 1], "clearFlags": "Depth" },
            { "type": "ColorTintEffect", "Tint": [0.7, 0.7, 0.8, 1] }
        ] })";
    LogCapture log;
    const Template* t = Resources::Load("Units/Bar");
    // On failure the first captured log line is printed, which tells why the template was refused.
    ASSERT_NE(t, nullptr) << (log.Lines().empty() ? "" : log.Lines().front().Text);
    GameObject* go = app->world().Instantiate(*t);
    auto* sprite = go->GetComponent<SpriteRenderer>();
    ASSERT_NE(sprite, nullptr);
    // A sprite path without a picture still gives a sprite, so it does not fail the load, unlike
    // the number 12 in BadValuesNameTheField.
    ASSERT_TRUE(sprite->sprite);
    EXPECT_TRUE(sprite->sprite->placeholder);  // no such picture in the build tree
    EXPECT_EQ(sprite->sortingOrder, 5);
    EXPECT_EQ(sprite->sortingLayerName, "Foreground");
    EXPECT_EQ(sprite->color, Color(1, 0.5f, 0.25f, 0.5f));
    EXPECT_TRUE(sprite->flipX);
    EXPECT_FLOAT_EQ(sprite->material().GetFloat("_Step"), 0.3f);
    // Hex pairs map to bytes: ff is 255, 80 is 128 and 00 is 0.
    EXPECT_EQ(sprite->material().GetColor("_Color"), Color::FromBytes(255, 128, 0));
    EXPECT_EQ(sprite->material().mainTextureOffset(), Vector2(0.5f, 0));

    auto* text = go->GetComponent<TextMesh>();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text, "+50");
    EXPECT_EQ(text->anchor, TextAnchor::LowerLeft);
    EXPECT_EQ(text->fontStyle, FontStyle::Bold);

    auto* particles = go->GetComponent<ParticleSystem>();
    ASSERT_NE(particles, nullptr);
    // A pair in the JSON is read as minimum then maximum; the lone number given for startLifetime
    // must reach max as well.
    EXPECT_FLOAT_EQ(particles->startSize.min, 0.2f);
    EXPECT_FLOAT_EQ(particles->startSize.max, 0.4f);
    EXPECT_FLOAT_EQ(particles->startLifetime.max, 2);
    ASSERT_EQ(particles->bursts.size(), 1u);
    EXPECT_EQ(particles->bursts[0].count, 30);
    ASSERT_EQ(particles->colorOverLifetime.size(), 2u);
    EXPECT_FLOAT_EQ(particles->colorOverLifetime[1].color.a, 0);
    EXPECT_EQ(particles->simulationSpace, ParticleSpace::World);
    EXPECT_EQ(particles->blend, BlendMode::Additive);

    auto* camera = go->GetComponent<Camera>();
    ASSERT_NE(camera, nullptr);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 55);
    // The mask mixes a layer name and a layer number: "UI" sets bit 5 and 8 sets bit 8, so 32 +
    // 256 = 288.
    EXPECT_EQ(camera->cullingMask, (1u << 5) | (1u << 8));
    EXPECT_EQ(camera->clearFlags, CameraClearFlags::Depth);
    EXPECT_EQ(camera->virtualCanvas, Vector2(1280, 720));
    EXPECT_EQ(go->GetComponent<ColorTintEffect>()->Tint, Color(0.7f, 0.7f, 0.8f, 1));
}

TEST_F(RenderTypesTest, AnimatorFromATemplate) {
    // The curve's empty path targets the animated object itself, which is why the test reads the
    // height from go's own transform.
    files["resources/Units/Walker.json"] = R"({
        "name": "Walker",
        "components": [
            { "type": "SpriteRenderer" },
            { "type": "Animator", "defaultState": "Idle",
              "parameters": [{ "name": "Move", "type": "Bool", "default": 0 }],
              "states": [
                { "name": "Idle", "clip": { "length": 1, "loop": true } },
                { "name": "Walk", "clip": { "length": 0.4, "loop": true,
                    "curves": [{ "path": "", "property": "localPosition.y", "keys": [[0, 0], [0.2, 0.1], [0.4, 0]] }],
                    "events": [{ "time": 0.1, "functionName": "Step", "intParameter": 2 }] } }
              ],
              "transitions": [
                { "from": "Idle", "to": "Walk", "conditions": [{ "parameter": "Move", "mode": "If" }] },
                { "from": "Walk", "to": "Idle", "conditions": [{ "parameter": "Move", "mode": "IfNot" }] }
              ] }
        ] })";
    const Template* t = Resources::Load("Units/Walker");
    ASSERT_NE(t, nullptr);
    GameObject* go = app->world().Instantiate(*t);
    auto* animator = go->GetComponent<Animator>();
    ASSERT_NE(animator, nullptr);
    EXPECT_EQ(animator->currentStateName(), "Idle");
    animator->SetBool("Move", true);
    // Setting the parameter is followed by a short step, after which the If condition must have
    // moved the state from Idle to Walk.
    animator->Advance(0.01f);
    EXPECT_EQ(animator->currentStateName(), "Walk");
    ASSERT_EQ(animator->animationClips().size(), 2u);
    // Clips follow the order of the states, so index 1 is Walk's clip, the one with an event.
    EXPECT_EQ(animator->animationClips()[1]->events.size(), 1u);
    // Brings Walk to its middle key, where the height is 0.1. The tolerance is tight: on straight
    // lines between keys, a clip time of 0.21 would already give 0.095 and fail.
    animator->Advance(0.2f);
    EXPECT_NEAR(go->transform().localPosition().y, 0.1f, 1e-4);
}

TEST_F(RenderTypesTest, BadValuesNameTheField) {
    // A component that must be refused, and the field name the log must contain.
    struct Case {
        const char* component;
        const char* field;
    };
    // In order: a word as a colour, a number as a sprite, an unknown layer, three numbers for a
    // range, key times running backwards from 1 to 0, and a boolean material value.
    const Case cases[] = {
        {R"({ "type": "SpriteRenderer", "color": "red" })", "color"},
        {R"({ "type": "SpriteRenderer", "sprite": 12 })", "sprite"},
        {R"({ "type": "Camera", "cullingMask": ["NoSuchLayer"] })", "cullingMask"},
        {R"({ "type": "ParticleSystem", "startSize": [1, 2, 3] })", "startSize"},
        {R"({ "type": "ParticleSystem", "sizeOverLifetime": [[1, 1], [0, 1]] })",
         "sizeOverLifetime"},
        {R"({ "type": "SpriteRenderer", "material": { "_Step": true } })", "material"},
    };
    int i = 0;
    for (const Case& c : cases) {
        // Gives each case its own path, Bad/T0 to Bad/T5, so none shares a template with another.
        const std::string path = "Bad/T" + std::to_string(i++);
        files["resources/" + path + ".json"] =
            std::string(R"({ "name": "T", "components": [ )") + c.component + " ] }";
        // Created anew for each case, so a message from an earlier one cannot satisfy the check.
        LogCapture log;
        // EXPECT rather than ASSERT lets the remaining cases run after a failure.
        EXPECT_EQ(Resources::Load(path), nullptr) << c.component;
        EXPECT_TRUE(log.Contains(c.field)) << c.component;
    }
}

}  // namespace
}  // namespace engine
