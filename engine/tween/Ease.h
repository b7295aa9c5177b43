#pragma once

#include <optional>
#include <string_view>

namespace engine {

// The shape of a tween's progress over its duration. "In" eases start slowly, "Out" eases end
// slowly, "InOut" do both; the Back eases overshoot the end (Out) or the start (In) a little.
enum class EaseType {
    Linear,
    QuadIn,
    QuadOut,
    QuadInOut,
    CubicIn,
    CubicOut,
    CubicInOut,
    QuartIn,
    QuartOut,
    QuartInOut,
    SineIn,
    SineOut,
    SineInOut,
    BackIn,
    BackOut,
    BackInOut,
};

namespace Ease {

// The eased progress at t in [0, 1]; t outside is clamped. Every ease gives 0 at 0 and 1 at 1.
float Evaluate(EaseType type, float t);

// Names as templates write them ("CubicOut"); Parse gives nothing for an unknown name.
std::string_view Name(EaseType type);
std::optional<EaseType> Parse(std::string_view name);
// Registers EaseType with the reflection registry under these names.
void Register();

inline constexpr EaseType kAll[] = {
    EaseType::Linear,    EaseType::QuadIn,     EaseType::QuadOut,    EaseType::QuadInOut,
    EaseType::CubicIn,   EaseType::CubicOut,   EaseType::CubicInOut, EaseType::QuartIn,
    EaseType::QuartOut,  EaseType::QuartInOut, EaseType::SineIn,     EaseType::SineOut,
    EaseType::SineInOut, EaseType::BackIn,     EaseType::BackOut,    EaseType::BackInOut,
};

}  // namespace Ease

}  // namespace engine
