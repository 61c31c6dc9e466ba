#pragma once
// Objective texts are set at their row's font size when they fit the row;
// the longer ones, which would wrap past the row into the bars and frames
// around it, are set a size smaller until their lines fit.

#include <string>

#include "platform/nodes/Label.h"

// The label keeps its wrapping width and alignment.
void setObjectiveText(platform::Label& label, const std::string& text, float fontSize,
                      platform::Size wrapping, platform::TextHAlignment alignment, float rowHeight);
