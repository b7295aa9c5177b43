#include "engine/math/Mathf.h"

namespace engine {
namespace {

// The decay factor of a critically damped spring over one step: a close polynomial fit of
// exp(-x) that stays stable for large steps.
float Decay(float omega, float deltaTime) {
    const float x = omega * deltaTime;
    return 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
}

}  // namespace

float Mathf::SmoothDamp(float current, float target, float& velocity, float smoothTime,
                        float maxSpeed, float deltaTime) {
    smoothTime = Max(0.0001f, smoothTime);
    if (deltaTime <= 0) return current;
    const float omega = 2.0f / smoothTime;
    const float decay = Decay(omega, deltaTime);

    const float maxChange = maxSpeed * smoothTime;
    const float change = Clamp(current - target, -maxChange, maxChange);
    const float goal = current - change;  // the target, pulled in when the speed is limited

    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float result = goal + (change + temp) * decay;

    // Arriving is final: a step that would cross the target stops on it.
    if ((target - current > 0) == (result > target)) {
        result = target;
        velocity = 0;
    }
    return result;
}

Vector2 Mathf::SmoothDamp(Vector2 current, Vector2 target, Vector2& velocity, float smoothTime,
                          float maxSpeed, float deltaTime) {
    smoothTime = Max(0.0001f, smoothTime);
    if (deltaTime <= 0) return current;
    const float omega = 2.0f / smoothTime;
    const float decay = Decay(omega, deltaTime);

    Vector2 change = current - target;
    change = Vector2::ClampMagnitude(change, maxSpeed * smoothTime);
    const Vector2 goal = current - change;

    const Vector2 temp = (velocity + change * omega) * deltaTime;
    velocity = (velocity - temp * omega) * decay;
    Vector2 result = goal + (change + temp) * decay;

    const Vector2 toTarget = target - current;
    const Vector2 beyond = result - target;
    if (Vector2::Dot(toTarget, beyond) > 0) {
        result = target;
        velocity = Vector2();
    }
    return result;
}

}  // namespace engine
