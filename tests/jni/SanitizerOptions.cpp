// The Java VM under AddressSanitizer. The VM and the JDK's native libraries
// keep what they allocate for the life of the process (the class loader's
// zip inflaters among it), which the leak check would report at exit. A leak
// is let pass when the JDK's code is on its allocation stack; the library's
// own code called from Java threads is then not leak-checked either.
#if defined(KELVARA_JNI_TESTS) && defined(__SANITIZE_ADDRESS__)

extern "C" const char* __lsan_default_suppressions() {
    return "leak:" KELVARA_JDK_NATIVE_LIBRARIES "\n";
}

#endif
