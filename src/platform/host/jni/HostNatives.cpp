// What a Java host finds in libkelvara.so: JNI_OnLoad, which installs the
// platform of a Java host (the host class, a build setting, as its host
// activity; the null backends for the other seams), and the three
// natives the host calls back, named after that class by the JNI rule
// (Java_<class with dots as underscores>_<method>). The host may call them
// from any of its threads; the installed callbacks carry the work to the
// frame loop.

#include <jni.h>

#include "platform/host/NativeCallbacks.h"
#include "platform/host/jni/JniHost.h"
#include "platform/port/Platform.h"
#include "platform/port/PlatformServices.h"
#include "platform/runtime/Log.h"

#define KELVARA_JNI_JOIN(prefix, method) prefix##_##method
#define KELVARA_JNI_NAME(prefix, method) KELVARA_JNI_JOIN(prefix, method)
#define HOST_NATIVE(method) KELVARA_JNI_NAME(KELVARA_JNI_NATIVE_PREFIX, method)

using platform::JniHost;
using platform::NativeCallbacks;
using platform::Platform;
using platform::PlatformServices;

namespace {

// Made once per VM and kept: it is only let go by JNI_OnUnload, when the
// VM still runs; at process exit the VM may already be gone.
JniHost* loadedHost = nullptr;

}  // namespace

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    JNIEnv* env = nullptr;
    if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK) return JNI_ERR;
    // Looked up now, through the loader that loads the library: FindClass on
    // a thread the engine attached later would only see the system's classes.
    jclass hostClass = env->FindClass(KELVARA_JNI_HOST_CLASS_PATH);
    if (!hostClass) {
        env->ExceptionClear();
        platform::log("JNI host class %s not found; host methods give their defaults",
                      KELVARA_JNI_HOST_CLASS_PATH);
        return JNI_VERSION_1_6;
    }
    loadedHost = new JniHost(vm, hostClass);
    env->DeleteLocalRef(hostClass);
    Platform::install(PlatformServices{.host = loadedHost});
    return JNI_VERSION_1_6;
}

extern "C" JNIEXPORT void JNICALL JNI_OnUnload(JavaVM*, void*) {
    if (&Platform::host() == loadedHost) Platform::uninstall();
    delete loadedHost;
    loadedHost = nullptr;
}

extern "C" JNIEXPORT void JNICALL HOST_NATIVE(nativeUnzipCallBack)(JNIEnv*, jobject,
                                                                   jboolean success) {
    NativeCallbacks::notifyUnzipFinished(success != JNI_FALSE);
}

extern "C" JNIEXPORT void JNICALL HOST_NATIVE(getScaleRatio)(JNIEnv*, jclass, jfloat ratio) {
    NativeCallbacks::notifyViewScaleChanged(ratio);
}

extern "C" JNIEXPORT void JNICALL HOST_NATIVE(nativeImageDownloaded)(JNIEnv*, jobject,
                                                                     jboolean success) {
    NativeCallbacks::notifyImageDownloaded(success != JNI_FALSE);
}
