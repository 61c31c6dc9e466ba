/*
 * Calls static Java methods and converts values both ways between HostValue and jvalue. A call
 * passes through stages in order: check the arguments against the parsed signature, get the
 * thread's environment, look the method up, convert the arguments, call, check for an exception,
 * convert the result. A stage that fails logs a line, clears the Java exception it may have left
 * and returns an empty HostValue. The parsed signature picks the jvalue member in both directions.
 */
#include "platform/host/jni/JniHost.h"

#include "platform/host/HostSignature.h"
#include "platform/host/jni/JavaString.h"
#include "platform/host/jni/JniEnvironment.h"
#include "platform/runtime/Log.h"

namespace platform {

namespace {

// On a thread the engine attached, a local reference lives until the
// thread ends unless it is deleted, so every one made here is.
class LocalReference {
  public:
    LocalReference(JNIEnv* env, jobject object) : env_(env), object_(object) {}
    ~LocalReference() {
        if (object_) env_->DeleteLocalRef(object_);
    }
    // Lets a growing vector move its elements: the source gives up its object, so the reference is
    // deleted once, by its new owner.
    LocalReference(LocalReference&& other) noexcept : env_(other.env_), object_(other.object_) {
        other.object_ = nullptr;
    }
    LocalReference(const LocalReference&) = delete;
    LocalReference& operator=(const LocalReference&) = delete;
    LocalReference& operator=(LocalReference&&) = delete;

  private:
    JNIEnv* env_;
    jobject object_;
};

// The arguments as the JNI takes them; false when a string cannot be made.
bool toJavaArguments(JNIEnv* env, const HostSignature& signature,
                     const std::vector<HostValue>& args, std::vector<jvalue>& values,
                     std::vector<LocalReference>& strings) {
    values.resize(args.size());
    for (size_t i = 0; i < args.size(); ++i) {
        jvalue& value = values[i];
        // The signature picks the union member. std::get throws when the argument holds another
        // type, so the caller checks the arguments with argumentsFit before coming here.
        switch (signature.parameters[i]) {
            case HostType::Boolean:
                value.z = std::get<bool>(args[i]) ? JNI_TRUE : JNI_FALSE;
                break;
            case HostType::Int:
                value.i = std::get<int32_t>(args[i]);
                break;
            case HostType::Long:
                value.j = std::get<int64_t>(args[i]);
                break;
            case HostType::Float:
                value.f = std::get<float>(args[i]);
                break;
            case HostType::String:
                value.l = newJavaString(env, *hostString(args[i]));
                // The caller clears whatever exception this leaves pending; strings made before it
                // are deleted with the vector.
                if (!value.l) return false;
                strings.emplace_back(env, value.l);
                break;
            case HostType::Void:
                return false;
        }
    }
    return true;
}

// JNI has a separate call function for each result type, and the member written here is the one
// toHostValue reads for that type. After a Java exception the value means nothing, so the caller
// checks for one before using it.
jvalue callStatic(JNIEnv* env, jclass hostClass, jmethodID method, HostType result,
                  const jvalue* args) {
    jvalue value{};
    switch (result) {
        case HostType::Void:
            env->CallStaticVoidMethodA(hostClass, method, args);
            break;
        case HostType::Boolean:
            value.z = env->CallStaticBooleanMethodA(hostClass, method, args);
            break;
        case HostType::Int:
            value.i = env->CallStaticIntMethodA(hostClass, method, args);
            break;
        case HostType::Long:
            value.j = env->CallStaticLongMethodA(hostClass, method, args);
            break;
        case HostType::Float:
            value.f = env->CallStaticFloatMethodA(hostClass, method, args);
            break;
        case HostType::String:
            value.l = env->CallStaticObjectMethodA(hostClass, method, args);
            break;
    }
    return value;
}

HostValue toHostValue(JNIEnv* env, jvalue value, HostType type) {
    switch (type) {
        case HostType::Void:
            return {};
        case HostType::Boolean:
            return value.z != JNI_FALSE;
        case HostType::Int:
            return static_cast<int32_t>(value.i);
        case HostType::Long:
            return static_cast<int64_t>(value.j);
        case HostType::Float:
            return static_cast<float>(value.f);
        case HostType::String: {
            // Deletes the returned string's local reference on leaving, after the return value has
            // been built from it. A Java null is skipped by the reference and becomes "".
            LocalReference result(env, value.l);
            return fromJavaString(env, static_cast<jstring>(value.l));
        }
    }
    return {};
}

}  // namespace

JniHost::JniHost(JavaVM* vm, jclass hostClass) : vm_(vm), hostClass_(nullptr) {
    if (JNIEnv* env = jniEnvironment(vm_)) {
        // A local reference is good only in its own thread and until its native call returns; a
        // global one holds in any thread until deleted. Without an environment hostClass_ stays
        // null, and calls then return early.
        hostClass_ = static_cast<jclass>(env->NewGlobalRef(hostClass));
    }
}

JniHost::~JniHost() {
    if (!hostClass_) return;
    if (JNIEnv* env = jniEnvironment(vm_)) env->DeleteGlobalRef(hostClass_);
}

HostValue JniHost::callStaticMethod(const std::string& name, const std::string& signature,
                                    const std::vector<HostValue>& args) {
    auto parsed = parseHostSignature(signature);
    if (!parsed || !argumentsFit(*parsed, args)) {
        log("host method %s%s: the arguments do not fit the signature", name.c_str(),
            signature.c_str());
        return {};
    }
    JNIEnv* env = hostClass_ ? jniEnvironment(vm_) : nullptr;
    if (!env) {
        log("host method %s%s: no Java VM to call it on", name.c_str(), signature.c_str());
        return {};
    }
    jmethodID method = env->GetStaticMethodID(hostClass_, name.c_str(), signature.c_str());
    if (!method) {
        env->ExceptionClear();  // the NoSuchMethodError
        log("host method %s%s is missing", name.c_str(), signature.c_str());
        return {};
    }

    std::vector<jvalue> values;
    // Has to outlive the call: the jvalue entries hold the same references without owning them.
    std::vector<LocalReference> strings;
    if (!toJavaArguments(env, *parsed, args, values, strings)) {
        env->ExceptionClear();
        log("host method %s%s: an argument cannot be made into a Java string", name.c_str(),
            signature.c_str());
        return {};
    }
    jvalue result = callStatic(env, hostClass_, method, parsed->result, values.data());
    if (env->ExceptionCheck()) {
        // What the exception says is not logged: it may quote an argument,
        // and the archive password is one.
        env->ExceptionClear();
        log("host method %s%s threw", name.c_str(), signature.c_str());
        return {};
    }
    return toHostValue(env, result, parsed->result);
}

bool JniHost::hasStaticMethod(const std::string& name, const std::string& signature) const {
    JNIEnv* env = hostClass_ ? jniEnvironment(vm_) : nullptr;
    if (!env) return false;
    jmethodID method = env->GetStaticMethodID(hostClass_, name.c_str(), signature.c_str());
    // A failed lookup leaves an exception pending, and ordinary JNI calls must not be made with
    // one.
    if (!method) env->ExceptionClear();
    return method != nullptr;
}

}  // namespace platform
