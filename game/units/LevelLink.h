#pragma once

namespace Skivra {

class PlayableElement;

// What units read from the running level: the player's plane and the level's tuning. Without
// a game master (a test scene) the plane is the element tagged "PlayerPlane" and the factor 1.

// The player's plane of the current level, or null.
PlayableElement* PlayerPlane();
// The level's factor on every walker's AlignOnPlayerInterval.
float LevelAlignOnPlayerInterval();
// Whether the level being played has been won before.
bool IsCurrentLevelPassed();

}  // namespace Skivra
