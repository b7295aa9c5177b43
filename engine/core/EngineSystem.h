#pragma once

namespace engine {

// A module's part in the frame (physics, rendering, audio, input, tweens). Register one with
// Application::AddSystem; each hook is called for every system in registration order, at
// its point of the frame:
//
//   PollInput
//   [scene loads] [Start of new components]
//   for each fixed step:  [FixedUpdate] -> FixedStep(dt) -> AfterFixedStep
//                         -> [routines waiting for the fixed step]
//   [Update] -> [routines: next frame, seconds, until] -> AfterUpdate
//   [LateUpdate] -> AfterLateUpdate -> Render -> Present -> [end-of-frame routines]
//   [deferred destroys] -> EndFrame
//
// Systems learn about their components through the components' own OnEnable and OnDisable.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;

    virtual void PollInput() {}
    virtual void FixedStep(float /*dt*/) {}  // the physics step
    virtual void AfterFixedStep() {}         // contact hooks
    virtual void AfterUpdate() {}            // tweens
    virtual void AfterLateUpdate() {}        // visibility
    virtual void Render() {}
    virtual void Present() {}  // shows the frame Render drew
    virtual void EndFrame() {}
    // Once, before the application's objects are destroyed at shutdown.
    virtual void Shutdown() {}
};

}  // namespace engine
