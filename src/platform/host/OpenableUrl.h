#pragma once
// Which addresses the desktop host hands to the system's URL opener: only
// http and https URLs with a plain host name, written in the characters a
// URL may hold. Anything else (file:, javascript:, blanks, quotes, control
// characters, user names before the host) is refused.

#include <string_view>

namespace platform {

bool isOpenableUrl(std::string_view url);

}  // namespace platform
