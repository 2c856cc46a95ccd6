#!/usr/bin/env bash
# Installs the Debian 12 packages the build, the tests and the browser build need, and only those
# that are missing, then the pinned npm packages of the browser tests (package-lock.json) when
# they are not installed yet: on a machine that has it all it changes nothing and needs no
# network. Runs as root, or through sudo otherwise. Safe to run any number of times.
set -euo pipefail

cd "$(dirname "${BASH_SOURCE[0]}")/.."

# One package a line; add new needs here.
packages=(
    build-essential
    cmake
    ninja-build
    pkg-config
    libglm-dev
    nlohmann-json3-dev
    googletest
    libgtest-dev
    libgmock-dev
    libbenchmark-dev
    libstb-dev
    fonts-dejavu-core
    libglfw3-dev
    libgl-dev
    libopenal-dev
    xvfb
    xauth
    libgl1-mesa-dri
    emscripten
    clang-format
    # The browser build and its tests: the font subsetter, and the browser the tests drive.
    python3-fonttools
    chromium
    # The sanitizer and fuzz builds: clang 14 with its sanitizer runtimes and libFuzzer, and
    # llvm-symbolizer for readable reports.
    clang-14
    libclang-rt-14-dev
    llvm-14
)
# Node.js runs the browser tests; a machine that has one from elsewhere keeps it.
if ! command -v node >/dev/null 2>&1 || ! command -v npm >/dev/null 2>&1; then
    packages+=(nodejs npm)
fi

# The browser tests' npm packages, exactly as the lock file pins them (no browser download: the
# tests drive Debian's chromium).
install_npm_packages() {
    if [[ -f node_modules/.package-lock.json && node_modules/.package-lock.json -nt package-lock.json ]]; then
        return 0
    fi
    echo "setup: installing the npm packages of package-lock.json"
    PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error
}

missing=()
for package in "${packages[@]}"; do
    # A removed package can leave a "config-files" record behind, so ask for the installed state.
    status="$(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null || true)"
    if [[ "$status" != "installed" ]]; then
        missing+=("$package")
    fi
done

if ((${#missing[@]} == 0)); then
    echo "setup: all ${#packages[@]} Debian packages are installed"
    install_npm_packages
    exit 0
fi

echo "setup: installing ${missing[*]}"

as_root=()
if ((EUID != 0)); then
    if ! command -v sudo >/dev/null 2>&1; then
        echo "setup: not root and sudo is missing; as root run:" >&2
        echo "    apt-get install -y --no-install-recommends ${missing[*]}" >&2
        exit 1
    fi
    as_root=(sudo)
fi

"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
    apt-get install -y --no-install-recommends "${missing[@]}"
install_npm_packages
