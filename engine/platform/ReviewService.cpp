/*
 * Maps each review error code to its enumerator's name, a string literal that callers must not
 * free.
 */
#include "engine/platform/ReviewService.h"

namespace engine {

const char* ToString(ReviewErrorCode code) {
    switch (code) {
        case ReviewErrorCode::NoError:
            return "NoError";
        case ReviewErrorCode::ErrorRequestingFlow:
            return "ErrorRequestingFlow";
        case ReviewErrorCode::ErrorLaunchingFlow:
            return "ErrorLaunchingFlow";
        case ReviewErrorCode::PlayStoreNotFound:
            return "PlayStoreNotFound";
    }
    // Reached only by a value matching no enumerator, such as a cast 4.
    return "Unknown";
}

}  // namespace engine
