/*
 * Checks the crossing between the game and its Java host in both directions. A test calls a
 * NativeInterface function, which goes through the installed host activity into Java, and then
 * reads what the Java class recorded or what came back. Covered are arguments, text in and out,
 * absent and throwing methods, and calls from a thread the VM has not seen. Taking the recorded
 * calls empties the list, so each check sees what happened since the one before.
 */
#ifdef KELVARA_JNI_TESTS

#include <functional>
#include <thread>

#include "JniGameTest.h"
#include "platform/port/Platform.h"
#include "shell/NativeInterface.h"

using namespace platform;

using JniHostTest = JniGameTest;
using Calls = std::vector<std::string>;

namespace {

std::vector<unsigned char> bytesOf(std::string_view text) {
    return {text.begin(), text.end()};
}

}  // namespace

TEST_F(JniHostTest, LoadingTheLibraryMakesTheHostClassTheHostActivity) {
    HostActivity& host = Platform::host();
    EXPECT_NE(dynamic_cast<JniHost*>(&host), nullptr);
    EXPECT_TRUE(host.hasStaticMethod("getCashPath", "()Ljava/lang/String;"));
    EXPECT_FALSE(host.hasStaticMethod("getCashPath", "()I")) << "looked up by signature too";
    // A failed method lookup raises NoSuchMethodError in the VM; the lookup with the wrong
    // signature must not leave it pending.
    EXPECT_FALSE(java().env()->ExceptionCheck());
}

