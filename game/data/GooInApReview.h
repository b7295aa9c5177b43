#pragma once

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/platform/ReviewService.h"
#include "game/foundation/PersistentInstance.h"

namespace Skivra::Google {

// Asks the store for an in-app review when one chosen level is finished, won or lost. One
// instance lives across scene loads; a second one destroys itself.
class GooInApReview : public engine::Component {
public:
    static constexpr const char* TypeName = "GooInApReview";

    // The scene whose completion asks for the review (designer setting; the start scene
    // sets "Level 20").
    std::string _levelComplete = "level20";

    // The instance kept across scene loads, or null.
    static GooInApReview* instance();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Called for every finished level with its scene name.
    void ShowPreview(std::string_view level);

    static void Register();

private:
    engine::Routine ReviewRoutine();

    engine::ReviewService* _reviewManager = nullptr;
    static inline PersistentInstance<GooInApReview> _instance;
};

}  // namespace Skivra::Google
