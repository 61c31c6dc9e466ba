#pragma once
// The host activity reached over JNI: every host method is a static method
// of one Java class, looked up by name and signature on each call. A method
// the class lacks, or one that throws, gives the default result and leaves
// no Java exception pending. Any thread may call; one the VM does not know
// is attached.

#include <jni.h>

#include "platform/host/HostActivity.h"

namespace platform {

class JniHost : public HostActivity {
  public:
    // Keeps its own global reference to the class.
    JniHost(JavaVM* vm, jclass hostClass);
    ~JniHost() override;
    JniHost(const JniHost&) = delete;
    JniHost& operator=(const JniHost&) = delete;

    // Nothing is called when the arguments do not fit the signature.
    HostValue callStaticMethod(const std::string& name, const std::string& signature,
                               const std::vector<HostValue>& args) override;
    bool hasStaticMethod(const std::string& name, const std::string& signature) const override;

  private:
    JavaVM* vm_;
    jclass hostClass_;
};

}  // namespace platform
