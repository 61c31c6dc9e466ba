# The JNI tests run libkelvara.so under a real Java VM: the test program
# links the shared library (not the static ones the other tests use, which
# would give the process a second game beside the one the VM loads) and the
# VM itself, and the Java host classes are compiled with javac.
# Included by src/CMakeLists.txt once every test target exists, when a JDK
# was found.
if(NOT TARGET test_jni)
  return()
endif()
if(NOT KELVARA_JNI_HOST_CLASS STREQUAL "com.jni.NativeJNI.NativeJNI")
  message(STATUS "JNI tests skipped: they need KELVARA_JNI_HOST_CLASS=com.jni.NativeJNI.NativeJNI")
  return()
endif()

find_package(Java 17 REQUIRED COMPONENTS Development)
include(UseJava)
set(CMAKE_JAVA_COMPILE_FLAGS -Xlint:all -Werror)
file(GLOB jni_test_java_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/java/com/jni/NativeJNI/*.java)
add_jar(kelvara_jni_test_host SOURCES ${jni_test_java_sources}
  OUTPUT_DIR ${PROJECT_BINARY_DIR}/tests/jni)
get_target_property(jni_test_host_jar kelvara_jni_test_host JAR_FILE)

set_property(TARGET test_jni PROPERTY LINK_LIBRARIES
  kelvara_shared kelvara_resource_archive JNI::JVM GTest::gtest_main)
add_dependencies(test_jni kelvara_jni_test_host)
# The folder of the VM's own native libraries (lib/server/libjvm.so's lib/).
cmake_path(GET JAVA_JVM_LIBRARY PARENT_PATH jvm_folder)
cmake_path(GET jvm_folder PARENT_PATH jdk_native_libraries)
target_compile_definitions(test_jni PRIVATE KELVARA_JNI_TESTS
  KELVARA_JNI_TEST_HOST_JAR="${jni_test_host_jar}"
  KELVARA_SHARED_LIBRARY="$<TARGET_FILE:kelvara_shared>"
  KELVARA_JDK_NATIVE_LIBRARIES="${jdk_native_libraries}/")
