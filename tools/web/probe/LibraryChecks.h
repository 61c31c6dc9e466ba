#pragma once
// One check per library of the browser build: each uses the library the way
// the game does, on the game's own files where there is one, and says what it
// saw or why it failed. SDL must be initialised (video and audio) first.

#include <functional>
#include <string>
#include <vector>

namespace probe {

struct CheckResult {
    bool ok = false;
    std::string detail;
};

struct LibraryCheck {
    std::string library;
    std::function<CheckResult()> run;
};

// The folder the page's preloaded files are mounted at.
inline constexpr const char* kAssetFolder = "/assets/";

std::vector<LibraryCheck> libraryChecks();

}  // namespace probe
