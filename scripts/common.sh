# shellcheck shell=bash
# What the scripts share. Sourcing this moves to the top of the repository.

set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

# Debian 12 packages for building the module and running it under Wine.
WINDOWS_PACKAGES=(cmake ninja-build g++-mingw-w64-x86-64-posix openssl osslsigncode wine wine64 xvfb)
# And for the fuzz targets.
FUZZ_PACKAGES=(cmake ninja-build g++ clang-22 libclang-rt-22-dev)
# And for making the ARM64X toolchain.
ARM64X_PACKAGES=(cmake ninja-build make clang-22 llvm-22 bzip2 xz-utils python3 debian-archive-keyring)

fail() {
    echo "$(basename "$0"): $*" >&2
    exit 1
}

install_missing() {
    command -v dpkg-query > /dev/null || fail "this needs Debian 12 and its packages: $*"
    local package missing=() as_root=()
    for package in $(printf '%s\n' "$@" | sort -u); do
        [[ $(dpkg-query -W -f '${db:Status-Status}' "$package" 2> /dev/null) == installed ]] || missing+=("$package")
    done
    ((${#missing[@]})) || return 0
    ((EUID == 0)) || as_root=(sudo)
    echo "Installing missing packages${as_root:+ with sudo}: ${missing[*]}"
    "${as_root[@]}" apt-get update -qq || fail "apt-get update failed"
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" > /dev/null ||
        fail "the packages could not be installed; Clang 22 needs Debian's security updates among apt's sources"
}

# build PRESET [TARGET...]: prints the tools' output only when they fail.
build() {
    local preset=$1 log=build/$1.log
    shift
    echo "Building $preset"
    mkdir -p build
    if ! { cmake --preset "$preset" && cmake --build --preset "$preset" ${1:+--target} "$@"; } > "$log" 2>&1; then
        cat "$log" >&2
        fail "the $preset build failed"
    fi
}
