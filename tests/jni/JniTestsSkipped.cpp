// Without a JDK the library has no JNI host, and there is no VM to run it on.
#ifndef KELVARA_JNI_TESTS

#include <gtest/gtest.h>

TEST(JniTests, NeedAJdk) {
    GTEST_SKIP() << "built without the JNI host for com.jni.NativeJNI.NativeJNI: no JDK was "
                    "found (./x setup installs one) or another KELVARA_JNI_HOST_CLASS is set";
}

#endif
