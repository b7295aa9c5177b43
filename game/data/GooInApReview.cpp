/*
 * Asks for an in-app review in two steps once a finished level's name matches _levelComplete.
 * ShowPreview starts a routine that requests a review flow, waits for the answer and hands the
 * info it carried to the launch. Each callback fills a shared Answer that the routine polls, and
 * an error in the first step ends the routine before the launch.
 */
#include "game/data/GooInApReview.h"

#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/platform/Platform.h"

namespace Skivra::Google {

GooInApReview* GooInApReview::instance() {
    return _instance.get();
}

void GooInApReview::Awake() {
    _instance.Claim(*this);
}

void GooInApReview::Start() {
    _reviewManager = &engine::Platform::Review();
}

void GooInApReview::OnDestroy() {
    _instance.Release(*this);
}

void GooInApReview::ShowPreview(std::string_view level) {
    // The match is exact, case and spaces included: "level20" does not match "Level 20". Each
    // matching call starts another routine.
    if (level == _levelComplete) StartRoutine(ReviewRoutine());
}

engine::Routine GooInApReview::ReviewRoutine() {
    // The pointer is null until Start has run, so a level finished before that ends here.
    if (!_reviewManager) {
        engine::Log::Warning("Goo InAp ReviewManager is null!");
        co_return;
    }
    // The answers land in shared state, so a routine stopped while waiting (its object
    // destroyed) leaves nothing dangling behind.
    struct Answer {
        bool arrived = false;
        engine::ReviewErrorCode error = engine::ReviewErrorCode::NoError;
        engine::PlayReviewInfo info;
    };
    auto request = std::make_shared<Answer>();
    _reviewManager->RequestReviewFlow(
        [request](engine::ReviewErrorCode error, const engine::PlayReviewInfo& info) {
            request->arrived = true;
            request->error = error;
            // Copied because the launch needs the info after this callback has returned.
            request->info = info;
        });
    const engine::WaitUntil requestAnswered =
        engine::Wait::Until([request] { return request->arrived; });
    co_await requestAnswered;
    if (request->error != engine::ReviewErrorCode::NoError) {
        engine::Log::Error(std::string("Error goo review request: ") +
                           engine::ToString(request->error));
        co_return;
    }
    // A fresh Answer is needed: arrived is already true in the first one and would end the second
    // wait at once.
    auto launch = std::make_shared<Answer>();
    _reviewManager->LaunchReviewFlow(request->info, [launch](engine::ReviewErrorCode error) {
        launch->arrived = true;
        launch->error = error;
    });
    const engine::WaitUntil launchAnswered =
        engine::Wait::Until([launch] { return launch->arrived; });
    co_await launchAnswered;
    if (launch->error != engine::ReviewErrorCode::NoError)
        engine::Log::Error(std::string("Error goo review launch: ") +
                           engine::ToString(launch->error));
}

void GooInApReview::Register() {
    engine::Registry::Register<GooInApReview>(
        "GooInApReview", [](engine::Fields<GooInApReview>& f) {
            f.Field("_levelComplete", &GooInApReview::_levelComplete);
        });
}

}  // namespace Skivra::Google
