#pragma once

namespace engine {

// The clock of a world. The loop advances it once per frame; read it through Time.
struct Clock {
    float fixedDeltaTime = 0.02f;
    float timeScale = 1;
    float maximumDeltaTime = 1.0f / 3;  // longer frames count as this long (game time)

    float deltaTime = 0;          // this frame's game time (fixedDeltaTime inside a step)
    float unscaledDeltaTime = 0;  // this frame's real time
    double time = 0;              // game time since start
    double fixedTime = 0;         // game time of the latest fixed step
    double unscaledTime = 0;      // real time since start
    double levelLoadTime = 0;     // game time when the latest single load completed
    long frameCount = 0;
    long fixedStepCount = 0;
    bool inFixedStep = false;
    double accumulator = 0;  // game time not yet covered by fixed steps

    // Starts a frame that took `realSeconds`; returns how many fixed steps it runs.
    int BeginFrame(double realSeconds);
};

// Game code reads time here: Time::deltaTime(), Time::SetTimeScale(0) to pause, ...
// Game ("scaled") time stops at time scale 0; real ("unscaled") time does not. Inside
// FixedUpdate, deltaTime() is the fixed step and time() the step's time.
class Time {
public:
    static float deltaTime();
    static float unscaledDeltaTime();
    static float fixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);  // > 0
    static float timeScale();
    static void SetTimeScale(float scale);  // >= 0; 0 pauses
    static float time();
    static float unscaledTime();
    static float fixedTime();
    static float realtimeSinceStartup();
    static float timeSinceLevelLoad();
    static long frameCount();
    static float maximumDeltaTime();
    static bool inFixedTimeStep();

    // The clock of the current world (a fresh one when there is none).
    static Clock& clock();
};

}  // namespace engine
