/*
 * Checks the order in which an event calls its subscribers, removal by owner, and changes made
 * while it is being raised. The callbacks append to a vector of strings, so one comparison covers
 * both order and number of calls.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Event.h"

namespace {

TEST(EventTest, RaisesSubscribersInOrderAndUnsubscribesByOwner) {
    engine::Event<int> event;
    std::vector<std::string> calls;
    // Only the addresses of these serve, as owner keys; their values are never read.
    int a = 0;
    int b = 0;
    event.Subscribe(&a, [&](int v) { calls.push_back("a" + std::to_string(v)); });
    event.Subscribe(&b, [&](int v) { calls.push_back("b" + std::to_string(v)); });
    event.Subscribe(&a, [&](int v) { calls.push_back("a'" + std::to_string(v)); });
    event.Invoke(1);
    // One call drops both of a's callbacks, so the second raise reaches b alone.
    event.Unsubscribe(&a);
    event.Invoke(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1", "a'1", "b2"}));
    EXPECT_EQ(event.subscriberCount(), 1u);
}

TEST(EventTest, ChangesDuringARaise) {
    engine::Event<> event;
    std::vector<std::string> calls;
    int first = 0;
    int second = 0;
    int late = 0;
    event.Subscribe(&first, [&] {
        calls.push_back("first");
        event.Unsubscribe(&second);
        event.Subscribe(&late, [&] { calls.push_back("late"); });
    });
    event.Subscribe(&second, [&] { calls.push_back("second"); });
    event.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"first"})) << "removed is not called, added waits";
    calls.clear();
    // Without this, the next raise would run first again and subscribe another late.
    event.Unsubscribe(&first);
    event.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"late"}));
    EXPECT_TRUE(event.HasSubscribers());
    event.Unsubscribe(&late);
    EXPECT_FALSE(event.HasSubscribers());
}

}  // namespace
