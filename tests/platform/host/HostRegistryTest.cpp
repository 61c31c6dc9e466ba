/*
 * Checks how a call from the game, given as a method name, a Java type signature and a list of
 * values, finds its handler and what comes back. A handler runs only if name and signature both
 * match and the arguments fit the signature; otherwise the caller gets an empty HostValue. The
 * fixture's observer copies each call into a list, so the tests can also see calls that reached no
 * handler. The last tests cover the signature parser on its own and the installing of a registry
 * as the platform's host.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/host/HostActivity.h"
#include "platform/host/HostRegistry.h"
#include "platform/host/HostSignature.h"
#include "platform/port/Platform.h"
#include "platform/port/PlatformServices.h"

using namespace platform;

namespace {

// A copy that owns its data, so it can be examined after the call has ended. The arguments are
// kept as described text, which is the form in which a secret is masked.
struct ObservedCall {
    std::string name;
    std::string signature;
    std::vector<std::string> args;
    bool found;
};

class HostRegistryTest : public ::testing::Test {
  protected:
    // Set before any test body runs, so observed holds the calls of a test from its first one, in
    // order.
    void SetUp() override {
        registry.setObserver([this](const HostCall& call) {
            std::vector<std::string> args;
            for (const auto& arg : call.args) args.push_back(describeHostValue(arg));
            observed.push_back({call.name, call.signature, args, call.found});
        });
    }

    HostRegistry registry;
    std::vector<ObservedCall> observed;
    // Raised by the handlers of a test, to tell a handler that ran from a call that merely
    // returned something.
    int calls = 0;
};

}  // namespace

TEST_F(HostRegistryTest, MissingMethodsAndOtherSignaturesYieldNothing) {
    registry.registerStaticMethod("showMoreButton", "(I)V", [this](const auto&) {
        ++calls;
        return HostValue{};
    });
    registry.registerStaticMethod("getCashPath", "()Ljava/lang/String;", [this](const auto&) {
        ++calls;
        return HostValue{std::string("/cache")};
    });

    EXPECT_EQ(registry.callStaticMethod("getCashPath", "()Ljava/lang/String;", {}),
              HostValue{std::string("/cache")});
    // Same name, another signature: a different Java method, which is missing.
    EXPECT_EQ(registry.callStaticMethod("getCashPath", "()Z", {}), HostValue{});
    // The argument fits the signature of this call, but the registered method takes an int, so the
    // lookup fails before any handler runs.
    EXPECT_EQ(registry.callStaticMethod("showMoreButton", "(J)V", {HostValue{int64_t{1}}}),
              HostValue{});
    EXPECT_EQ(registry.callStaticMethod("isInternetConnection", "()Z", {}), HostValue{});
    // Four calls were made and only the first matched a registration, hence one.
    EXPECT_EQ(calls, 1);

    EXPECT_TRUE(registry.hasStaticMethod("showMoreButton", "(I)V"));
    EXPECT_FALSE(registry.hasStaticMethod("showMoreButton", "(J)V"));
    EXPECT_FALSE(registry.hasStaticMethod("hideMoreButton", "()V"));
}

TEST_F(HostRegistryTest, ArgumentsThatDoNotFitTheSignatureAreNotPassedOn) {
    // Starts empty and is filled only by the handler, so it stays empty as long as no call gets
    // through.
    std::vector<HostValue> received;
    registry.registerStaticMethod("OpenShareActivityWithScore", "(J)V",
                                  [&](const std::vector<HostValue>& args) {
                                      received = args;
                                      return HostValue{};
                                  });
    // A long parameter takes a 64-bit integer, not an int or a float.
    registry.callStaticMethod("OpenShareActivityWithScore", "(J)V", {HostValue{int32_t{12}}});
    registry.callStaticMethod("OpenShareActivityWithScore", "(J)V", {HostValue{12.0f}});
    // Too few arguments are turned away just like arguments of the wrong type.
    registry.callStaticMethod("OpenShareActivityWithScore", "(J)V", {});
    EXPECT_TRUE(received.empty());

    registry.callStaticMethod("OpenShareActivityWithScore", "(J)V", {HostValue{int64_t{12}}});
    EXPECT_EQ(received, std::vector<HostValue>{HostValue{int64_t{12}}});

    ASSERT_EQ(observed.size(), 4u);
    // The method is registered, but a call whose arguments do not fit is still reported as not
    // found. Index 3 is the one call with a 64-bit value.
    EXPECT_FALSE(observed[0].found);
    EXPECT_TRUE(observed[3].found);
}

TEST_F(HostRegistryTest, AResultOfTheWrongTypeIsDropped) {
    // The Z in the signature promises a boolean, but the handler returns a string. The caller gets
    // an empty value and never sees the mismatched one.
    registry.registerStaticMethod("isInternetConnection", "()Z",
                                  [](const auto&) { return HostValue{std::string("yes")}; });
    EXPECT_EQ(registry.callStaticMethod("isInternetConnection", "()Z", {}), HostValue{});
}

TEST_F(HostRegistryTest, TheObserverSeesEveryCallButNoSecret) {
    registry.registerStaticMethod("unzipResources", "(Ljava/lang/String;)V",
                                  [](const auto&) { return HostValue{}; });
    registry.callStaticMethod("unzipResources", "(Ljava/lang/String;)V",
                              {HostValue{HostSecret{"hunter2hunter2"}}});
    // Nothing is registered for this call or the next, yet the observer is told of both, with
    // found set to false.
    registry.callStaticMethod("showMoreButton", "(I)V", {HostValue{1}});
    registry.callStaticMethod("OpenURL", "(Ljava/lang/String;)V", {HostValue{"https://a.b"}});

    ASSERT_EQ(observed.size(), 3u);
    EXPECT_EQ(observed[0].name, "unzipResources");
    EXPECT_EQ(observed[0].signature, "(Ljava/lang/String;)V");
    // The secret is replaced as a whole, so not even its length shows, while the ordinary string
    // in the third call is described as it is.
    EXPECT_EQ(observed[0].args, std::vector<std::string>{"<secret>"});
    EXPECT_TRUE(observed[0].found);
    EXPECT_EQ(observed[1].args, std::vector<std::string>{"1"});
    EXPECT_FALSE(observed[1].found);
    EXPECT_EQ(observed[2].args, std::vector<std::string>{"https://a.b"});
}

TEST_F(HostRegistryTest, SignaturesWeCannotCarryAreRefused) {
    // Registration itself reports the failure, and nothing is left behind under that name.
    EXPECT_FALSE(
        registry.registerStaticMethod("m", "(D)V", [](const auto&) { return HostValue{}; }));
    EXPECT_FALSE(registry.hasStaticMethod("m", "(D)V"));
}

TEST(HostSignatureTest, ParsesTheTypesAHostValueCarries) {
    struct Case {
        const char* text;
        // An empty list means a valid signature without parameters, while nullopt means the text
        // must not parse at all. In the nullopt cases the result column is only a filler and is
        // never compared.
        std::optional<std::vector<HostType>> parameters;
        HostType result;
    } cases[] = {
        {"()V", std::vector<HostType>{}, HostType::Void},
        {"()Ljava/lang/String;", std::vector<HostType>{}, HostType::String},
        {"(Ljava/lang/String;)V", std::vector<HostType>{HostType::String}, HostType::Void},
        {"(IJZF)Z",
         std::vector<HostType>{HostType::Int, HostType::Long, HostType::Boolean, HostType::Float},
         HostType::Boolean},
        {"", std::nullopt, HostType::Void},
        {"()", std::nullopt, HostType::Void},
        {"(I", std::nullopt, HostType::Void},
        {"(V)V", std::nullopt, HostType::Void},
        {"()VV", std::nullopt, HostType::Void},
        {"(Ljava/lang/Object;)V", std::nullopt, HostType::Void},
        {"([I)V", std::nullopt, HostType::Void},
        {"I)V", std::nullopt, HostType::Void},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto parsed = parseHostSignature(c.text);
        // This has to stop the test on a mismatch, since the comparisons below dereference both
        // optionals.
        ASSERT_EQ(parsed.has_value(), c.parameters.has_value());
        if (!parsed) continue;
        EXPECT_EQ(parsed->parameters, *c.parameters);
        EXPECT_EQ(parsed->result, c.result);
    }
}

TEST(HostActivityTest, TheDefaultHostHasNoMethodsAndAnInstalledOneTakesOver) {
    // Relies on no host being installed at this point; the default one answers with an empty value
    // and does not fail.
    EXPECT_EQ(Platform::host().callStaticMethod("getCashPath", "()Ljava/lang/String;", {}),
              HostValue{});

    HostRegistry host;
    host.registerStaticMethod("getCashPath", "()Ljava/lang/String;",
                              [](const auto&) { return HostValue{std::string("/c")}; });
    // Platform is given the address of a local registry, so uninstall must come before the
    // registry goes out of scope. The other services are left unset here.
    Platform::install({.host = &host});
    EXPECT_EQ(Platform::host().callStaticMethod("getCashPath", "()Ljava/lang/String;", {}),
              HostValue{std::string("/c")});
    Platform::uninstall();
    EXPECT_FALSE(Platform::host().hasStaticMethod("getCashPath", "()Ljava/lang/String;"));
}
