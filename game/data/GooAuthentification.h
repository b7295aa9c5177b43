#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/platform/GamesService.h"

namespace Skivra::Google {

// Signs the player in to the games service when it starts. When the answer comes, a
// signed-in player gets the progress of the cloud slot; otherwise the local file is read
// again.
class GooAuthentification : public engine::Component {
public:
    static constexpr const char* TypeName = "GooAuthentification";

    // The client's debug log can name the player's account: it is on in debug builds only.
#ifdef NDEBUG
    static constexpr bool DebugLog = false;
#else
    static constexpr bool DebugLog = true;
#endif

    // False until a sign-in answer says otherwise.
    static inline bool Authentificated = false;
    // The games-service client, set up with saved games enabled (and its debug log as
    // DebugLog says) the first time it is asked for.
    static engine::GamesService& Platform();

    void Start() override;

    static void Register();

private:
    static void OnAuthenticated(bool success, const std::string& message);
};

}  // namespace Skivra::Google
