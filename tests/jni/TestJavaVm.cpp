/*
 * Starts a Java VM inside the test process and lets tests reach static members of its host classes
 * through JNI. What the VM prints goes through a hook into a locked buffer, which takeOutput
 * empties and failOnException quotes in its failure message. The constructor starts the VM, keeps
 * the host classes as global references and registers the native unpacker. The field and method
 * helpers then look their member up by name at each use and turn a missing member into a test
 * failure. They work with the JNIEnv of the calling thread, so they need a VM that started and a
 * thread attached to it.
 */
#ifdef KELVARA_JNI_TESTS

#include "TestJavaVm.h"

#include <gtest/gtest.h>

#include <cstdarg>
#include <cstdio>
#include <mutex>

#include "platform/host/ResourceArchive.h"

namespace {

// The VM can print from threads other than the test's, so appending to the buffer and emptying it
// both take this lock.
std::mutex outputMutex;
std::string output;

// Stands in for vfprintf inside the VM, which may deliver one message in several pieces; they are
// joined in the order they arrive. A piece over 4095 characters is cut in the buffer, while the
// returned length is that of the full text, as vfprintf would report it.
jint JNICALL keepOutput(FILE*, const char* format, va_list args) {
    char line[4096];
    int length = std::vsnprintf(line, sizeof line, format, args);
    std::lock_guard lock(outputMutex);
    output += line;
    return length;
}

// The characters are copied before they are released, because the pointer is no longer valid
// afterwards. A null string and a failed fetch both come back as an empty string.
std::string ascii(JNIEnv* env, jstring text) {
    if (!text) return {};
    const char* chars = env->GetStringUTFChars(text, nullptr);
    std::string copy = chars ? chars : "";
    if (chars) env->ReleaseStringUTFChars(text, chars);
    return copy;
}

// The Java host's unpacker: the library's own, on the Java thread that
// asks for it.
jboolean JNICALL unpackArchive(JNIEnv* env, jclass, jstring archive, jstring password,
                               jstring folder) {
    return platform::unpackResourceArchive(ascii(env, archive), ascii(env, password),
                                           ascii(env, folder))
               ? JNI_TRUE
               : JNI_FALSE;
}

}  // namespace

// The VM is started by the first call and reused by later ones, also when the start failed: there
// is no second attempt.
TestJavaVm& TestJavaVm::instance() {
    static TestJavaVm vm;
    return vm;
}

TestJavaVm::TestJavaVm() {
    // The options hold bare pointers into these two strings, so both must live until
    // JNI_CreateJavaVM has returned.
    std::string classPath = std::string("-Djava.class.path=") + KELVARA_JNI_TEST_HOST_JAR;
    std::string library = std::string("-Dkelvara.library=") + KELVARA_SHARED_LIBRARY;
    JavaVMOption options[] = {
        {const_cast<char*>(classPath.c_str()), nullptr},
        {const_cast<char*>(library.c_str()), nullptr},
        {const_cast<char*>("-Xcheck:jni"), nullptr},
        {const_cast<char*>("vfprintf"), reinterpret_cast<void*>(&keepOutput)},
    };
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_8;
    args.nOptions = sizeof options / sizeof options[0];
    args.options = options;
    // An option the VM does not know makes the start fail instead of being dropped silently.
    args.ignoreUnrecognized = JNI_FALSE;
    JNIEnv* env = nullptr;
    if (JNI_CreateJavaVM(&vm_, reinterpret_cast<void**>(&env), &args) != JNI_OK) {
        // With a null vm_, env() returns null, and both class members keep their null from the
        // header.
        vm_ = nullptr;
        return;
    }
    host_ = findClass("com/jni/NativeJNI/NativeJNI");
    hostWithoutCachePath_ = findClass("com/jni/NativeJNI/HostWithoutCachePath");
    // Only the main host is needed from here on; a missing second class just leaves its member
    // null.
    if (!host_) return;
    // Name and signature must match a native method of the host class exactly: three strings in, a
    // boolean out. Registering binds the function directly, so it needs no exported name in the
    // JNI pattern.
    JNINativeMethod unpacker{const_cast<char*>("unpackArchive"),
                             const_cast<char*>("(Ljava/lang/String;Ljava/lang/String;"
                                               "Ljava/lang/String;)Z"),
                             reinterpret_cast<void*>(&unpackArchive)};
    if (env->RegisterNatives(host_, &unpacker, 1) != JNI_OK) {
        // A failed registration leaves a Java exception pending, which has to be cleared before
        // ordinary JNI calls can go on. The host class stays set.
        env->ExceptionDescribe();
        env->ExceptionClear();
    }
}

// Takes the name with slashes, as FindClass wants it. The result is a global reference, since a
// local one is bound to the thread that made it and could not be kept in a member for other
// threads.
jclass TestJavaVm::findClass(const char* name) {
    JNIEnv* env = this->env();
    jclass local = env->FindClass(name);
    if (!local) {
        env->ExceptionDescribe();
        env->ExceptionClear();
        return nullptr;
    }
    auto global = static_cast<jclass>(env->NewGlobalRef(local));
    env->DeleteLocalRef(local);
    return global;
}

