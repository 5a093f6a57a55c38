#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test twice: in a plain build and in a build
# under AddressSanitizer and UndefinedBehaviorSanitizer. Under CI (CI=true) warnings are errors.
# VELMORA_BUILDS="plain" (or "asan") runs only one of the two.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh

jobs=$(nproc)
werror=OFF
[ "${CI:-}" = "true" ] && werror=ON

run_build() {
    local name=$1; shift
    echo "=== ${name} build ==="
    cmake -S . -B "build/${name}" -G Ninja -DVELMORA_WERROR=${werror} "$@" >/dev/null
    cmake --build "build/${name}" -j"${jobs}"
    ctest --test-dir "build/${name}" --output-on-failure -j"${jobs}"
}

for b in ${VELMORA_BUILDS:-plain asan}; do
    case "$b" in
        plain) run_build plain -DCMAKE_BUILD_TYPE=RelWithDebInfo ;;
        asan) ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
                run_build asan -DCMAKE_BUILD_TYPE=Debug -DVELMORA_SANITIZE=ON ;;
        *) echo "unknown build: $b" >&2; exit 2 ;;
    esac
done
echo "All tests passed."
