#!/usr/bin/env bash
# Builds the browser program into build-web/dist/ (the page, the js, the wasm, the data, the
# manifest, the icons and the service worker) and serves that folder over HTTP.
#
#   scripts/web.sh [--build-only] [--host HOST] [--port PORT]
#
# Serves on http://127.0.0.1:8080/ unless told otherwise; --host 0.0.0.0 lets a phone on the same
# network open it at this machine's address. Installs what is missing first (scripts/setup.sh).
# The build prints what each part of the download weighs against the 500 KB budget.
set -euo pipefail

cd "$(dirname "${BASH_SOURCE[0]}")/.."

build_only=0
host=127.0.0.1
port=8080
usage="usage: scripts/web.sh [--build-only] [--host HOST] [--port PORT]"
while (($# > 0)); do
    case "$1" in
        --build-only) build_only=1 ;;
        --host)
            [[ $# -ge 2 ]] || { echo "web: --host needs a value" >&2; echo "$usage" >&2; exit 2; }
            host="$2"
            shift
            ;;
        --port)
            [[ $# -ge 2 && "$2" =~ ^[0-9]+$ ]] || {
                echo "web: --port needs a number" >&2
                echo "$usage" >&2
                exit 2
            }
            port="$2"
            shift
            ;;
        -h | --help)
            echo "$usage"
            exit 0
            ;;
        *)
            echo "web: unknown argument '$1'" >&2
            echo "$usage" >&2
            exit 2
            ;;
    esac
    shift
done

bash scripts/setup.sh

build_dir=build-web
source scripts/emscripten-env.sh
use_emscripten_cache "$build_dir" || {
    echo "web: cannot use the browser toolchain" >&2
    exit 1
}
if [[ ! -f "$build_dir/build.ninja" ]]; then
    emcmake cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=MinSizeRel \
        -DBELTBISTRO_BUILD_WEB=ON
fi
cmake --build "$build_dir" -j "$(nproc)"

if ((build_only)); then
    echo "web: built $build_dir/dist"
    exit 0
fi
exec node scripts/web-serve.mjs "$build_dir/dist" --host "$host" --port "$port"
