#pragma once
// Where a file named inside a data file (a particle plist's picture, an
// atlas's pages) is: beside the data file first, as editors save them, then
// through the search paths.

#include <string>

namespace platform {

// The full path of `name` looked for in `folder` first (unless it is
// absolute); empty when it is nowhere.
std::string fullPathBeside(const std::string& name, const std::string& folder);

}  // namespace platform
