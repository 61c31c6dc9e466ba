#pragma once
// The program that hosts the engine, reached the way a JNI bridge reaches a
// Java activity: static methods looked up by name and signature. A method
// the host does not have yields nothing (std::monostate), as a missing Java
// method would; callers turn that into their own default.
//
// The platform's host is reached through Platform::host(), on the
// frame-loop thread only.

#include <string>
#include <vector>

#include "platform/host/HostValue.h"

namespace platform {

class HostActivity {
  public:
    virtual ~HostActivity() = default;

    virtual HostValue callStaticMethod(const std::string& name, const std::string& signature,
                                       const std::vector<HostValue>& args) = 0;
    virtual bool hasStaticMethod(const std::string& name, const std::string& signature) const = 0;
};

}  // namespace platform
