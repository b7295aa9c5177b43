/*
 * Plays through the two review steps with log lines and queued answers, the token from the request
 * being what lets the launch succeed.
 */
#include "engine/platform/LoggingReviewService.h"

#include <string>

#include "engine/core/Log.h"

namespace engine {

void LoggingReviewService::RequestReviewFlow(RequestCallback callback) {
    Log::Info("Review flow requested");
    const ReviewErrorCode error = RequestError;
    PlayReviewInfo info;
    // Tokens count up from "review-1"; a failed request leaves the token empty and uses no number.
    if (error == ReviewErrorCode::NoError) info.Token = "review-" + std::to_string(++_requests);
    _answers.Post([error, info, callback = std::move(callback)] {
        if (callback) callback(error, info);
    });
}

void LoggingReviewService::LaunchReviewFlow(const PlayReviewInfo& info, LaunchCallback callback) {
    ReviewErrorCode error = LaunchError;
    // An empty token overrides whatever LaunchError was set to.
    if (info.Token.empty()) error = ReviewErrorCode::ErrorLaunchingFlow;
    if (error == ReviewErrorCode::NoError) Log::Info("Review flow launched");
    _answers.Post([error, callback = std::move(callback)] {
        if (callback) callback(error);
    });
}

}  // namespace engine
