// libFuzzer's entry points for the one target this program is built for
// (KELVARA_FUZZ_TARGET): a broken promise aborts, so that the input is kept.

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "FuzzTargets.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::silenceLog();
    if (!fuzz::findFuzzTarget(KELVARA_FUZZ_TARGET)) {
        std::fprintf(stderr, "no fuzz target %s\n", KELVARA_FUZZ_TARGET);
        std::abort();
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const fuzz::FuzzTarget* target = fuzz::findFuzzTarget(KELVARA_FUZZ_TARGET);
    std::string broken = target->run({reinterpret_cast<const char*>(data), size});
    if (!broken.empty()) {
        std::fprintf(stderr, "%s: %s\n", KELVARA_FUZZ_TARGET, broken.c_str());
        std::abort();
    }
    return 0;
}
