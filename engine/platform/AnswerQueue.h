#pragma once

#include <cstddef>
#include <functional>
#include <vector>

namespace engine {

// Answers of the platform services waiting for the main thread. The desktop services post
// their answers here instead of calling back at once; the frame delivers them at its next
// input poll, so an answer always arrives a frame after its request.
class AnswerQueue {
public:
    void Post(std::function<void()> answer);
    // Calls the answers posted before this call, in order. Answers posted by them wait for
    // the next Deliver. Returns how many were called.
    std::size_t Deliver();
    std::size_t pending() const { return _pending.size(); }
    void Clear() { _pending.clear(); }

private:
    std::vector<std::function<void()>> _pending;
};

}  // namespace engine
