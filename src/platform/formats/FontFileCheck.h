#pragma once
// Whether a TrueType or OpenType font file is whole: its table directory
// must lie inside the file and so must every table it lists. The font
// engine opens a file cut in half without a word (it reads the tables it
// needs later), and then draws nothing; this finds that when the font opens.

#include <string>
#include <string_view>

namespace platform {

// What is wrong with these font bytes; empty when nothing is found.
std::string fontProblem(std::string_view bytes);

// The same for the file at `path`.
std::string fontFileProblem(const std::string& path);

}  // namespace platform
