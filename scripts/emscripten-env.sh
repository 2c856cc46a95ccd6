# Sourced by the scripts that build with the browser toolchain: use_emscripten_cache BUILD_DIR
# checks that the toolchain is installed and points EM_CACHE at a cache inside BUILD_DIR.
#
# The toolchain's cache (system headers and libraries) lives by default in a system folder, which
# is not ours to write; a cache inside the build folder works as any user and from a clean clone.
# Debian ships that system cache prebuilt and frozen: a frozen, empty cache is an error, not a
# rebuild. So when the system cache is frozen ours links its sysroot (read only, costs nothing) and
# stays frozen; otherwise ours starts empty and the toolchain builds into it what it needs (a few
# CPU-minutes, once per build folder).
use_emscripten_cache() {
    local build_dir="$1" tool
    for tool in emcmake em++ em-config; do
        if ! command -v "$tool" >/dev/null 2>&1; then
            echo "$tool not found; run scripts/setup.sh (Debian package emscripten)" >&2
            return 1
        fi
    done
    local cache_dir="$PWD/$build_dir/.emcache"
    local system_cache system_frozen
    system_cache="$(env -u EM_CACHE em-config CACHE)"
    system_frozen="$(env -u EM_CACHE em-config FROZEN_CACHE)"
    mkdir -p "$cache_dir"
    if [[ "$system_frozen" == "True" ]]; then
        if [[ ! -e "$system_cache/sysroot_install.stamp" || ! -d "$system_cache/sysroot" ]]; then
            echo "the toolchain's cache $system_cache is frozen but has no sysroot;" \
                "reinstall the Debian package emscripten" >&2
            return 1
        fi
        ln -sfn "$system_cache/sysroot" "$cache_dir/sysroot"
        cp -f "$system_cache/sysroot_install.stamp" "$cache_dir/sysroot_install.stamp"
    else
        # A cache seeded while the system one was frozen must not be written through into the
        # system.
        if [[ -L "$cache_dir/sysroot" ]]; then
            rm -rf "$cache_dir"
            mkdir -p "$cache_dir"
        fi
    fi
    export EM_CACHE="$cache_dir"
    # The linker's JavaScript optimizer needs Debian's node-acorn, which lives where Debian's own
    # node looks but a node from elsewhere (NodeSource, nvm) does not.
    if [[ -d /usr/share/nodejs ]]; then
        export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
    fi
}
