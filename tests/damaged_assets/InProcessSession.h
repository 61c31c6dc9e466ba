#pragma once
// One launch of the game inside this test program, as the executable makes
// it: the desktop platform (headless, scripted), the real start-up, the
// splash with the host unpacking the session's archive, then the script.
// Everything the game logged meanwhile is kept.

#include <string>
#include <vector>

#include "DamagedResources.h"

struct SessionOutcome {
    int status = -1;      // the script runner's exit status
    std::string message;  // why the script stopped, when it did
    std::vector<std::string> log;
    int distance = 0;  // of the last run, in KM
};

// `script` is a file of script commands; `dataFolder` holds the store.
SessionOutcome playSession(const SessionResources& resources, const std::string& script,
                           const std::string& dataFolder);
