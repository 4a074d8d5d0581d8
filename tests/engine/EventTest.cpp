/*
 * Checks the rules of Event by having handlers write into a list and comparing that list after
 * each raise. Subscribe returns a handle that ends the subscription when it's destroyed, whereas
 * += returns a plain id and leaves removal to the caller. The harder cases change the subscribers
 * from inside a running handler.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/Event.h"

namespace wl {
namespace {

TEST(EventTest, SubscribersRunInSubscriptionOrderWithArguments) {
    Event<int, const std::string&> e;
    std::vector<std::string> calls;
    auto s1 =
        e.Subscribe([&](int n, const std::string& w) { calls.push_back("1:" + std::to_string(n) + w); });
    // No handle owns this handler, so it stays until Remove is called with the id.
    HandlerId id = e += [&](int n, const std::string&) { calls.push_back("2:" + std::to_string(n)); };
    auto s3 = e.Subscribe([&](int, const std::string&) { calls.push_back("3"); });
    e.Raise(7, "x");
    EXPECT_EQ(calls, (std::vector<std::string>{"1:7x", "2:7", "3"}));
    calls.clear();
    e.Remove(id);
    s1.Reset();
    e(1, "y");
    EXPECT_EQ(calls, (std::vector<std::string>{"3"}));
    EXPECT_EQ(e.Count(), 1);
}

TEST(EventTest, SubscriptionEndsWithItsHandleAndMayOutliveTheEvent) {
    Subscription kept;
    int calls = 0;
    {
        Event<> e;
        {
            Subscription s = e.Subscribe([&] { ++calls; });
            e.Raise();
        }
        e.Raise();
        EXPECT_EQ(calls, 1);
        kept = e.Subscribe([&] { ++calls; });
        Subscription moved = std::move(kept);
        EXPECT_FALSE(kept.active());
        e.Raise();
        EXPECT_EQ(calls, 2);
        // The subscription goes back to the outer variable just before the event is destroyed,
        // which leaves a handle that outlives its event.
        kept = std::move(moved);
    }
    kept.Reset();  // the event is gone: nothing happens
    EXPECT_FALSE(kept.active());
}

TEST(EventTest, ChangesDuringARaise) {
    Event<> e;
    std::vector<std::string> calls;
    Subscription second, late;
    auto first = e.Subscribe([&] {
        calls.push_back("first");
        second.Reset();  // removed during the raise: not called afterwards
        if (!late.active()) late = e.Subscribe([&] { calls.push_back("late"); });  // next raise only
    });
    second = e.Subscribe([&] { calls.push_back("second"); });
    // The id is known only after += has returned, but the handler needs it to remove itself. Both
    // share this holder, which is filled in by the assignment before the first raise.
    auto self = std::make_shared<HandlerId>(0);
    *self = e += [&, self] {
        calls.push_back("once");
        e.Remove(*self);  // a handler removing itself
    };
    e.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "once"}));
    calls.clear();
    e.Raise();
    // In the second raise "second" and "once" are gone, and "late", added during the first, now
    // gets its turn.
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "late"}));
}

TEST(EventTest, NestedRaiseAndClearingDuringARaise) {
    Event<int> e;
    std::vector<int> calls;
    auto a = e.Subscribe([&](int depth) {
        calls.push_back(depth);
        if (depth == 0) e.Raise(1);
    });
    auto b = e.Subscribe([&](int depth) {
        calls.push_back(10 + depth);
        // This runs in the inner raise while the outer one is still on its way through the list.
        // Without the clearing, the outer raise would go on to call this handler with 0 and add a
        // 10.
        if (depth == 1) e.Clear();
    });
    e.Raise(0);
    // Inner raise: a(1), b(1) clears; the outer raise then calls nobody else.
    EXPECT_EQ(calls, (std::vector<int>{0, 1, 11}));
    EXPECT_TRUE(e.Empty());
    e.Raise(0);
    // The count of 3 is unchanged, so the raise after the clearing reached no handler.
    EXPECT_EQ(calls.size(), 3u);
}

TEST(EventTest, RaisingWithoutSubscribersDoesNothing) {
    Event<float> e;
    e.Raise(1.0f);
    EXPECT_TRUE(e.Empty());
}

}  // namespace
}  // namespace wl
