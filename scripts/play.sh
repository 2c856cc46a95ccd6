#!/usr/bin/env bash
# Installs what is missing, builds the game program in build/ and runs it with the given arguments
# (see the README's command line): a window, or the headless demo where there is no display; the
# demo plays on a throwaway data folder unless --data-dir names one, never on the player's saves.
set -euo pipefail

cd "$(dirname "${BASH_SOURCE[0]}")/.."

bash scripts/setup.sh
# Same folder and options as scripts/test.sh, so the two share one build. Once configured, the
# build step re-runs the configure step by itself when a CMake file changes.
if [[ ! -f build/build.ninja ]]; then
    cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
cmake --build build --target beltbistro -j "$(nproc)"
exec build/beltbistro "$@"
