/*
 * Turns a tween's linear progress into eased progress and maps each curve to and from its text
 * name. Evaluate settles progress at or beyond the ends first, so the formulas see only values
 * strictly between 0 and 1. The power curves share one integer power helper, while the sine and
 * Back curves are written out in place. Parse searches kAll through Name, so those two agree by
 * construction; Register holds its own copy of the names, which has to be kept in step by hand.
 */
#include "engine/tween/Ease.h"

#include <cmath>

#include "engine/core/Reflection.h"
#include "engine/math/Mathf.h"

namespace engine::Ease {

namespace {

// How far the Back eases overshoot: about 10 % past the end.
constexpr float kBack = 1.70158f;
// BackInOut halves the height of each half curve, so the constant grows to about 2.595: the curve
// then dips to about -0.2 before halving, which leaves the same 10 % overshoot.
constexpr float kBackInOut = kBack * 1.525f;

float Power(float t, int n) {
    float r = 1;
    for (int i = 0; i < n; ++i) r *= t;
    return r;
}

float PowerIn(float t, int n) {
    return Power(t, n);
}
// The In curve turned about its centre: PowerOut(0.25, 2) is 1 - 0.75 * 0.75 = 0.4375.
float PowerOut(float t, int n) {
    return 1 - Power(1 - t, n);
}
// Two half-size curves that meet at 0.5. With n = 3, t = 0.25 gives 0.5^3 / 2 = 0.0625 and t =
// 0.75 gives 1 - 0.0625 = 0.9375.
float PowerInOut(float t, int n) {
    return t < 0.5f ? Power(2 * t, n) / 2 : 1 - Power(2 - 2 * t, n) / 2;
}

}  // namespace

float Evaluate(EaseType type, float t) {
    if (!(t > 0)) return 0;  // also catches NaN
    // Tween::Complete passes exactly 1; returning it here keeps rounding in the formulas below out
    // of the last step.
    if (t >= 1) return 1;
    constexpr float pi = Mathf::PI;
    switch (type) {
        case EaseType::Linear:
            return t;
        case EaseType::QuadIn:
            return PowerIn(t, 2);
        case EaseType::QuadOut:
            return PowerOut(t, 2);
        case EaseType::QuadInOut:
            return PowerInOut(t, 2);
        case EaseType::CubicIn:
            return PowerIn(t, 3);
        case EaseType::CubicOut:
            return PowerOut(t, 3);
        case EaseType::CubicInOut:
            return PowerInOut(t, 3);
        case EaseType::QuartIn:
            return PowerIn(t, 4);
        case EaseType::QuartOut:
            return PowerOut(t, 4);
        case EaseType::QuartInOut:
            return PowerInOut(t, 4);
        case EaseType::SineIn:
            return 1 - std::cos(t * pi / 2);
        case EaseType::SineOut:
            return std::sin(t * pi / 2);
        case EaseType::SineInOut:
            return (1 - std::cos(t * pi)) / 2;
        case EaseType::BackIn:
            // Negative until t reaches kBack / (kBack + 1), about 0.63: at t = 0.5 it gives about
            // -0.088.
            return t * t * ((kBack + 1) * t - kBack);
        case EaseType::BackOut: {
            // u runs from -1 to 0, which mirrors BackIn: t = 0.5 gives about 1.088, already past
            // the end.
            const float u = t - 1;
            return 1 + u * u * ((kBack + 1) * u + kBack);
        }
        case EaseType::BackInOut: {
            const float u = 2 * t;
            if (u < 1) return u * u * ((kBackInOut + 1) * u - kBackInOut) / 2;
            // v runs from -1 to 0 over the second half. Adding 2 before halving lifts this half so
            // that it starts at 0.5, where the first one ended, and finishes at 1.
            const float v = u - 2;
            return (v * v * ((kBackInOut + 1) * v + kBackInOut) + 2) / 2;
        }
    }
    // Reached only by a value that is none of the enumerators; it is treated as Linear, as in
    // Name.
    return t;
}

std::string_view Name(EaseType type) {
    switch (type) {
        case EaseType::Linear:
            return "Linear";
        case EaseType::QuadIn:
            return "QuadIn";
        case EaseType::QuadOut:
            return "QuadOut";
        case EaseType::QuadInOut:
            return "QuadInOut";
        case EaseType::CubicIn:
            return "CubicIn";
        case EaseType::CubicOut:
            return "CubicOut";
        case EaseType::CubicInOut:
            return "CubicInOut";
        case EaseType::QuartIn:
            return "QuartIn";
        case EaseType::QuartOut:
            return "QuartOut";
        case EaseType::QuartInOut:
            return "QuartInOut";
        case EaseType::SineIn:
            return "SineIn";
        case EaseType::SineOut:
            return "SineOut";
        case EaseType::SineInOut:
            return "SineInOut";
        case EaseType::BackIn:
            return "BackIn";
        case EaseType::BackOut:
            return "BackOut";
        case EaseType::BackInOut:
            return "BackInOut";
    }
    return "Linear";
}

// The match is exact, including case. An ease missing from kAll can't be parsed even if Name knows
// it.
std::optional<EaseType> Parse(std::string_view name) {
    for (EaseType type : kAll)
        if (Name(type) == name) return type;
    return std::nullopt;
}

void Register() {
    // The same names as Ease::Name.
    Registry::Enum<EaseType>("EaseType", {{"Linear", EaseType::Linear},
                                          {"QuadIn", EaseType::QuadIn},
                                          {"QuadOut", EaseType::QuadOut},
                                          {"QuadInOut", EaseType::QuadInOut},
                                          {"CubicIn", EaseType::CubicIn},
                                          {"CubicOut", EaseType::CubicOut},
                                          {"CubicInOut", EaseType::CubicInOut},
                                          {"QuartIn", EaseType::QuartIn},
                                          {"QuartOut", EaseType::QuartOut},
                                          {"QuartInOut", EaseType::QuartInOut},
                                          {"SineIn", EaseType::SineIn},
                                          {"SineOut", EaseType::SineOut},
                                          {"SineInOut", EaseType::SineInOut},
                                          {"BackIn", EaseType::BackIn},
                                          {"BackOut", EaseType::BackOut},
                                          {"BackInOut", EaseType::BackInOut}});
}

}  // namespace engine::Ease
