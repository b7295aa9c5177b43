/*
 * Turns SIGINT and SIGTERM into a number the run can poll; the handler stores the signal and ends
 * nothing itself.
 */
#include "app/Interrupt.h"

#include <atomic>
#include <csignal>

namespace skivra_app {
namespace {

// A handler may only touch a lock-free atomic.
std::atomic<int> caught{0};
static_assert(std::atomic<int>::is_always_lock_free);

void OnSignal(int signal) {
    caught.store(signal);
}

}  // namespace

void CatchInterrupts() {
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    sigset_t both;
    sigemptyset(&both);
    for (int signal : {SIGINT, SIGTERM}) {
        sigaction(signal, &action, nullptr);
        sigaddset(&both, signal);
    }
    // A blocked signal stays pending and doesn't reach its handler. Unblocking comes last, when
    // both handlers are in place.
    sigprocmask(SIG_UNBLOCK, &both, nullptr);
}

int InterruptSignal() {
    return caught.load();
}

const char* InterruptName(int signal) {
    return signal == SIGINT ? "SIGINT" : signal == SIGTERM ? "SIGTERM" : "signal";
}

}  // namespace skivra_app
