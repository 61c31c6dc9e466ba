#include "platform/host/jni/JniEnvironment.h"

namespace platform {

namespace {

// A thread attached here stays attached for its whole life (attaching is
// not cheap, and the engine calls the host again and again) and is detached
// when it ends: a thread that ends attached keeps the VM from shutting down.
struct Attachment {
    JavaVM* vm = nullptr;
    ~Attachment() {
        if (vm) vm->DetachCurrentThread();
    }
};

thread_local Attachment attachment;

}  // namespace

JNIEnv* jniEnvironment(JavaVM* vm) {
    JNIEnv* env = nullptr;
    jint status = vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
    if (status == JNI_OK) return env;
    if (status != JNI_EDETACHED) return nullptr;
    JavaVMAttachArgs args{JNI_VERSION_1_6, const_cast<char*>("kelvara"), nullptr};
    if (vm->AttachCurrentThread(reinterpret_cast<void**>(&env), &args) != JNI_OK) return nullptr;
    attachment.vm = vm;
    return env;
}

}  // namespace platform
