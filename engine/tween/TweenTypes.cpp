#include "engine/tween/TweenTypes.h"

#include "engine/core/Reflection.h"
#include "engine/tween/Ease.h"

namespace engine {

void RegisterTweenTypes() {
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

}  // namespace engine
