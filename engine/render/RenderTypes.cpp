// The render module's entries in the reflection registry: what templates and scenes may say
// about cameras, renderers, particles, animators and image effects.
#include "engine/core/JsonText.h"
#include "engine/core/Layers.h"
#include "engine/core/Reflection.h"
#include "engine/render/Animation.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageEffects.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/TrailRenderer.h"

namespace engine {

bool FieldCodec<SpritePtr>::Read(const Json& value, SpritePtr& out, FieldContext& ctx) {
    if (value.is_null()) {
        out.reset();
        return true;
    }
    if (!value.is_string()) return ctx.Fail("expected a sprite path");
    out = SpriteLibrary::Shared().Load(value.get<std::string>());
    return true;
}

bool FieldCodec<MinMax>::Read(const Json& value, MinMax& out, FieldContext& ctx) {
    if (value.is_number()) {
        out = MinMax(value.get<float>());
        return true;
    }
    if (value.is_array() && value.size() == 2 && value[0].is_number() && value[1].is_number()) {
        out = MinMax(value[0].get<float>(), value[1].get<float>());
        return true;
    }
    return ctx.Fail("expected a number or [min, max]");
}

namespace {

// [r, g, b] or [r, g, b, a] from 0 to 1, or "#rrggbb" / "#rrggbbaa".
bool ReadColor(const Json& j, Color& out, FieldContext& ctx) {
    if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
        float c[4] = {0, 0, 0, 1};
        for (std::size_t i = 0; i < j.size(); ++i) {
            if (!j[i].is_number()) return ctx.Fail("expected colour channels as numbers");
            c[i] = j[i].get<float>();
        }
        out = {c[0], c[1], c[2], c[3]};
        return true;
    }
    if (j.is_string()) {
        const std::string s = j.get<std::string>();
        if ((s.size() == 7 || s.size() == 9) && s[0] == '#' &&
            s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos) {
            auto byte = [&](std::size_t at) { return std::stoi(s.substr(at, 2), nullptr, 16); };
            out = Color::FromBytes(byte(1), byte(3), byte(5), s.size() == 9 ? byte(7) : 255);
            return true;
        }
    }
    return ctx.Fail("expected a colour: [r, g, b, a] or \"#rrggbb\"");
}

bool ReadLayerList(const Json& j, std::uint32_t& mask, FieldContext& ctx) {
    if (!j.is_array()) return ctx.Fail("expected a list of layers");
    mask = 0;
    for (const Json& e : j) {
        int layer = -1;
        if (e.is_number_integer()) layer = e.get<int>();
        if (e.is_string()) layer = Layers::NameToLayer(e.get<std::string>());
        if (layer < 0 || layer >= 32) return ctx.Fail("unknown layer " + JsonExcerpt(e));
        mask |= 1u << layer;
    }
    return true;
}

// A number (bit set), a list of layer names and numbers, or { "allBut": [ layers ] }.
bool ReadMask(const Json& j, std::uint32_t& out, FieldContext& ctx) {
    if (j.is_number_integer()) {
        out = static_cast<std::uint32_t>(j.get<long long>());
        return true;
    }
    std::uint32_t mask = 0;
    if (j.is_object() && j.size() == 1 && j.contains("allBut")) {
        if (!ReadLayerList(j["allBut"], mask, ctx)) return false;
        out = ~mask;
        return true;
    }
    if (!j.is_array()) return ctx.Fail("expected a mask: a number, a list of layers or allBut");
    if (!ReadLayerList(j, mask, ctx)) return false;
    out = mask;
    return true;
}

bool ReadRect(const Json& j, Rect& out, FieldContext& ctx) {
    if (!j.is_array() || j.size() != 4) return ctx.Fail("expected [x, y, width, height]");
    for (const Json& e : j) {
        if (!e.is_number()) return ctx.Fail("expected [x, y, width, height]");
    }
    out = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j[3].get<float>()};
    return true;
}

bool ReadVec2(const Json& j, Vector2& out) {
    if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) return false;
    out = {j[0].get<float>(), j[1].get<float>()};
    return true;
}

