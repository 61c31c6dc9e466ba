#pragma once
// The Java VM of a test process, made on first use (a process can start only
// one): the test host classes on its class path, every JNI call checked
// (-Xcheck:jni) and its console output kept, so that a test sees the
// warnings the checks print. Loading the host class loads libkelvara.so.

#include <jni.h>

#include <string>
#include <vector>

class TestJavaVm {
  public:
    // Null members when the VM or a class cannot be had; the output says why.
    static TestJavaVm& instance();

    JavaVM* vm() const { return vm_; }
    // Of the calling thread, which the VM must know.
    JNIEnv* env() const;
    // com.jni.NativeJNI.NativeJNI, the host the library was built for.
    jclass host() const { return host_; }
    // com.jni.NativeJNI.HostWithoutCachePath.
    jclass hostWithoutCachePath() const { return hostWithoutCachePath_; }

    // What the VM printed since the last call.
    std::string takeOutput();

    // Static members of a host class, reached with the JNI's own string
    // calls (ASCII only) so that the library's conversions are not used to
    // check themselves. A Java exception fails the test.
    void setString(jclass owner, const char* field, const std::string& ascii);
    void setBoolean(jclass owner, const char* field, bool value);
    std::string getString(jclass owner, const char* field);
    std::vector<unsigned char> getBytes(jclass owner, const char* field);
    void call(jclass owner, const char* method, const char* signature, ...);
    bool callBoolean(jclass owner, const char* method, const char* signature, ...);
    // The calls the host recorded since the last take.
    std::vector<std::string> takeCalls(jclass owner);

  private:
    TestJavaVm();
    jclass findClass(const char* name);
    void failOnException(const char* what);

    JavaVM* vm_ = nullptr;
    jclass host_ = nullptr;
    jclass hostWithoutCachePath_ = nullptr;
};
