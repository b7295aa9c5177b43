#pragma once

#include <string>
#include <string_view>

namespace engine {
class Rigidbody2D;
}

// The scene flow between the main menu, the loader and the levels, and small tests shared by
// the game. Other parts of the namespace (the area blast) live with the weapons.
namespace Skivra::ProjectUtils {

// Consecutive starts of the same level in this run, less one.
inline int LevelReplayCounter = 0;

// Starts a level: the level state is cleared, the start is counted and saved as the last
// played level, and the loader scene takes over.
void LoadLevel(const std::string& levelName);
// Back to "Main": saves, clears the level state and pauses, which the main menu takes as
// the sign of a return from a level.
void LoadMainMenu();
// Empties and switches off the pool, drops every timer and stops every tween.
void ClearState();

// The active scene is the menu ("main", whatever the case) or not.
bool IsMainMenu();
bool IsGameScene();
// Whether the level being played (the first loaded scene named "...Level...") is passed.
bool IsCurrentLevelPassed();
// Every campaign level is passed.
bool IsGameCompleted();
// The first run of digits in the name ("Level 27" -> 27); 0 when there is none.
int GetLevelIdx(std::string_view levelName);
bool IsPaymentPossible(int price);
// The body does not move to the left.
bool IsStraight(const engine::Rigidbody2D& body);

bool IsPlayerTag(std::string_view tag);
bool IsGroundTag(std::string_view tag);
bool IsProjectileTag(std::string_view tag);
bool IsBossTag(std::string_view tag);
bool IsMockupTag(std::string_view tag);

// Starts the progress afresh and ends the run.
void ResetSaves();

}  // namespace Skivra::ProjectUtils
