/*
 * Checks two receivers of alerts: a recorder that can be installed as the platform's message box,
 * and a queue that holds alerts until they are dismissed. Both take a text and a title through
 * show and accept calls from several threads at once. The recorder only adds to its list and tells
 * an observer, while the queue also logs each alert and gives up the oldest first.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/host/AlertQueue.h"
#include "platform/host/MessageBox.h"
#include "platform/host/RecordingMessageBox.h"
#include "platform/port/Platform.h"
#include "platform/port/PlatformServices.h"
#include "platform/runtime/Log.h"

using platform::MessageBox;
using platform::MessageBoxCall;
using platform::Platform;
using platform::RecordingMessageBox;

TEST(MessageBoxTest, AnInstalledRecorderKeepsTheAlertsUntilItIsUninstalled) {
    // Only the address is kept, to prove at the end that uninstall brings back the very same
    // object.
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
    // Read after uninstall: the alerts belong to the recorder, so they outlast its time as the
    // installed box.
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
    // All writers must be finished before the count is read. Four threads with 50 alerts each make
    // 200, so a lost update would show as a smaller number.
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(recorder.calls().size(), 200u);
}

TEST(MessageBoxTest, AQueueShowsItsAlertsOneAtATimeOldestFirstAndLogsEach) {
    std::vector<std::string> lines;
    platform::setLogSink([&](const std::string& line) { lines.push_back(line); });
    platform::AlertQueue queue;
    EXPECT_FALSE(queue.front());
    queue.show("you have not sufficient coins.", "Alert ");
    queue.show("No ads try after some time ", "No ads");
    // The sink writes into a local vector, so it is replaced once both alerts are logged.
    platform::setLogSink({});

    ASSERT_EQ(lines.size(), 2u) << "nothing is lost where the window is not looked at";
    // The log puts the quoted title before the text, the reverse of the argument order of show.
    EXPECT_NE(lines[1].find("\"No ads\": No ads try after some time "), std::string::npos);
    EXPECT_EQ(queue.front(), (platform::Alert{"you have not sufficient coins.", "Alert "}));
    queue.dismiss();
    EXPECT_EQ(queue.front(), (platform::Alert{"No ads try after some time ", "No ads"}));
    queue.dismiss();
    EXPECT_FALSE(queue.front());
    // Dismissing with nothing queued does nothing, and the size stays at 0.
    queue.dismiss();
    EXPECT_EQ(queue.size(), 0u);
}

TEST(MessageBoxTest, AQueueTakesAlertsFromManyThreads) {
    // Every show logs, here from four threads, so this sink touches no shared state.
    platform::setLogSink([](const std::string&) {});
    platform::AlertQueue queue;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&queue, t] {
            for (int i = 0; i < 50; ++i) queue.show(std::to_string(i), std::to_string(t));
        });
    }
    for (auto& thread : threads) thread.join();
    platform::setLogSink({});
    EXPECT_EQ(queue.size(), 200u);
}
