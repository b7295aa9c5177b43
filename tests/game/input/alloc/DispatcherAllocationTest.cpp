// Counts every allocation of this test program, so a test can show that a piece of work
// allocates nothing. The program holds only this suite, so the count is nobody else's.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/core/Application.h"
#include "engine/input/Input.h"
#include "game/input/InputDispatcher.h"

namespace {
std::atomic<long> allocations{0};
}  // namespace

void* operator new(std::size_t size) {
    ++allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return ::operator new(size);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

using BrimoLib::InputTools::InputDispatcher;
using engine::DeviceEvent;
using engine::KeyCode;

TEST(InputDispatcherAllocation, APollAllocatesNothingHoweverManyKeysAreHeld) {
    engine::Input::Reset();
    engine::Application app;
    auto& dispatcher = app.world().CreateGameObject("Input")->AddComponent<InputDispatcher>();
    engine::InputState& state = engine::Input::state();
    state.Apply(DeviceEvent::ControllerPlugged(0, "Pad"));

    const auto measure = [&] {
        const long before = allocations.load();
        dispatcher.Poll();
        return allocations.load() - before;
    };
    state.BeginFrame();
    EXPECT_EQ(measure(), 0) << "a quiet frame";

    // Every keyboard key, both mouse buttons and every button of the pad go down at once,
    // then stay held: the most events a frame can have.
    state.BeginFrame();
    int keys = 0;
    for (const KeyCode code : engine::AllKeyCodes()) {
        const int c = static_cast<int>(code);
        if (c == 0 || c >= 330) continue;
        state.Apply(DeviceEvent::KeyChange(code, true));
        ++keys;
    }
    for (int b = 0; b < engine::kControllerButtons; ++b)
        state.Apply(DeviceEvent::ControllerButtonChange(0, b, true));
    EXPECT_EQ(measure(), 0) << "the frame they go down";
    const std::size_t downEvents = dispatcher.Events()->Count();
    EXPECT_GT(downEvents, static_cast<std::size_t>(2 * keys));
    for (int frame = 0; frame < 3; ++frame) {
        state.BeginFrame();
        EXPECT_EQ(measure(), 0) << "held, frame " << frame;
    }
    state.Apply(DeviceEvent::LetGo());
    EXPECT_EQ(measure(), 0) << "the frame they go up";
}

}  // namespace
