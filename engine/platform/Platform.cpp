/*
 * Keeps one games service, one review service, one message sink and one answer queue for the whole
 * process, each created on first use. The slots are function-local statics, so they do not depend
 * on the initialization order of other files. The default services are handed the same queue that
 * Pump delivers.
 */
#include "engine/platform/Platform.h"

#include "engine/core/DataDir.h"
#include "engine/platform/FolderGamesService.h"
#include "engine/platform/LoggingReviewService.h"

namespace engine {
namespace {

std::unique_ptr<GamesService>& GamesSlot() {
    static std::unique_ptr<GamesService> service;
    return service;
}

std::unique_ptr<ReviewService>& ReviewSlot() {
    static std::unique_ptr<ReviewService> service;
    return service;
}

Platform::MessageSink& MessageSlot() {
    static Platform::MessageSink sink;
    return sink;
}

}  // namespace

void Platform::SetMessageSink(MessageSink sink) {
    MessageSlot() = std::move(sink);
}

void Platform::ShowMessage(const std::string& text) {
    // Without a sink the text is dropped here.
    if (MessageSlot()) MessageSlot()(text);
}

GamesService& Platform::Games() {
    auto& service = GamesSlot();
    if (!service) {
        const std::filesystem::path dataDir = DataDir::Path();
        service = std::make_unique<FolderGamesService>(FolderGamesService::ReadSettings(dataDir),
                                                       Answers());
    }
    return *service;
}

ReviewService& Platform::Review() {
    auto& service = ReviewSlot();
    if (!service) service = std::make_unique<LoggingReviewService>(Answers());
    return *service;
}

void Platform::SetGames(std::unique_ptr<GamesService> service) {
    // The previous service is destroyed here, so references obtained earlier from Games() become
    // invalid.
    GamesSlot() = std::move(service);
}

void Platform::SetReview(std::unique_ptr<ReviewService> service) {
    ReviewSlot() = std::move(service);
}

AnswerQueue& Platform::Answers() {
    static AnswerQueue answers;
    return answers;
}

}  // namespace engine
