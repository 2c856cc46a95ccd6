#!/usr/bin/env bash
# Compiles the game library (not the tests, not the window) with the browser toolchain, so that
# nothing the native build accepts can quietly block the phone-browser build. Builds into
# build-wasm/, Release. Exits non-zero when the toolchain rejects any source of the library.
set -euo pipefail

cd "$(dirname "${BASH_SOURCE[0]}")/.."

build_dir=build-wasm
jobs="$(nproc)"

for tool in emcmake em++ em-config; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "check-wasm: $tool not found; run scripts/setup.sh (Debian package emscripten)" >&2
        exit 1
    fi
done

# The toolchain's cache (system headers and libraries) lives by default in a system folder, which
# is not ours to write. Every run uses a cache inside the build folder instead, so the check works
# as any user and from a clean clone.
#
# Debian ships that system cache prebuilt and frozen: a frozen, empty cache is an error, not a
# rebuild. So when the system cache is frozen ours links its sysroot (read only, costs nothing) and
# stays frozen; otherwise ours starts empty and the toolchain builds into it what it needs (a few
# CPU-minutes, once per build folder).
cache_dir="$PWD/$build_dir/.emcache"
system_cache="$(env -u EM_CACHE em-config CACHE)"
system_frozen="$(env -u EM_CACHE em-config FROZEN_CACHE)"
mkdir -p "$cache_dir"
if [[ "$system_frozen" == "True" ]]; then
    if [[ ! -e "$system_cache/sysroot_install.stamp" || ! -d "$system_cache/sysroot" ]]; then
        echo "check-wasm: the toolchain's cache $system_cache is frozen but has no sysroot;" \
            "reinstall the Debian package emscripten" >&2
        exit 1
    fi
    ln -sfn "$system_cache/sysroot" "$cache_dir/sysroot"
    cp -f "$system_cache/sysroot_install.stamp" "$cache_dir/sysroot_install.stamp"
else
    # A cache seeded while the system one was frozen must not be written through into the system.
    if [[ -L "$cache_dir/sysroot" ]]; then
        rm -rf "$cache_dir"
        mkdir -p "$cache_dir"
    fi
fi
export EM_CACHE="$cache_dir"

echo "check-wasm: configuring $build_dir (cache $EM_CACHE)"
emcmake cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release

echo "check-wasm: compiling beltbistro_game with em++"
cmake --build "$build_dir" --target beltbistro_game -j "$jobs"

echo "check-wasm: the game library compiles for the browser"
