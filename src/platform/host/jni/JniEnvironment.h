#pragma once
// The JNI environment of the calling thread. A thread the VM does not know
// yet is attached on first use and detached again when it ends, so that the
// host can be called from whatever thread the engine runs on.

#include <jni.h>

namespace platform {

// Null when the thread cannot be attached (the VM is going away).
JNIEnv* jniEnvironment(JavaVM* vm);

}  // namespace platform
