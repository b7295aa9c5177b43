/*
 * Holds callbacks until Deliver swaps them into a local list, so answers can post more without
 * disturbing its loop.
 */
#include "engine/platform/AnswerQueue.h"

#include <utility>

namespace engine {

void AnswerQueue::Post(std::function<void()> answer) {
    if (answer) _pending.push_back(std::move(answer));
}

std::size_t AnswerQueue::Deliver() {
    std::vector<std::function<void()>> due;
    due.swap(_pending);
    for (auto& answer : due) answer();
    return due.size();
}

}  // namespace engine
