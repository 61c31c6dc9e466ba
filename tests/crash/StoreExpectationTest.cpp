// The judge of the crash test: what it must accept after a kill, and what it
// must call a fault.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "StoreExpectation.h"
#include "platform/storage/UserDefault.h"

namespace {

// The closing newline matters: addLog skips a line that lacks it, which is how the case of a begin
// cut short is made.
std::string begin(int n, const std::string& values) {
    return "{\"begin\":" + std::to_string(n) + ",\"values\":{" + values + "}}\n";
}
std::string end(int n, const std::string& result = "committed") {
    return "{\"end\":" + std::to_string(n) + ",\"result\":\"" + result + "\"}\n";
}
// The one key these tests use, in the form a flush log gives a value: its type beside it.
std::string coins(int n) {
    return "\"TotaleCoin\":{\"type\":\"int\",\"value\":" + std::to_string(n) + "}";
}

// An empty storedCoins leaves the key out of the store, which is not the same as storing 0.
struct Case {
    const char* name;
    std::vector<std::string> logs;  // one per session
    std::optional<int> storedCoins;
    bool holds;
};

}  // namespace

// With two sessions the first can end inside a flush: 100 is committed and 101 possible, then the
// second commits 90. That replaces both, so only 90 is accepted afterwards.
TEST(StoreExpectationTest, AcceptsWhatCommitsAllowAndNothingElse) {
    const Case cases[] = {
        {"the committed value", {begin(1, coins(100)) + end(1)}, 100, true},
        {"a value older than the committed one",
         {begin(1, coins(100)) + end(1) + begin(2, coins(101)) + end(2)},
         100,
         false},
        {"a committed value lost", {begin(1, coins(100)) + end(1)}, std::nullopt, false},
        {"a value no flush wrote", {begin(1, coins(100)) + end(1)}, 7, false},
        {"killed between begin and end: the old value",
         {begin(1, coins(100)) + end(1) + begin(2, coins(101))},
         100,
         true},
        {"killed between begin and end: the new value",
         {begin(1, coins(100)) + end(1) + begin(2, coins(101))},
         101,
         true},
        {"killed inside the first commit: nothing", {begin(1, coins(100))}, std::nullopt, true},
        {"a begin cut short commits nothing",
         {begin(1, coins(100)) + end(1) + "{\"begin\":2,\"val"},
         100,
         true},
        {"handed over, then killed",
         {begin(1, coins(100)) + end(1) + begin(2, coins(101)) + end(2, "handed-over")},
         101,
         true},
        {"handed over, then committed again",
         {begin(1, coins(101)) + end(1, "handed-over") + begin(2, coins(102)) + end(2)},
         101,
         false},
        {"a later session commits",
         {begin(1, coins(100)) + end(1) + begin(2, coins(101)), begin(1, coins(90)) + end(1)},
         90,
         true},
        {"a later session's commit lost",
         {begin(1, coins(100)) + end(1), begin(1, coins(90)) + end(1)},
         100,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StoreExpectation expected;
        // Oldest session first, into one expectation, so that a later commit overrides what
        // earlier sessions left open. The begin numbers start at 1 again in each log.
        for (const std::string& log : c.logs) expected.addLog(log);
        // No file is opened: the judge reads the store through its values, so setting them
        // directly stands for what a killed session left behind.
        platform::UserDefault store;
        if (c.storedCoins) store.setIntegerForKey("TotaleCoin", *c.storedCoins);
        EXPECT_EQ(expected.mismatches(store).empty(), c.holds);
    }
}

TEST(StoreExpectationTest, SummarisesHowALogStops) {
    StoreExpectation expected;
    // The second begin has no end, so 101 stays possible beside the committed 100 and the
    // expectation is not settled.
    StoreExpectation::LogSummary inside =
        expected.addLog(begin(1, coins(100)) + end(1) + begin(2, coins(101)));
    EXPECT_EQ(inside.begun, 2);
    EXPECT_EQ(inside.committed, 1);
    EXPECT_TRUE(inside.stopsInsideFlush);
    EXPECT_FALSE(expected.settled());

    // The commit of 100 at the end clears two leftovers of the same key: the 101 from the first
    // log and the 100 handed over in this one. That settles the expectation although the first log
    // stopped inside a flush.
    StoreExpectation::LogSummary whole = expected.addLog(
        begin(1, coins(100)) + end(1, "handed-over") + begin(2, coins(100)) + end(2));
    // A summary counts its own log only, while the expectation keeps the keys of both.
    EXPECT_EQ(whole.handedOver, 1);
    EXPECT_FALSE(whole.stopsInsideFlush);
    EXPECT_TRUE(expected.settled());
}
