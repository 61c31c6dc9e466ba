/*
 * Calls the static bridge functions and looks at what reaches the other side, either in the
 * records of the services or in methods registered with the host registry. GoogleTest builds a new
 * fixture for each case, so records and registrations do not carry over. The observer also lists
 * the calls of the services in one common sequence, which their separate records cannot show.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/host/HostRegistry.h"
#include "shell/NativeInterface.h"
#include "support/RecordingServices.h"

using namespace platform;

class BridgeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        services.observe(
            [this](const ServiceCall& call) { order.push_back(call.service + "." + call.method); });
    }
    testing_support::RecordingServices services;
    // Refers into services, so it must stay declared after it: members are built in declaration
    // order.
    HostRegistry& host = services.host;
    std::vector<std::string> order;
};

TEST_F(BridgeTest, ServicesStartInTheirFixedOrder) {
    NativeInterface::ServicesInit();
    ASSERT_EQ(order.size(), 7u);
    EXPECT_NE(order[0].find("init"), std::string::npos);
    std::vector<std::string> names;
    // The service name is the part before the first dot; comparing it with the service's own
    // record saves spelling the names out here.
    for (const std::string& call : order) names.push_back(call.substr(0, call.find('.')));
    EXPECT_EQ(names[0], services.review.calls().at(0).service);
    EXPECT_EQ(names[1], services.unity.calls().at(0).service);
    EXPECT_EQ(names[2], services.leaderboards.calls().at(0).service);
    EXPECT_EQ(names[3], services.admob.calls().at(0).service);
    EXPECT_EQ(names[4], names[1]) << "Unity Ads is initialised twice";
    // The first five places belong to other services, so these last two are both analytics calls,
    // the second being startSession.
    EXPECT_EQ(names[5], names[6]);
    EXPECT_EQ(services.analytics.calls().at(1).method, "startSession");
}

TEST_F(BridgeTest, ScreenNamesCarryTheProductTitleAndDispatchAtOnce) {
    for (int i = 0; i < 10; ++i) NativeInterface::GASetScreen("GameOver");
    // One call to GASetScreen makes two service calls, logScreen and dispatch, so 10 * 2 = 20.
    ASSERT_EQ(services.analytics.calls().size(), 20u);
    EXPECT_EQ(services.analytics.calls()[0].method, "logScreen");
    EXPECT_EQ(services.analytics.calls()[0].arguments,
              std::vector<std::string>{"Kelvara ANDROID : GameOver"});
    int dispatches = 0;
    for (const ServiceCall& call : services.analytics.calls())
        dispatches += call.method == "dispatch";
    EXPECT_EQ(dispatches, 10);
}

TEST_F(BridgeTest, HostMethodsGetTheirArgumentsByJniConvention) {
    std::vector<std::string> calls;
    struct Registered {
        const char* name;
        const char* signature;
    } methods[] = {{"OpenShareActivityWithScore", "(J)V"},
                   {"showMoreButton", "(I)V"},
                   {"hideMoreButton", "()V"},
                   {"unzipResources", "(Ljava/lang/String;)V"}};
    for (const Registered& m : methods) {
        // The handler copies this name because it runs after the loop variable is gone; calls
        // outlives the loop and is captured by reference.
        std::string name = m.name;
        host.registerStaticMethod(m.name, m.signature,
                                  [&calls, name](const std::vector<HostValue>& args) {
                                      std::string line = name;
                                      for (const HostValue& arg : args)
                                          line.append(" ").append(describeHostValue(arg));
                                      calls.push_back(line);
                                      return HostValue{};
                                  });
    }
    NativeInterface::OpenShareActivityWithScore(12.9f);
    NativeInterface::OpenShareActivityWithScore(0.0f);
    NativeInterface::showMoreButton(1);
    NativeInterface::hideMoreButton();
    NativeInterface::unzipResources("abc123");
    // The string argument is described by a placeholder, not by the text that was passed.
    EXPECT_EQ(calls, (std::vector<std::string>{"OpenShareActivityWithScore 12",
                                               "OpenShareActivityWithScore 0", "showMoreButton 1",
                                               "hideMoreButton", "unzipResources <secret>"}));
}

TEST_F(BridgeTest, MissingHostMethodsGiveDefaults) {
    EXPECT_EQ(NativeInterface::getCashPath(), "");
    EXPECT_FALSE(NativeInterface::isInternetConnected());
    NativeInterface::SaveImageToGallery();
    host.registerStaticMethod(
        "getCashPath", "()Ljava/lang/String;",
        [](const std::vector<HostValue>&) { return HostValue{std::string("/c")}; });
    // The same call now gets an answer, so the earlier miss was not remembered.
    EXPECT_EQ(NativeInterface::getCashPath(), "/c");
}

TEST_F(BridgeTest, LeaderboardCallsPassThrough) {
    NativeInterface::SubmitHighScore(57, "ldb1");
    NativeInterface::OpenAllLeaderboard();
    ASSERT_EQ(services.leaderboards.calls().size(), 2u);
    EXPECT_EQ(services.leaderboards.calls()[0].arguments, (std::vector<std::string>{"57", "ldb1"}));
    EXPECT_EQ(services.leaderboards.calls()[1].method, "showAll");
}
