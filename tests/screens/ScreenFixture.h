#pragma once
// A fixture for the menus and meta screens on the headless director: the
// real assets on the search path, a fresh progress store seeded as on a
// first launch, fresh globals, a fixed clock and seeds, and recording fakes
// behind every seam (sound, alerts, host, analytics, leaderboards, review
// prompt, both ad networks), installed for the life of the fixture.

#include <string>
#include <vector>

#include "platform/storage/UserDefault.h"
#include "shell/ScreenLayer.h"
#include "support/HeadlessTest.h"
#include "support/RecordingServices.h"
#include "support/TemporaryStore.h"

class PlayArea;

class ScreenFixture : public testing_support::HeadlessTest {
  protected:
    void SetUp() override;
    void TearDown() override;

    // A plain scene holding the screen becomes the running one (one frame).
    template <class Screen>
    Screen* show(platform::Ref<Screen> screen) {
        auto scene = platform::Scene::create();
        scene->addChild(screen);
        runScene(scene);
        return screen.get();
    }
    void runScene(platform::Ref<platform::Scene> scene);
    platform::Scene* runningScene() const;
    // The first child of the running scene, if it is a T.
    template <class T>
    T* runningScreen() const {
        return screenOf<T>(runningScene());
    }

    // A new run as the running scene, a second into it, shielded for good;
    // the calls it made so far are forgotten.
    PlayArea* startRun();

    void seconds(double s);
    // A tap (down and up, a frame each) on the centre of the node as drawn.
    void tapOn(const platform::Node* node);
    static platform::Vec2 worldCentre(const platform::Node* node);

    // What the recording fakes saw, as "service.method" and file names.
    std::vector<std::string> effects() const;
    // The screen name of the last analytics screen hit.
    std::string lastScreenName() const;
    std::vector<std::string> hostCalls;
    // The arguments of each host call, described ("57", "1").
    std::vector<std::vector<std::string>> hostArguments;
    std::vector<std::string> serviceCalls;
    void forgetCalls();

    platform::UserDefault& store() const { return platform::UserDefault::instance(); }

    testing_support::RecordingServices services;
    platform::RecordingAudio& audio = services.audio;
    platform::RecordingMessageBox& alerts = services.alerts;
    platform::HostRegistry& host = services.host;

  private:
    testing_support::TemporaryStore temporaryStore_{"kelvara-screens"};
};