TEST_F(JniHostTest, HostMethodsReceiveWhatTheGamePasses) {
    // A score loses its fraction toward zero, so 12.9 arrives as 12 and -3.7 as -3. The value
    // 3.0e9 arrives whole although it is beyond 2147483647, the largest 32-bit int.
    struct Case {
        const char* what;
        std::function<void()> call;
        std::string received;
    } cases[] = {
        {"share 12.9", [] { NativeInterface::OpenShareActivityWithScore(12.9f); },
         "OpenShareActivityWithScore 12"},
        {"share 0", [] { NativeInterface::OpenShareActivityWithScore(0); },
         "OpenShareActivityWithScore 0"},
        {"share -3.7", [] { NativeInterface::OpenShareActivityWithScore(-3.7f); },
         "OpenShareActivityWithScore -3"},
        {"share beyond an int", [] { NativeInterface::OpenShareActivityWithScore(3.0e9f); },
         "OpenShareActivityWithScore 3000000000"},
        {"more button", [] { NativeInterface::showMoreButton(1); }, "showMoreButton 1"},
        {"hide more button", [] { NativeInterface::hideMoreButton(); }, "hideMoreButton"},
        {"save image", [] { NativeInterface::SaveImageToGallery(); }, "saveImageToLibrary"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.call();
        EXPECT_EQ(hostCalls(), Calls{c.received});
    }
}

TEST_F(JniHostTest, ConnectivityIsTheHostsAnswer) {
    EXPECT_FALSE(NativeInterface::isInternetConnected());
    java().setBoolean(java().host(), "internetConnected", true);
    EXPECT_TRUE(NativeInterface::isInternetConnected());
    // Nothing was taken between the two questions, so both stand in the list: the answer is asked
    // for afresh and not remembered.
    EXPECT_EQ(hostCalls(), (Calls{"isInternetConnection", "isInternetConnection"}));
}

TEST_F(JniHostTest, TextReachesJavaAsTheSameCharacters) {
    // The last four cases are malformed UTF-8, and each bad sequence becomes a single U+FFFD, the
    // bytes EF BF BD. In "cut short", E2 82 lacks the third byte it announces, so the two together
    // give one replacement character. Characters of four bytes matter because JNI's own UTF
    // functions use a modified encoding that has no four-byte form.
    struct Case {
        const char* what;
        std::string sent;
        std::string received;
    } cases[] = {
        {"ascii", "https://example.com/play?level=1&x=%20",
         "https://example.com/play?level=1&x=%20"},
        {"empty", "", ""},
        {"two and three bytes", "caf\xC3\xA9 \xE2\x82\xAC", "caf\xC3\xA9 \xE2\x82\xAC"},
        {"outside the basic plane", "run \xF0\x9F\x8F\x83 fast", "run \xF0\x9F\x8F\x83 fast"},
        {"stray byte", "a\xFFz", "a\xEF\xBF\xBDz"},
        {"cut short", "end\xE2\x82", "end\xEF\xBF\xBD"},
        {"overlong slash", "\xC0\xAF", "\xEF\xBF\xBD"},
        {"encoded surrogate", "\xED\xA0\x80!", "\xEF\xBF\xBD!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NativeInterface::OpenURL(c.sent.c_str());
        // Compared as bytes, so reading the result back does not depend on the string conversion
        // being tested.
        EXPECT_EQ(java().getBytes(java().host(), "lastUrl"), bytesOf(c.received));
        EXPECT_EQ(hostCalls(), Calls{"OpenURL on main"});
    }
}

TEST_F(JniHostTest, CachePathComesBackAsTheSameCharacters) {
    JNIEnv* env = java().env();
    // Hands the path to Java as bytes, which keeps JNI's modified UTF-8 out of the test's own
    // set-up; a null pointer reaches Java as null.
    auto useCashPath = [&](const std::string* utf8) {
        jbyteArray bytes = nullptr;
        if (utf8) {
            bytes = env->NewByteArray(static_cast<jsize>(utf8->size()));
            env->SetByteArrayRegion(bytes, 0, static_cast<jsize>(utf8->size()),
                                    reinterpret_cast<const jbyte*>(utf8->data()));
        }
        java().call(java().host(), "useCashPath", "([B)V", bytes);
        if (bytes) env->DeleteLocalRef(bytes);
    };
    std::string path = "/data/k\xC3\xA9lvara \xF0\x9F\x8F\x83/cache";
    useCashPath(&path);
    EXPECT_EQ(NativeInterface::getCashPath(), path);
    useCashPath(nullptr);
    EXPECT_EQ(NativeInterface::getCashPath(), "") << "a host answering null";
    EXPECT_EQ(hostCalls(), (Calls{"getCashPath", "getCashPath"}));
}

TEST_F(JniHostTest, MissingOrThrowingMethodsGiveTheDefaultsAndLeaveNoException) {
    useHostWithoutCachePath();
    JNIEnv* env = java().env();
    jclass host = java().hostWithoutCachePath();

    EXPECT_EQ(NativeInterface::getCashPath(), "");
    // Most JNI calls are not allowed while an exception is pending, so one left here would spoil
    // the calls that follow.
    EXPECT_FALSE(env->ExceptionCheck()) << "the NoSuchMethodError is cleared";
    NativeInterface::hideMoreButton();
    EXPECT_FALSE(env->ExceptionCheck());

    EXPECT_FALSE(NativeInterface::isInternetConnected()) << "it threw";
    EXPECT_FALSE(env->ExceptionCheck()) << "what it threw is cleared";

    // The VM is still good for the next call.
    NativeInterface::unzipResources("secret");
    // Neither getCashPath nor hideMoreButton was recorded, while isInternetConnection was recorded
    // before it threw.
    EXPECT_EQ(java().takeCalls(host), (Calls{"isInternetConnection", "unzipResources"}));
}

TEST_F(JniHostTest, AThreadTheVmDoesNotKnowIsAttachedAndLetGo) {
    java().setBoolean(java().host(), "internetConnected", true);
    const int rounds = 40;
    int answered = 0;
    // The thread just counts right answers and leaves the assertions to the test's thread. The
    // counter needs no lock, as it is read after the join.
    std::thread engine([&] {
        for (int i = 0; i < rounds; ++i) {
            // Each call makes Java strings: were one of them kept, the
            // checked JNI would warn once the thread held too many.
            bool right = NativeInterface::getCashPath() == cacheFolder() &&
                         NativeInterface::isInternetConnected();
            NativeInterface::OpenURL("https://example.com/");
            if (right) ++answered;
        }
    });
    engine.join();
    EXPECT_EQ(answered, rounds);
    Calls calls = hostCalls();
    // Three calls a round make 120. A shorter list must stop the test here, because calls[2], the
    // first round's OpenURL, is read next.
    ASSERT_EQ(calls.size(), 3u * rounds);
    EXPECT_EQ(calls[2], "OpenURL on kelvara") << "the name the thread is attached under";
    jstring name = java().env()->NewStringUTF("kelvara");
    EXPECT_FALSE(java().callBoolean(java().host(), "isThreadAlive", "(Ljava/lang/String;)Z", name))
        << "detached when it ended";
    java().env()->DeleteLocalRef(name);
}

#endif  // KELVARA_JNI_TESTS