// { "_Step": 1, "_Color": [1, 1, 1, 1], "_MainTex": { "offset": [0, 0], "scale": [1, 1] } }
bool ReadMaterial(const Json& j, Material& out, FieldContext& ctx) {
    if (!j.is_object()) return ctx.Fail("expected a material: an object of parameters");
    for (const auto& [name, value] : j.items()) {
        if (name == "name" && value.is_string()) {
            out.name = value.get<std::string>();
        } else if (value.is_number()) {
            out.SetFloat(name, value.get<float>());
        } else if (value.is_array() || value.is_string()) {
            Color c;
            if (!ReadColor(value, c, ctx)) return false;
            out.SetColor(name, c);
        } else if (value.is_object()) {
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

// [[time, value], ...] or [{"time": t, "value": v}, ...], in time order.
bool ReadKeys(const Json& j, std::vector<Keyframe>& out, FieldContext& ctx) {
    if (!j.is_array()) return ctx.Fail("expected a list of keys");
    out.clear();
    for (const Json& k : j) {
        Keyframe key;
        if (k.is_array() && k.size() == 2 && k[0].is_number() && k[1].is_number()) {
            key = {k[0].get<float>(), k[1].get<float>()};
        } else if (k.is_object() && k.contains("time") && k.contains("value") &&
                   k["time"].is_number() && k["value"].is_number()) {
            key = {k["time"].get<float>(), k["value"].get<float>()};
        } else {
            return ctx.Fail("expected a key: [time, value]");
        }
        if (!out.empty() && key.time < out.back().time) return ctx.Fail("keys out of time order");
        out.push_back(key);
    }
    return true;
}

bool ReadColorKeys(const Json& j, std::vector<ColorKey>& out, FieldContext& ctx) {
    if (!j.is_array()) return ctx.Fail("expected a list of colour keys");
    out.clear();
    for (const Json& k : j) {
        ColorKey key;
        if (!k.is_array() || k.size() != 2 || !k[0].is_number()) {
            return ctx.Fail("expected a colour key: [time, colour]");
        }
        key.time = k[0].get<float>();
        if (!ReadColor(k[1], key.color, ctx)) return false;
        if (!out.empty() && key.time < out.back().time) return ctx.Fail("keys out of time order");
        out.push_back(key);
    }
    return true;
}

template <class T>
void RendererFields(Fields<T>& f) {
    f.Field("sortingLayer", &Renderer::sortingLayerName);
    f.Field("order", &Renderer::sortingOrder);
    f.Field("material", &Renderer::_material, ReadMaterial);
}

void RegisterEnums() {
    Registry::Enum<CameraClearFlags>("CameraClearFlags",
                                     {{"SolidColor", CameraClearFlags::SolidColor},
                                      {"Depth", CameraClearFlags::Depth},
                                      {"Nothing", CameraClearFlags::Nothing}});
    Registry::Enum<TextAnchor>("TextAnchor", {{"UpperLeft", TextAnchor::UpperLeft},
                                              {"UpperCenter", TextAnchor::UpperCenter},
                                              {"UpperRight", TextAnchor::UpperRight},
                                              {"MiddleLeft", TextAnchor::MiddleLeft},
                                              {"MiddleCenter", TextAnchor::MiddleCenter},
                                              {"MiddleRight", TextAnchor::MiddleRight},
                                              {"LowerLeft", TextAnchor::LowerLeft},
                                              {"LowerCenter", TextAnchor::LowerCenter},
                                              {"LowerRight", TextAnchor::LowerRight}});
    Registry::Enum<TextAlignment>("TextAlignment", {{"Left", TextAlignment::Left},
                                                    {"Center", TextAlignment::Center},
                                                    {"Right", TextAlignment::Right}});
    Registry::Enum<FontStyle>("FontStyle",
                              {{"Normal", FontStyle::Normal}, {"Bold", FontStyle::Bold}});
    Registry::Enum<ParticleSpace>(
        "ParticleSpace", {{"Local", ParticleSpace::Local}, {"World", ParticleSpace::World}});
    Registry::Enum<ParticleShape>(
        "ParticleShape", {{"Cone", ParticleShape::Cone}, {"Circle", ParticleShape::Circle}});
    Registry::Enum<BlendMode>("BlendMode",
                              {{"Alpha", BlendMode::Alpha}, {"Additive", BlendMode::Additive}});
    Registry::Enum<AnimatorParameterType>("AnimatorParameterType",
                                          {{"Bool", AnimatorParameterType::Bool},
                                           {"Trigger", AnimatorParameterType::Trigger},
                                           {"Float", AnimatorParameterType::Float},
                                           {"Int", AnimatorParameterType::Int}});
    Registry::Enum<AnimatorConditionMode>("AnimatorConditionMode",
                                          {{"If", AnimatorConditionMode::If},
                                           {"IfNot", AnimatorConditionMode::IfNot},
                                           {"Greater", AnimatorConditionMode::Greater},
                                           {"Less", AnimatorConditionMode::Less},
                                           {"Equals", AnimatorConditionMode::Equals},
                                           {"NotEqual", AnimatorConditionMode::NotEqual}});
    Registry::Enum<AnimatorUpdateMode>("AnimatorUpdateMode",
                                       {{"Normal", AnimatorUpdateMode::Normal},
                                        {"UnscaledTime", AnimatorUpdateMode::UnscaledTime}});
}

void RegisterAnimation() {
    Registry::Record<AnimationEvent>("AnimationEvent", [](Fields<AnimationEvent>& f) {
        f.Field("time", &AnimationEvent::time);
        f.Field("functionName", &AnimationEvent::functionName);
        f.Field("intParameter", &AnimationEvent::intParameter);
    });
    Registry::Record<SpriteFrame>("SpriteFrame", [](Fields<SpriteFrame>& f) {
        f.Field("time", &SpriteFrame::time);
        f.Field("sprite", &SpriteFrame::sprite);
    });
    Registry::Record<CurveBinding>("CurveBinding", [](Fields<CurveBinding>& f) {
        f.Field("path", &CurveBinding::path);
        f.Field("property", &CurveBinding::property);
        f.Field("keys", &CurveBinding::keys, ReadKeys);
    });
    Registry::Record<AnimationClip>("AnimationClip", [](Fields<AnimationClip>& f) {
        f.Field("name", &AnimationClip::name);
        f.Field("length", &AnimationClip::length);
        f.Field("loop", &AnimationClip::loop);
        f.Field("spritePath", &AnimationClip::spritePath);
        f.Field("frames", &AnimationClip::frames);
        f.Field("curves", &AnimationClip::curves);
        f.Field("events", &AnimationClip::events);
    });
    Registry::Record<AnimatorParameter>("AnimatorParameter", [](Fields<AnimatorParameter>& f) {
        f.Field("name", &AnimatorParameter::name);
        f.Field("type", &AnimatorParameter::type);
        f.Field("default", &AnimatorParameter::defaultValue);
    });
    Registry::Record<AnimatorCondition>("AnimatorCondition", [](Fields<AnimatorCondition>& f) {
        f.Field("parameter", &AnimatorCondition::parameter);
        f.Field("mode", &AnimatorCondition::mode);
        f.Field("threshold", &AnimatorCondition::threshold);
    });
    Registry::Record<AnimatorTransition>("AnimatorTransition", [](Fields<AnimatorTransition>& f) {
        f.Field("from", &AnimatorTransition::from);
        f.Field("to", &AnimatorTransition::to);
        f.Field("conditions", &AnimatorTransition::conditions);
        f.Field("hasExitTime", &AnimatorTransition::hasExitTime);
        f.Field("exitTime", &AnimatorTransition::exitTime);
    });
    Registry::Record<AnimatorState>("AnimatorState", [](Fields<AnimatorState>& f) {
        f.Field("name", &AnimatorState::name);
        f.Field("clip", &AnimatorState::clip);
        f.Field("speed", &AnimatorState::speed);
    });
    Registry::Register<Animator>("Animator", [](Fields<Animator>& f) {
        f.Field("parameters", &Animator::parameters);
        f.Field("states", &Animator::states);
        f.Field("transitions", &Animator::transitions);
        f.Field("defaultState", &Animator::defaultState);
        f.Field("speed", &Animator::speed);
        f.Field("updateMode", &Animator::updateMode);
    });
    Registry::Register<Animation>("Animation", [](Fields<Animation>& f) {
        f.Field("clips", &Animation::clips);
        f.Field("clip", &Animation::clip);
        f.Field("playAutomatically", &Animation::playAutomatically);
    });
}

void RegisterRenderers() {
    Registry::Register<SpriteRenderer>("SpriteRenderer", [](Fields<SpriteRenderer>& f) {
        RendererFields(f);
        f.Field("sprite", &SpriteRenderer::sprite);
        f.Field("color", &SpriteRenderer::color, ReadColor);
        f.Field("flipX", &SpriteRenderer::flipX);
        f.Field("flipY", &SpriteRenderer::flipY);
    });
    Registry::Register<TextMesh>("TextMesh", [](Fields<TextMesh>& f) {
        RendererFields(f);
        f.Field("text", &TextMesh::text);
        f.Field("fontSize", &TextMesh::fontSize);
        f.Field("characterSize", &TextMesh::characterSize);
        f.Field("anchor", &TextMesh::anchor);
        f.Field("alignment", &TextMesh::alignment);
        f.Field("fontStyle", &TextMesh::fontStyle);
        f.Field("color", &TextMesh::color, ReadColor);
    });
    Registry::Record<ParticleBurst>("ParticleBurst", [](Fields<ParticleBurst>& f) {
        f.Field("time", &ParticleBurst::time);
        f.Field("count", &ParticleBurst::count);
    });
    Registry::Register<ParticleSystem>("ParticleSystem", [](Fields<ParticleSystem>& f) {
        RendererFields(f);
        f.Field("duration", &ParticleSystem::duration);
        f.Field("looping", &ParticleSystem::looping);
        f.Field("playOnAwake", &ParticleSystem::playOnAwake);
        f.Field("useUnscaledTime", &ParticleSystem::useUnscaledTime);
        f.Field("startLifetime", &ParticleSystem::startLifetime);
        f.Field("startSpeed", &ParticleSystem::startSpeed);
        f.Field("startSize", &ParticleSystem::startSize);
        f.Field("startSizeMultiplier", &ParticleSystem::startSizeMultiplier);
        f.Field("startRotation", &ParticleSystem::startRotation);
        f.Field("rotationSpeed", &ParticleSystem::rotationSpeed);
        f.Field("startColor", &ParticleSystem::startColor, ReadColor);
        f.Field("gravityModifier", &ParticleSystem::gravityModifier);
        f.Field("simulationSpace", &ParticleSystem::simulationSpace);
        f.Field("maxParticles", &ParticleSystem::maxParticles);
        f.Field("rateOverTime", &ParticleSystem::rateOverTime);
        f.Field("bursts", &ParticleSystem::bursts);
        f.Field("shape", &ParticleSystem::shape);
        f.Field("shapeAngle", &ParticleSystem::shapeAngle);
        f.Field("shapeRadius", &ParticleSystem::shapeRadius);
        f.Field("colorOverLifetime", &ParticleSystem::colorOverLifetime, ReadColorKeys);
        f.Field("sizeOverLifetime", &ParticleSystem::sizeOverLifetime, ReadKeys);
        f.Field("sprite", &ParticleSystem::sprite);
        f.Field("blend", &ParticleSystem::blend);
        f.Field("randomSeed", &ParticleSystem::randomSeed);
    });
    Registry::Register<TrailRenderer>("TrailRenderer", [](Fields<TrailRenderer>& f) {
        RendererFields(f);
        f.Field("time", &TrailRenderer::time);
        f.Field("startWidth", &TrailRenderer::startWidth);
        f.Field("endWidth", &TrailRenderer::endWidth);
        f.Field("startColor", &TrailRenderer::startColor, ReadColor);
        f.Field("endColor", &TrailRenderer::endColor, ReadColor);
        f.Field("minVertexDistance", &TrailRenderer::minVertexDistance);
        f.Field("emitting", &TrailRenderer::emitting);
    });
}

void RegisterCameras() {
    Registry::Register<Camera>("Camera", [](Fields<Camera>& f) {
        f.Field("fieldOfView", &Camera::fieldOfView);
        f.Field("orthographic", &Camera::orthographic);
        f.Field("orthographicSize", &Camera::orthographicSize);
        f.Field("nearClipPlane", &Camera::nearClipPlane);
        f.Field("farClipPlane", &Camera::farClipPlane);
        f.Field("depth", &Camera::depth);
        f.Field("cullingMask", &Camera::cullingMask, ReadMask);
        f.Field("clearFlags", &Camera::clearFlags);
        f.Field("backgroundColor", &Camera::backgroundColor, ReadColor);
        f.Field("rect", &Camera::rect, ReadRect);
        f.Field("virtualCanvas", &Camera::virtualCanvas);
    });
    Registry::Register<VignetteEffect>("VignetteEffect", [](Fields<VignetteEffect>& f) {
        f.Field("intensity", &VignetteEffect::intensity);
        f.Field("blur", &VignetteEffect::blur);
    });
    Registry::Register<ColorTintEffect>("ColorTintEffect", [](Fields<ColorTintEffect>& f) {
        f.Field("Tint", &ColorTintEffect::Tint, ReadColor);
    });
}

}  // namespace

void RegisterRenderTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    RegisterEnums();
    RegisterAnimation();
    RegisterRenderers();
    RegisterCameras();
}

}  // namespace engine
