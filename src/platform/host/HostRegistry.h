#pragma once
// A host made of registered static methods, keyed by name and JNI signature.
// The desktop host is one; tests build their own. Every call, found or not,
// is shown to an observer (the journal of platform calls).

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/host/HostActivity.h"
#include "platform/host/HostSignature.h"

namespace platform {

struct HostCall {
    const std::string& name;
    const std::string& signature;
    const std::vector<HostValue>& args;
    // A method with that name and signature exists and took these arguments.
    bool found;
};

class HostRegistry : public HostActivity {
  public:
    using Method = std::function<HostValue(const std::vector<HostValue>& args)>;
    using Observer = std::function<void(const HostCall& call)>;

    // Replaces a method of the same name and signature. A signature we
    // cannot parse is refused with a log line.
    bool registerStaticMethod(const std::string& name, const std::string& signature, Method method);
    void setObserver(Observer observer) { observer_ = std::move(observer); }

    // Nothing is called, and nothing comes back, when the arguments do not
    // fit the signature; a result of the wrong type is dropped as well.
    HostValue callStaticMethod(const std::string& name, const std::string& signature,
                               const std::vector<HostValue>& args) override;
    bool hasStaticMethod(const std::string& name, const std::string& signature) const override;

  private:
    struct Entry {
        HostSignature signature;
        Method method;
    };

    std::map<std::pair<std::string, std::string>, Entry> methods_;
    Observer observer_;
};

}  // namespace platform