// GetEnv does not attach a thread: on one the VM does not know it reports an error, and the result
// is null.
JNIEnv* TestJavaVm::env() const {
    JNIEnv* env = nullptr;
    if (!vm_ || vm_->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_8) != JNI_OK) {
        return nullptr;
    }
    return env;
}

std::string TestJavaVm::takeOutput() {
    std::lock_guard lock(outputMutex);
    std::string taken;
    // Swapping under the lock hands over the text and empties the buffer in one step, so a line
    // printed meanwhile lands in this take or the next, never in both.
    taken.swap(output);
    return taken;
}

// Describing comes first, because it prints the pending exception and clearing would lose it. The
// failure message takes all the output kept so far, so a later takeOutput no longer returns it.
void TestJavaVm::failOnException(const char* what) {
    JNIEnv* env = this->env();
    if (!env->ExceptionCheck()) return;
    env->ExceptionDescribe();
    env->ExceptionClear();
    ADD_FAILURE() << "Java exception in " << what << ": " << takeOutput();
}

void TestJavaVm::setString(jclass owner, const char* field, const std::string& ascii) {
    JNIEnv* env = this->env();
    jfieldID id = env->GetStaticFieldID(owner, field, "Ljava/lang/String;");
    // A failed lookup returns null and leaves a Java exception pending; failOnException reports
    // and clears it. The other helpers treat their lookups the same way.
    if (!id) return failOnException(field);
    jstring value = env->NewStringUTF(ascii.c_str());
    env->SetStaticObjectField(owner, id, value);
    env->DeleteLocalRef(value);
}

void TestJavaVm::setBoolean(jclass owner, const char* field, bool value) {
    JNIEnv* env = this->env();
    jfieldID id = env->GetStaticFieldID(owner, field, "Z");
    if (!id) return failOnException(field);
    env->SetStaticBooleanField(owner, id, value ? JNI_TRUE : JNI_FALSE);
}

std::string TestJavaVm::getString(jclass owner, const char* field) {
    JNIEnv* env = this->env();
    jfieldID id = env->GetStaticFieldID(owner, field, "Ljava/lang/String;");
    if (!id) {
        failOnException(field);
        return {};
    }
    auto value = static_cast<jstring>(env->GetStaticObjectField(owner, id));
    std::string text = ascii(env, value);
    env->DeleteLocalRef(value);
    return text;
}

std::vector<unsigned char> TestJavaVm::getBytes(jclass owner, const char* field) {
    JNIEnv* env = this->env();
    jfieldID id = env->GetStaticFieldID(owner, field, "[B");
    if (!id) {
        failOnException(field);
        return {};
    }
    auto array = static_cast<jbyteArray>(env->GetStaticObjectField(owner, id));
    // A null field gives the same empty result as an array of length zero.
    if (!array) return {};
    std::vector<unsigned char> bytes(static_cast<size_t>(env->GetArrayLength(array)));
    env->GetByteArrayRegion(array, 0, static_cast<jsize>(bytes.size()),
                            reinterpret_cast<jbyte*>(bytes.data()));
    env->DeleteLocalRef(array);
    return bytes;
}

// The arguments pass through unchecked by the compiler, so their number and types must fit the
// signature: "(Ljava/lang/String;Z)V" takes a jstring and then a jboolean. The method must be
// static and return void.
void TestJavaVm::call(jclass owner, const char* method, const char* signature, ...) {
    JNIEnv* env = this->env();
    jmethodID id = env->GetStaticMethodID(owner, method, signature);
    if (!id) return failOnException(method);
    va_list args;
    va_start(args, signature);
    env->CallStaticVoidMethodV(owner, id, args);
    va_end(args);
    failOnException(method);
}

bool TestJavaVm::callBoolean(jclass owner, const char* method, const char* signature, ...) {
    JNIEnv* env = this->env();
    jmethodID id = env->GetStaticMethodID(owner, method, signature);
    if (!id) {
        failOnException(method);
        return false;
    }
    va_list args;
    va_start(args, signature);
    jboolean result = env->CallStaticBooleanMethodV(owner, id, args);
    va_end(args);
    failOnException(method);
    return result != JNI_FALSE;
}

std::vector<std::string> TestJavaVm::takeCalls(jclass owner) {
    JNIEnv* env = this->env();
    jmethodID id = env->GetStaticMethodID(owner, "takeCalls", "()[Ljava/lang/String;");
    if (!id) {
        failOnException("takeCalls");
        return {};
    }
    auto array = static_cast<jobjectArray>(env->CallStaticObjectMethod(owner, id));
    // Checked before the array is touched, as a pending exception forbids most JNI calls.
    failOnException("takeCalls");
    std::vector<std::string> calls;
    if (!array) return calls;
    for (jsize i = 0; i < env->GetArrayLength(array); ++i) {
        auto call = static_cast<jstring>(env->GetObjectArrayElement(array, i));
        calls.push_back(ascii(env, call));
        // Released in each round, or a long list would pile up local references, about which
        // -Xcheck:jni prints warnings into the very output the tests look at.
        env->DeleteLocalRef(call);
    }
    env->DeleteLocalRef(array);
    return calls;
}

#endif  // KELVARA_JNI_TESTS
