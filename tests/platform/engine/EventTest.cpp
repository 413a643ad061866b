/*
 * Checks Event: listeners run in the order added, over a list fixed when Invoke begins, and leave
 * by token or through a Subscription.
 */
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/core/Event.h"

using eng::Event;
using eng::EventToken;

TEST(EventTest, ListenersRunInOrderOverASnapshot) {
    Event<int> ev;
    std::vector<int> seen;
    EventToken second = 0;
    // Captures second by reference, so it sees the real token, which is assigned only after this
    // Add.
    ev.Add([&](int v) {
        seen.push_back(v * 10 + 1);
        ev.Remove(second);  // removed during invocation: still runs this time (snapshot)
        ev.Add([&](int w) { seen.push_back(w * 10 + 3); });  // added during: runs next time
    });
    second = ev.Add([&](int v) { seen.push_back(v * 10 + 2); });
    ev.Invoke(1);
    EXPECT_EQ(seen, (std::vector<int>{11, 12}));
    seen.clear();
    ev.Invoke(2);
    // This call adds another third listener, which would first run on a later Invoke.
    EXPECT_EQ(seen, (std::vector<int>{21, 23}));
}

TEST(EventTest, TokensRemoveExactlyTheirListener) {
    Event<> ev;
    int a = 0;
    // The same callable is added twice, so only the token can tell the two apart.
    auto same = [&] { ++a; };
    EventToken t1 = ev.Add(same);
    ev.Add(same);
    ev.Remove(t1);
    ev.Remove(t1);  // twice is harmless
    ev.Invoke();
    EXPECT_EQ(a, 1);
    EXPECT_EQ(ev.Count(), 1u);
}

TEST(EventTest, SubscriptionUnsubscribesAndOutlivesItsEvent) {
    int calls = 0;
    eng::Subscription sub;
    {
        Event<> ev;
        sub = ev.Subscribe([&] { ++calls; });
        ev.Invoke();
        sub.Reset();
        ev.Invoke();
        // Never invoked, so calls stays at 1.
        sub = ev.Subscribe([&] { ++calls; });
    }
    sub.Reset();  // the event is gone: nothing happens
    EXPECT_EQ(calls, 1);
}
