/*
 * Gives the name of a request status as a string literal, which the caller must not free; a value
 * outside the enumeration gives "Unknown".
 */
#include "engine/platform/GamesService.h"

namespace engine {

const char* ToString(SavedGameRequestStatus status) {
    switch (status) {
        case SavedGameRequestStatus::Success:
            return "Success";
        case SavedGameRequestStatus::AuthenticationError:
            return "AuthenticationError";
        case SavedGameRequestStatus::BadInputError:
            return "BadInputError";
        case SavedGameRequestStatus::InternalError:
            return "InternalError";
        case SavedGameRequestStatus::TimeoutError:
            return "TimeoutError";
    }
    return "Unknown";
}

}  // namespace engine
