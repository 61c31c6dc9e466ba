#pragma once
// Strings between the engine (UTF-8) and Java (UTF-16). The JNI's own "UTF"
// calls speak modified UTF-8, which cuts a string short at a character
// outside the Basic Multilingual Plane (an emoji in a URL or a path), so
// both directions convert here. A malformed sequence becomes U+FFFD.

#include <jni.h>

#include <string>
#include <string_view>

namespace platform {

// A new local reference; null when the VM cannot make it.
jstring newJavaString(JNIEnv* env, std::string_view utf8);
// "" for a null reference.
std::string fromJavaString(JNIEnv* env, jstring text);

}  // namespace platform
