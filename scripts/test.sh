#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test three times: in a plain build, in a build
# under AddressSanitizer and UndefinedBehaviorSanitizer, and in a build under ThreadSanitizer.
# Under CI (CI=true) warnings are errors. VELMORA_BUILDS picks builds by name: "plain asan tsan"
# (the default), or any of them, e.g. VELMORA_BUILDS=tsan.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh

jobs=$(nproc)
werror=OFF
[ "${CI:-}" = "true" ] && werror=ON

run_build() {
    local name=$1; shift
    local start=$SECONDS
    echo "=== ${name} build ==="
    cmake -S . -B "build/${name}" -G Ninja -DVELMORA_WERROR=${werror} "$@" >/dev/null
    cmake --build "build/${name}" -j"${jobs}"
    ctest --test-dir "build/${name}" --output-on-failure -j"${jobs}"
    echo "=== ${name} build: built and tested in $((SECONDS - start)) s on ${jobs} jobs ==="
}

for b in ${VELMORA_BUILDS:-plain asan tsan}; do
    case "$b" in
        plain) run_build plain -DCMAKE_BUILD_TYPE=RelWithDebInfo ;;
        asan) ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
                run_build asan -DCMAKE_BUILD_TYPE=Debug -DVELMORA_SANITIZE=address ;;
        # Optimised: ThreadSanitizer slows a program down several times over, the more so
        # unoptimised. A report fails its test (the runtime's exit code, 66); the JVM's own
        # threads are left out (scripts/tsan.supp).
        tsan) TSAN_OPTIONS="second_deadlock_stack=1 suppressions=$PWD/scripts/tsan.supp ${TSAN_OPTIONS:-}" \
                run_build tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELMORA_SANITIZE=thread ;;
        *) echo "unknown build: $b" >&2; exit 2 ;;
    esac
done
echo "All tests passed."
