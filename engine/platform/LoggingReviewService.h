#pragma once

#include "engine/platform/AnswerQueue.h"
#include "engine/platform/ReviewService.h"

namespace engine {

// The desktop review service: there is no store to rate the game in, so it logs each step
// ("Review flow requested", "Review flow launched") and answers a frame later. Tests can
// make either step fail.
class LoggingReviewService : public ReviewService {
public:
    explicit LoggingReviewService(AnswerQueue& answers) : _answers(answers) {}

    void RequestReviewFlow(RequestCallback callback) override;
    void LaunchReviewFlow(const PlayReviewInfo& info, LaunchCallback callback) override;

    ReviewErrorCode RequestError = ReviewErrorCode::NoError;
    ReviewErrorCode LaunchError = ReviewErrorCode::NoError;

private:
    AnswerQueue& _answers;
    int _requests = 0;
};

}  // namespace engine
