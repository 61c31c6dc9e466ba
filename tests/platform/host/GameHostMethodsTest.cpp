// The host methods every platform's host shares: each call of the game
// reaches the answer its host gives, and the checks made once for all
// hosts (which URLs may open, the share text) hold whatever the host does.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/host/GameHostMethods.h"
#include "platform/runtime/Log.h"

using namespace platform;

namespace {

// A host that records what it is asked to do.
class RecordingHost : public GameHostMethods {
  public:
    // The expected answer to getCashPath, which the base class fetches through this override.
    std::string cacheFolder() const override { return "/cache/kelvara"; }

    // Each list grows by one entry per request, so a test can check the count and order as well as
    // the values.
    std::vector<std::string> unzipped, shared, opened;
    std::vector<bool> moreButton;
    // Tests flip this between calls to change what the host reports.
    bool online = false;

  private:
    void unzipResources(const std::string& password) override { unzipped.push_back(password); }
    void setMoreButtonShown(bool shown) override { moreButton.push_back(shown); }
    void share(const std::string& text) override { shared.push_back(text); }
    void openUrl(const std::string& url) override { opened.push_back(url); }
    bool isInternetConnected() const override { return online; }
};

class GameHostMethodsTest : public ::testing::Test {
  protected:
    // The sink captures this fixture, so TearDown has to replace it before the fixture is
    // destroyed, or a later log line would write into a dead vector.
    void SetUp() override {
        setLogSink([this](const std::string& line) { logLines.push_back(line); });
    }
    void TearDown() override { setLogSink({}); }

    // Goes through the name and signature dispatch as the game does, so the URL check runs before
    // RecordingHost::openUrl can record anything.
    void openUrl(const std::string& url) {
        host.callStaticMethod("OpenURL", "(Ljava/lang/String;)V", {HostValue{url}});
    }

    RecordingHost host;
    std::vector<std::string> logLines;
};

}  // namespace

TEST_F(GameHostMethodsTest, EachCallReachesTheHostsAnswer) {
    EXPECT_EQ(host.callStaticMethod("getCashPath", "()Ljava/lang/String;", {}),
              HostValue{std::string("/cache/kelvara")});
    // The argument goes in wrapped as HostSecret, yet the host receives the plain text it needs.
    host.callStaticMethod("unzipResources", "(Ljava/lang/String;)V",
                          {HostValue{HostSecret{"secret"}}});
    EXPECT_EQ(host.unzipped, std::vector<std::string>{"secret"});

    // Two methods of the game end in one host method: show arrives as true and hide as false.
    host.callStaticMethod("showMoreButton", "(I)V", {HostValue{1}});
    host.callStaticMethod("hideMoreButton", "()V", {});
    EXPECT_EQ(host.moreButton, (std::vector<bool>{true, false}));

    // The state is asked for anew on each call, so going online between two calls changes the
    // answer.
    EXPECT_EQ(host.callStaticMethod("isInternetConnection", "()Z", {}), HostValue{false});
    host.online = true;
    EXPECT_EQ(host.callStaticMethod("isInternetConnection", "()Z", {}), HostValue{true});

    // RecordingHost has no override for this call, and the log line is what shows it was handled.
    // The count of one also proves that the calls before it logged nothing.
    host.callStaticMethod("saveImageToLibrary", "()V", {});
    ASSERT_EQ(logLines.size(), 1u);
    EXPECT_NE(logLines[0].find("no photo library"), std::string::npos);
}

TEST_F(GameHostMethodsTest, AScoreIsSharedWithTheGamesText) {
    // The score travels as a 64-bit integer to fit the J parameter; 1234 is put into the sentence
    // without a thousands separator. The same finished text goes to the host and, after a prefix,
    // to the log.
    host.callStaticMethod("OpenShareActivityWithScore", "(J)V", {HostValue{int64_t{1234}}});
    ASSERT_EQ(host.shared.size(), 1u);
    EXPECT_EQ(host.shared[0], "I ran 1234 KM in Kelvara! Can you beat that?");
    EXPECT_EQ(logLines, std::vector<std::string>{"share: " + host.shared[0]});
}

TEST_F(GameHostMethodsTest, OnlyPlainWebAddressesReachTheHost) {
    struct Case {
        const char* url;
        bool opens;
    };
    // Both web schemes pass. Other schemes, a user name before the host, a space, a line break and
    // an empty text are each refused.
    const Case cases[] = {
        {"https://example.com/kelvara", true}, {"http://example.com", true},
        {"file:///etc/passwd", false},         {"javascript:alert(1)", false},
        {"https://user@example.com", false},   {"https://example.com/a b", false},
        {"https://example.com/\nline", false}, {"", false},
    };
    for (const Case& c : cases) {
        // Both records are emptied for each case, so the counts below belong to this URL alone.
        host.opened.clear();
        logLines.clear();
        openUrl(c.url);
        EXPECT_EQ(host.opened.size(), c.opens ? 1u : 0u) << c.url;
        if (!c.opens) {
            ASSERT_EQ(logLines.size(), 1u) << c.url;
            EXPECT_NE(logLines[0].find("refused"), std::string::npos);
            // The refused text may hold anything: it is never echoed.
            if (*c.url) {
                // An empty URL is kept out of this check because searching for an empty text
                // matches at position 0 in every string.
                EXPECT_EQ(logLines[0].find(c.url), std::string::npos) << c.url;
            }
        }
    }
}
