#pragma once
// What the achievement tests share: a fresh installation's store in a file
// of the test's own, the game's real assets on the search path, recording
// audio and analytics, a fixed clock and seeds, and a way to put the
// catalogue into any state and see which keys an event changed.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/audio/RecordingAudio.h"
#include "platform/port/PlatformServices.h"
#include "platform/services/RecordingAnalytics.h"
#include "support/HeadlessTest.h"
#include "support/TemporaryStore.h"

namespace achievements_test {

// Every key of the store with its value as text ("int 3", "bool true").
using StoreSnapshot = std::map<std::string, std::string>;

// The keys whose value in `after` differs from `before`, with their new
// values ("(gone)" for a key that went away).
StoreSnapshot differences(const StoreSnapshot& before, const StoreSnapshot& after);

class AchivementTest : public testing_support::HeadlessTest {
  protected:
    void SetUp() override;
    void TearDown() override;

    // An empty store seeded as at first launch, and cleared globals; the
    // device flags (isIphone, I5Height) stay.
    void freshInstallation();
    // Packs 1..pack open and every id of the packs before it completed, as
    // play would leave them; pack 16 means the whole catalogue is done.
    void reachPack(int pack);
    void complete(const std::vector<int>& ids);
    void storeInt(const char* key, int value);
    int storedInt(const char* key) const;

    StoreSnapshot snapshot() const;
    // The keys whose value differs from `before`, with their new values.
    StoreSnapshot changesSince(const StoreSnapshot& before) const;

    // Runs `work` in a child process on this test's store file and ends that
    // process without any clean-up, so only what it flushed survives; then
    // launches again here: fresh director and globals, the store read back.
    void endProcessAfter(const std::function<void()>& work);

    // Draws the next frame offscreen and writes it as
    // <build dir>/achievement-screens/<name>.png; returns the path.
    std::string renderToPng(const std::string& name);
    // The sound effects played so far, in order.
    std::vector<std::string> effectsPlayed() const;

    platform::RecordingAudio audio;
    platform::RecordingAnalytics analytics;

  private:
    // What the fixture installs: the recording audio and analytics.
    platform::PlatformServices recordingPlatform() {
        return {.audio = &audio, .analytics = &analytics};
    }

    testing_support::TemporaryStore temporaryStore_{"kelvara-achievements"};
};

}  // namespace achievements_test
