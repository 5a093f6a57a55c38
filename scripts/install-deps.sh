#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the window need, when they are missing.
set -euo pipefail

# The sanitizers' runtimes (AddressSanitizer, UndefinedBehaviorSanitizer, ThreadSanitizer) come
# with build-essential: GCC's libgcc-<version>-dev depends on libasan, libubsan and libtsan.
packages=(
    build-essential cmake ninja-build pkg-config
    libgtest-dev libgmock-dev libbenchmark-dev
    libpng-dev zlib1g-dev libisal-dev libpixman-1-dev libpugixml-dev libfreetype-dev fonts-dejavu-core
    libsdl2-dev xvfb xauth
    openjdk-17-jdk-headless
)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
