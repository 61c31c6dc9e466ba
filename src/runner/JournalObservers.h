#pragma once
// Wires a run's journal to every seam it writes down: the host's method
// calls, each service's calls, the recording audio's and message box's calls
// and the scene changes (each also a moment for a checkpoint of the store).
// Every executable wires its journal through here, so that one script writes
// one journal on every platform.

#include <functional>
#include <vector>

#include "platform/host/RecordingMessageBox.h"

class Journal;
namespace platform {
class HostRegistry;
class ObservedService;
class RecordingAudio;
}  // namespace platform

struct JournalSources {
    platform::HostRegistry* host = nullptr;
    std::vector<platform::ObservedService*> services;  // nulls are skipped
    // Null when the run plays or shows them for real (not journaled then).
    platform::RecordingAudio* audio = nullptr;
    platform::RecordingMessageBox* messageBox = nullptr;
    // Told of each alert after the journal.
    std::function<void(const platform::MessageBoxCall&)> onAlert;
};

void observeIntoJournal(Journal& journal, const JournalSources& sources);
