#!/usr/bin/env bash
# Compiles the game library (not the tests, not the window) with the browser toolchain, so that
# nothing the native build accepts can quietly block the phone-browser build. Builds into
# build-wasm/, Release. Exits non-zero when the toolchain rejects any source of the library.
set -euo pipefail

cd "$(dirname "${BASH_SOURCE[0]}")/.."

build_dir=build-wasm
jobs="$(nproc)"

source scripts/emscripten-env.sh
use_emscripten_cache "$build_dir" || {
    echo "check-wasm: cannot use the browser toolchain" >&2
    exit 1
}

echo "check-wasm: configuring $build_dir (cache $EM_CACHE)"
emcmake cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release

echo "check-wasm: compiling beltbistro_game with em++"
cmake --build "$build_dir" --target beltbistro_game -j "$jobs"

echo "check-wasm: the game library compiles for the browser"
