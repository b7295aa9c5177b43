/*
 * Checks what callers may rely on when they register listeners on a signal and dispatch it.
 * Listeners are lambdas or object-and-method pairs, and they leave by pair, by id, by Clear or
 * through a Connection. Many tests write calls to a journal and compare all of it, so a wrong
 * order, a missing call and an extra call fail alike. The middle tests dispatch, add or remove
 * from inside a running dispatch; the later ones let a listener's owner, the signal or its holder
 * die first.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Signal.h"

using engine::Connection;
using engine::Signal;

namespace {

// Records every call it gets, in order, into a shared journal.
struct Recorder {
    std::string name;
    // Not owned: the vector has to outlive the recorders that write to it, and several of them may
    // share it.
    std::vector<std::string>* journal;

    void OnValue(int v) { journal->push_back(name + ":" + std::to_string(v)); }
    // The "/other" mark lets a journal entry tell which of the two methods ran on the same object.
    void OnOther(int v) { journal->push_back(name + "/other:" + std::to_string(v)); }
};

}  // namespace

TEST(Signal, CallsListenersInOrderWithTheArguments) {
    Signal<int, std::string> s;
    std::vector<std::string> got;
    s.Add([&](int v, std::string t) { got.push_back("a" + std::to_string(v) + t); });
    s.Add([&](int v, std::string t) { got.push_back("b" + std::to_string(v) + t); });
    s.Dispatch(3, "x");
    EXPECT_EQ(got, (std::vector<std::string>{"a3x", "b3x"}));
}

TEST(Signal, AddOnceIsCalledByTheFirstDispatchOnly) {
    Signal<int> s;
    std::vector<std::string> journal;
    Recorder r{"r", &journal};
    s.AddOnce(&r, &Recorder::OnValue);
    int lambdaCalls = 0;
    s.AddOnce([&](int) { ++lambdaCalls; });
    // Listeners added for one call count like the others until a dispatch reaches them.
    EXPECT_EQ(s.Count(), 2u);
    s.Dispatch(1);
    s.Dispatch(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"r:1"}));
    EXPECT_EQ(lambdaCalls, 1);
    EXPECT_TRUE(s.empty());
}

TEST(Signal, AnEqualPairBuiltAnewRemovesTheListener) {
    Signal<int> s;
    std::vector<std::string> journal;
    Recorder a{"a", &journal};
    Recorder b{"b", &journal};
    s.Add(&a, &Recorder::OnValue);
    s.Add(&a, &Recorder::OnOther);
    s.Add(&b, &Recorder::OnValue);

    // Same method on another object, another method on the same object: neither matches.
    Recorder c{"c", &journal};
    s.Remove(&c, &Recorder::OnValue);
    EXPECT_EQ(s.Count(), 3u);

    // The pair is matched by object and method together, so one of the three goes and the other
    // two keep their order.
    s.Remove(&a, &Recorder::OnValue);
    s.Dispatch(7);
    EXPECT_EQ(journal, (std::vector<std::string>{"a/other:7", "b:7"}));

    // Removing it again, or something never added, does nothing.
    s.Remove(&a, &Recorder::OnValue);
    EXPECT_EQ(s.Count(), 2u);
}

TEST(Signal, RemovingAPairAddedTwiceTakesOneRegistration) {
    Signal<int> s;
    std::vector<std::string> journal;
    Recorder a{"a", &journal};
    s.Add(&a, &Recorder::OnValue);
    s.Add(&a, &Recorder::OnValue);
    // Two registrations mean two calls per dispatch; after one removal, Dispatch(1) writes "a:1"
    // once.
    s.Remove(&a, &Recorder::OnValue);
    s.Dispatch(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"a:1"}));
}

TEST(Signal, ListenersCanBeRemovedByIdAndCleared) {
    Signal<> s;
    int a = 0, b = 0;
    const auto idA = s.Add([&] { ++a; });
    s.Add([&] { ++b; });
    s.Remove(idA);
    // The id is already spent, so this must do nothing, and above all must not hit the listener
    // that remains.
    s.Remove(idA);
    // Id 0 must match no listener: b still counts one call below.
    s.Remove(0);
    s.Dispatch();
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);
    s.Clear();
    s.Dispatch();
    EXPECT_EQ(b, 1);
    EXPECT_TRUE(s.empty());
}

TEST(Signal, ReentrantDispatchNestsSynchronously) {
    // A kill ends the level from inside the kill dispatch: the inner dispatch completes,
    // then the outer one carries on with its remaining listeners.
    Signal<int> kill;
    Signal<> levelEnded;
    std::vector<std::string> log;
    kill.Add([&](int n) {
        log.push_back("counter " + std::to_string(n));
        // Only 3 ends the level. The nested kill dispatch carries 99, so it doesn't come back here
        // and the recursion stops.
        if (n == 3) levelEnded.Dispatch();
    });
    kill.Add([&](int n) { log.push_back("stats " + std::to_string(n)); });
    levelEnded.Add([&] {
        log.push_back("ended");
        kill.Dispatch(99);  // the same signal again, from inside its own dispatch
    });
    kill.Dispatch(3);
    // The second listener sees 99 before 3, because the nested dispatch runs through all listeners
    // before the outer one reaches its own second listener.
    EXPECT_EQ(
        log, (std::vector<std::string>{"counter 3", "ended", "counter 99", "stats 99", "stats 3"}));
}

TEST(Signal, OnceListenerIsNotCalledAgainByANestedDispatch) {
    Signal<> s;
    int calls = 0;
    s.AddOnce([&] {
        ++calls;
        // The listener must already be retired when its call begins; otherwise this dispatch would
        // call it again without end.
        s.Dispatch();
    });
    s.Dispatch();
    EXPECT_EQ(calls, 1);
}

TEST(Signal, ListenersAddedDuringDispatchWaitForTheNextDispatch) {
    Signal<> s;
    std::vector<std::string> log;
    s.Add([&] {
        log.push_back("first");
        // Enough additions that a vector would move its elements under the running call.
        for (int i = 0; i < 64; ++i) s.Add([&] { log.push_back("late"); });
    });
    s.Dispatch();
    EXPECT_EQ(log, (std::vector<std::string>{"first"}));
    log.clear();
    s.Dispatch();
    // One "first" and the 64 listeners added last time. This dispatch adds 64 more, which wait in
    // turn, so the size is 65 and not 129.
    EXPECT_EQ(log.size(), 1u + 64u);
}

TEST(Signal, RemovalDuringDispatchHoldsForTheRestOfItAndForLaterDispatches) {
    Signal<int> s;
    std::vector<std::string> journal;
    auto victim = std::make_unique<Recorder>(Recorder{"victim", &journal});
    Recorder self{"self", &journal};
    // The first listener removes itself and destroys a later listener's object, as a level
    // rule disposed from inside the kill dispatch would be.
    s.Add([&](int v) {
        journal.push_back("killer:" + std::to_string(v));
        s.Remove(&self, &Recorder::OnValue);
        // This has to come before the reset: afterwards get() returns null, the pair no longer
        // matches, and the signal would keep a listener on a destroyed object.
        s.Remove(victim.get(), &Recorder::OnValue);
        victim.reset();
    });
    s.Add(&self, &Recorder::OnValue);
    s.Add(victim.get(), &Recorder::OnValue);
    int tail = 0;
    s.Add([&](int) { ++tail; });

    s.Dispatch(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"killer:1"}));
    EXPECT_EQ(tail, 1);
    // Four listeners were added and two removed, which leaves the first lambda and the tail.
    EXPECT_EQ(s.Count(), 2u);

    journal.clear();
    // The first listener now removes its own pair again and one with a null object; neither may
    // match anything.
    s.Dispatch(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"killer:2"}));
    EXPECT_EQ(tail, 2);
}

TEST(Signal, ClearDuringDispatchStopsTheRemainingListeners) {
    Signal<> s;
    int later = 0;
    // Clear also takes the listener that is running, so the second dispatch finds nobody to call.
    s.Add([&] { s.Clear(); });
    s.Add([&] { ++later; });
    s.Dispatch();
    s.Dispatch();
    EXPECT_EQ(later, 0);
}

TEST(Signal, ConnectionRemovesItsListenerWhenItsOwnerDies) {
    Signal<int> s;
    std::vector<std::string> journal;
    struct Owner {
        Recorder r;
        // Declared after the recorder and so destroyed before it: the listener is gone before the
        // object it points to.
        Connection c;
    };
    {
        Owner owner{Recorder{"owner", &journal}, {}};
        owner.c = s.Connect(&owner.r, &Recorder::OnValue);
        EXPECT_TRUE(owner.c.connected());
        s.Dispatch(1);
    }
    s.Dispatch(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"owner:1"}));
    EXPECT_TRUE(s.empty());
}

TEST(Signal, ConnectionDisconnectAndMoveKeepOneSubscription) {
    Signal<> s;
    int calls = 0;
    Connection a = s.Connect([&] { ++calls; });
    Connection b = std::move(a);
    EXPECT_FALSE(a.connected());
    a.Disconnect();  // the moved-from connection owns nothing
    // Still one call, so disconnecting the moved-from connection left the subscription now held by
    // b alone.
    s.Dispatch();
    EXPECT_EQ(calls, 1);
    b.Disconnect();
    EXPECT_FALSE(b.connected());
    s.Dispatch();
    EXPECT_EQ(calls, 1);
}

TEST(Signal, ConnectionMayOutliveItsSignal) {
    Connection c;
    {
        Signal<> s;
        // The connection is declared outside the block, so the signal dies first and the
        // connection has to notice.
        c = s.Connect([] {});
        EXPECT_TRUE(c.connected());
    }
    EXPECT_FALSE(c.connected());
    c.Disconnect();
}

TEST(Signal, ListenerMayDestroyTheObjectOwningTheSignal) {
    struct Holder {
        Signal<> OnDoneSignal;
    };
    auto holder = std::make_unique<Holder>();
    int after = 0;
    // Destroys the signal while its Dispatch is still on the stack, so Dispatch can't depend on
    // the signal itself once a listener has returned.
    holder->OnDoneSignal.Add([&] { holder.reset(); });
    holder->OnDoneSignal.Add([&] { ++after; });
    holder->OnDoneSignal.Dispatch();
    EXPECT_EQ(holder, nullptr);
    // Unlike Clear, destroying the signal doesn't cut the running dispatch short: the second
    // listener is still called.
    EXPECT_EQ(after, 1);
}

TEST(Signal, ACopyStartsWithoutListenersAndAMoveTakesThemAlong) {
    Signal<> original;
    int calls = 0;
    Connection c = original.Connect([&] { ++calls; });
    Signal<> copy = original;
    EXPECT_TRUE(copy.empty());
    copy.Dispatch();
    EXPECT_EQ(calls, 0);

    Signal<> moved = std::move(original);
    moved.Dispatch();
    EXPECT_EQ(calls, 1);
    // The connection was made through the original, yet it has to follow its listener into the
    // signal that now holds it.
    c.Disconnect();
    EXPECT_TRUE(moved.empty());
}
