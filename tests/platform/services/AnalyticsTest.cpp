/*
 * Checks that desktop analytics hits stay in memory until a dispatch, then land as one JSON object
 * a line in a log, and that hits which cannot be written are kept for a later try. The fixture
 * points the writable path at a fresh temporary folder and fixes the clock at 1700000000, so the
 * place and time of a hit are known beforehand. Tests log through the service, dispatch, then read
 * the log back and parse it, which makes key order and spacing irrelevant. The last test goes
 * through the installed platform instead and compares what a recording service keeps with what its
 * observer was told.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/files/FileUtils.h"
#include "platform/port/Platform.h"
#include "platform/port/PlatformServices.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Log.h"
#include "platform/services/DesktopAnalytics.h"
#include "platform/services/RecordingAnalytics.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

// The writable path, the clock and the log sink are shared by the whole process, so TearDown
// resets all three before the folder goes.
class AnalyticsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp creates the directory and overwrites the six X's in place, hence a mutable
        // string rather than a literal.
        std::string pattern = (fs::temp_directory_path() / "kelvara-analytics-XXXXXX").string();
        folder = mkdtemp(pattern.data());
        FileUtils::instance().setWritablePath(folder.string());
        Clock::fix(1700000000);
        setLogSink([](const std::string&) {});
    }
    void TearDown() override {
        setLogSink({});
        Clock::unfix();
        FileUtils::instance().setWritablePath("");
        fs::remove_all(folder);
    }

    fs::path logPath() const { return folder / DesktopAnalytics::kLogFileName; }

    // A log that does not exist gives an empty vector, since the first getline fails at once. The
    // newline that ends the last hit adds no empty entry.
    std::vector<std::string> lines() const {
        std::vector<std::string> result;
        std::ifstream in(logPath());
        for (std::string line; std::getline(in, line);) result.push_back(line);
        return result;
    }

    fs::path folder;
};

}  // namespace

TEST_F(AnalyticsTest, HitsWaitForTheDispatchAndBecomeOneJsonObjectALine) {
    DesktopAnalytics analytics;
    analytics.init(nullptr);
    analytics.startSession();
    analytics.logScreen("Kelvara ANDROID : MainScreen");
    EXPECT_FALSE(fs::exists(logPath()));

    analytics.dispatch();
    auto written = lines();
    ASSERT_EQ(written.size(), 3u);
    // A null configuration shows up as an explicit JSON null, not as a missing key.
    EXPECT_EQ(nlohmann::json::parse(written[0]),
              (nlohmann::json{{"hit", "init"}, {"config", nullptr}, {"time", 1700000000}}));
    EXPECT_EQ(nlohmann::json::parse(written[1]),
              (nlohmann::json{{"hit", "session"}, {"time", 1700000000}}));
    EXPECT_EQ(
        nlohmann::json::parse(written[2]),
        (nlohmann::json{
            {"hit", "screen"}, {"name", "Kelvara ANDROID : MainScreen"}, {"time", 1700000000}}));

    // A second dispatch appends only what came since.
    analytics.logScreen("Kelvara ANDROID : GameOver");
    analytics.dispatch();
    // Nothing is queued by now, so this adds no line: 3 + 1 + 0 = 4. Hits that stayed queued after
    // being written would push the count higher.
    analytics.dispatch();
    EXPECT_EQ(lines().size(), 4u);
}

TEST_F(AnalyticsTest, ScreenNamesAreEscapedWhateverTheyHold) {
    // The two strings differ only for invalid UTF-8, where \xff and \xfe each come back as U+FFFD
    // (bytes EF BF BD). The explicit length 8 keeps the null byte and what follows it inside the
    // name.
    struct Case {
        std::string name;
        std::string readBack;
    } cases[] = {
        {"quote \" and backslash \\", "quote \" and backslash \\"},
        {"line\nbreak\rand\ttab", "line\nbreak\rand\ttab"},
        {std::string("nul\0byte", 8), std::string("nul\0byte", 8)},
        {"\x01\x1f control", "\x01\x1f control"},
        {"Kelvara ANDROID : Übersicht 名前", "Kelvara ANDROID : Übersicht 名前"},
        {"broken \xff\xfe utf-8", "broken \xef\xbf\xbd\xef\xbf\xbd utf-8"},
        {"{\"hit\":\"forged\"}", "{\"hit\":\"forged\"}"},
    };
    DesktopAnalytics analytics;
    for (const Case& c : cases) analytics.logScreen(c.name);
    analytics.dispatch();

    auto written = lines();
    // A raw line break in a name would split its hit in two and raise this count. The assertion
    // also keeps the loop from indexing past the cases.
    ASSERT_EQ(written.size(), std::size(cases));
    for (size_t i = 0; i < written.size(); ++i) {
        SCOPED_TRACE(i);
        auto hit = nlohmann::json::parse(written[i]);
        EXPECT_EQ(hit["hit"], "screen");
        EXPECT_EQ(hit["name"].get<std::string>(), cases[i].readBack);
    }
}

TEST_F(AnalyticsTest, HitsThatCannotBeWrittenAreKeptUntilTheyCanBe) {
    fs::create_directory(logPath());  // in the way of the file
    {
        // The inner scope ends the service's life before the log is read, because "third" is
        // written by its destruction.
        DesktopAnalytics analytics;
        analytics.init(nullptr);
        analytics.logScreen("first");
        // This dispatch fails and keeps "init" and "first". The next one writes them ahead of
        // "second", which gives the indexes 0 to 3 checked below.
        analytics.dispatch();
        fs::remove(logPath());
        analytics.logScreen("second");
        analytics.dispatch();
        // Logged but never dispatched: written when the service goes away.
        analytics.logScreen("third");
    }
    auto written = lines();
    ASSERT_EQ(written.size(), 4u);
    EXPECT_EQ(nlohmann::json::parse(written[0])["hit"], "init");
    EXPECT_EQ(nlohmann::json::parse(written[1])["name"], "first");
    EXPECT_EQ(nlohmann::json::parse(written[3])["name"], "third");
}

TEST_F(AnalyticsTest, AConfigurationIsWrittenWithTheInitHit) {
    ServiceConfig config{{"trackingId", "UA-1"}, {"dispatch", "manual"}};
    DesktopAnalytics analytics;
    analytics.init(&config);
    analytics.dispatch();
    auto written = lines();
    ASSERT_EQ(written.size(), 1u);
    EXPECT_EQ(nlohmann::json::parse(written[0])["config"],
              (nlohmann::json{{"trackingId", "UA-1"}, {"dispatch", "manual"}}));
}

TEST_F(AnalyticsTest, EveryCallIsReportedToTheObserverInOrder) {
    RecordingAnalytics analytics;
    std::vector<ServiceCall> observed;
    analytics.setObserver([&](const ServiceCall& call) { observed.push_back(call); });
    // The platform is handed a pointer, so the service has to outlive the installation. After
    // uninstall() calls no longer reach it, which is why "dropped" appears in neither list.
    Platform::install({.analytics = &analytics});
    Platform::analytics().init(nullptr);
    Platform::analytics().logScreen("Kelvara ANDROID : GameOver");
    Platform::analytics().dispatch();
    Platform::uninstall();
    Platform::analytics().logScreen("dropped");

    std::vector<ServiceCall> expected = {
        {"Analytics", "init", {"null"}, ""},
        {"Analytics", "logScreen", {"Kelvara ANDROID : GameOver"}, ""},
        {"Analytics", "dispatch", {}, ""},
    };
    EXPECT_EQ(analytics.calls(), expected);
    EXPECT_EQ(observed, expected);
}
