// Which instructions beyond the build's baseline this processor runs, as the C library found out
// when the program started. Asking the processor again would cost each launch: the compiler's own
// check asks it some thirty questions at start-up whether or not a check is ever made, and on a
// virtual machine every question is a trip to the host.
#pragma once

#if defined(__x86_64__) || defined(__i386__)
#include <sys/platform/x86.h>

namespace vel::cpu {

inline bool hasAvx2() {
    static const bool yes = CPU_FEATURE_ACTIVE(AVX2);
    return yes;
}

inline bool hasSsse3() {
    static const bool yes = CPU_FEATURE_ACTIVE(SSSE3);
    return yes;
}

}  // namespace vel::cpu
#endif
