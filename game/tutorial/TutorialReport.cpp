/*
 * Appends one entry per shown tutorial step to the running application's report, adding the scene,
 * frame and unscaled clock to what the caller passes; without an application the call does
 * nothing.
 */
#include "game/tutorial/TutorialReport.h"

#include "engine/core/Application.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

namespace Skivra::Tutorial {

void TutorialReport::Shown(const char* kind, int step, const std::string& key) {
    engine::Application* app = engine::Application::Current();
    if (!app) return;
    engine::Json& list = app->reportExtras()["tutorial"];
    // The first step finds no list yet, and push_back needs an array.
    if (!list.is_array()) list = engine::Json::array();
    list.push_back({{"kind", kind},
                    {"step", step},
                    {"key", key},
                    {"scene", app->scenes().GetActiveScene().name()},
                    {"frame", engine::Time::frameCount()},
                    {"clock", app->world().clock().unscaledTime}});
}

}  // namespace Skivra::Tutorial
