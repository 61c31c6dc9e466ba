#pragma once
// The optional settings a service is initialised with (keys and values as
// the plugin layer names them). The game passes none.

#include <map>
#include <string>

namespace platform {

using ServiceConfig = std::map<std::string, std::string>;

}  // namespace platform
