#pragma once

#include <functional>
#include <string>

namespace engine {

// The store's in-app review: first a flow is requested, then launched with what the
// request returned. Answers arrive on the main thread, after the call that asked.

enum class ReviewErrorCode {
    NoError,
    ErrorRequestingFlow,
    ErrorLaunchingFlow,
    PlayStoreNotFound,
};

const char* ToString(ReviewErrorCode code);

// What a successful request hands to the launch.
struct PlayReviewInfo {
    std::string Token;
};

class ReviewService {
public:
    using RequestCallback = std::function<void(ReviewErrorCode, const PlayReviewInfo&)>;
    using LaunchCallback = std::function<void(ReviewErrorCode)>;

    virtual ~ReviewService() = default;

    virtual void RequestReviewFlow(RequestCallback callback) = 0;
    virtual void LaunchReviewFlow(const PlayReviewInfo& info, LaunchCallback callback) = 0;
};

}  // namespace engine
