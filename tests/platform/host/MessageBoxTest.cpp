#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/host/MessageBox.h"
#include "platform/host/RecordingMessageBox.h"
#include "platform/host/SdlMessageBox.h"
#include "platform/port/Platform.h"
#include "platform/port/PlatformServices.h"
#include "platform/runtime/Log.h"

using platform::MessageBox;
using platform::MessageBoxCall;
using platform::Platform;
using platform::RecordingMessageBox;

TEST(MessageBoxTest, AnInstalledRecorderKeepsTheAlertsUntilItIsUninstalled) {
    MessageBox* fallback = &Platform::messageBox();

    RecordingMessageBox installed;
    std::vector<MessageBoxCall> seen;
    installed.setObserver([&](const MessageBoxCall& call) { seen.push_back(call); });
    Platform::install({.messageBox = &installed});
    const std::string download =
        "There is some problem in downloading the Image. Please try after some time.";
    Platform::messageBox().show(download, "");
    Platform::uninstall();

    const std::vector<MessageBoxCall> expected = {{download, ""}};
    EXPECT_EQ(installed.calls(), expected);
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(&Platform::messageBox(), fallback);
}

TEST(MessageBoxTest, RecorderTakesAlertsFromManyThreads) {
    RecordingMessageBox recorder;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&recorder, t] {
            for (int i = 0; i < 50; ++i) recorder.show(std::to_string(i), std::to_string(t));
        });
    }
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(recorder.calls().size(), 200u);
}

TEST(MessageBoxTest, WithoutADisplayTheAlertGoesToTheLog) {
    std::vector<std::pair<const char*, std::string>> displays;
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        if (const char* value = getenv(name)) displays.emplace_back(name, value);
        unsetenv(name);
    }
    std::vector<std::string> lines;
    platform::setLogSink([&](const std::string& line) { lines.push_back(line); });

    platform::SdlMessageBox().show("Not enough coins", "Store");

    platform::setLogSink({});
    for (const auto& [name, value] : displays) setenv(name, value.c_str(), 1);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("\"Store\": Not enough coins"), std::string::npos) << lines[0];
}
