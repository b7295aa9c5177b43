#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/EngineSystem.h"
#include "engine/platform/AnswerQueue.h"
#include "engine/platform/GamesService.h"
#include "engine/platform/ReviewService.h"

namespace engine {

// The platform services of this run. On desktop: the folder-backed games service (settings
// from <data dir>/games-service.json) and the logging review service, both answering through
// Answers(), which PlatformSystem delivers at every frame's input poll.
class Platform {
public:
    static GamesService& Games();
    static ReviewService& Review();
    // Replaces a service (tests, other platforms). Null goes back to the desktop default,
    // made again on next use.
    static void SetGames(std::unique_ptr<GamesService> service);
    static void SetReview(std::unique_ptr<ReviewService> service);

    // A message the player has to read: a fault the game works around but cannot mend by
    // itself (its configuration is damaged, say). A windowed run shows it in a box over the
    // window; a run without one has only the log line that comes with every such message.
    using MessageSink = std::function<void(const std::string& text)>;
    static void SetMessageSink(MessageSink sink);
    static void ShowMessage(const std::string& text);

    static AnswerQueue& Answers();
    // Delivers the answers that are due (the frame does this through PlatformSystem).
    static std::size_t Pump() { return Answers().Deliver(); }
};

// Plugs the platform services into the frame: answers to requests of one frame arrive at
// the start of the next.
class PlatformSystem : public EngineSystem {
public:
    void PollInput() override { Platform::Pump(); }
    void Shutdown() override {
        Platform::Answers().Clear();
        Platform::SetMessageSink(nullptr);
    }
};

}  // namespace engine
