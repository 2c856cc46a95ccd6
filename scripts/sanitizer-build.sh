#!/usr/bin/env bash
# Builds the sanitizer build folder build-asan/ with clang 14: every target of the game, its tests
# and the fuzz targets of fuzz/, with AddressSanitizer and UndefinedBehaviorSanitizer (the first
# report ends the program) and warnings as errors. Optimised (-O1) and with asserts on, so the
# tests and the autoplay soak run at a usable speed and still check everything.
#
# Usage: scripts/sanitizer-build.sh [TARGET...]   (all targets when none is named)
set -euo pipefail

cd "$(dirname "${BASH_SOURCE[0]}")/.."

build_dir=build-asan
jobs="$(nproc)"

for tool in clang-14 clang++-14; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "sanitizer-build: $tool not found; run scripts/setup.sh (Debian package clang-14)" >&2
        exit 1
    fi
done

cmake -S . -B "$build_dir" -G Ninja \
    -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g" \
    -DBELTBISTRO_SANITIZE=ON -DBELTBISTRO_BUILD_FUZZ=ON -DBELTBISTRO_WERROR=ON \
    -DBELTBISTRO_BUILD_BENCH=OFF >/dev/null

targets=()
for target in "$@"; do
    targets+=(--target "$target")
done
cmake --build "$build_dir" -j "$jobs" "${targets[@]}"
