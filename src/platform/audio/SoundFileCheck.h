#pragma once
// Whether a sound file holds what its name says, read before a backend plays
// it: the recording backend never decodes, and a decoder plays a cut-off file
// up to the cut without a word. An MP3 must be a chain of whole MPEG audio
// frames from its start (after an ID3v2 tag) to its end (or an ID3v1 tag),
// as many as its encoder's Xing or Info tag counts, if it has one; other
// kinds of file are left to the decoder.

#include <string>
#include <string_view>

namespace platform {

// What is wrong with these MP3 bytes; empty when nothing is.
std::string mp3Problem(std::string_view bytes);

// What is wrong with the file at `fullPath`; empty when nothing is found.
std::string soundFileProblem(const std::string& fullPath);

}  // namespace platform
