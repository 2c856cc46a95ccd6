#!/usr/bin/env bash
# Builds everything and runs every test and check: the unit tests (ctest), the browser program and
# its tests in headless Chromium (with the browser budgets measured and printed), and the
# formatting of src/, tests/ and bench/. Installs what is
# missing first. Runs every check it can even after one fails, so one run shows every fault;
# exits non-zero when any failed. This is what CI runs.
set -euo pipefail

cd "$(dirname "${BASH_SOURCE[0]}")/.."

jobs="$(nproc)"
failed=()
started=$SECONDS

section() {
    echo
    echo "==== $* ===="
}

# Runs one named check; a failure is recorded instead of ending the run.
check() {
    local name="$1"
    shift
    local begin=$SECONDS
    if "$@"; then
        echo "---- $name: ok ($((SECONDS - begin)) s)"
        return 0
    fi
    echo "---- $name: FAILED ($((SECONDS - begin)) s)"
    failed+=("$name")
    return 1
}

format_check() {
    local -a files
    mapfile -d '' files < <(find src tests bench -type f \
        \( -name '*.h' -o -name '*.hpp' -o -name '*.cpp' -o -name '*.cc' \) -print0 | sort -z)
    if ((${#files[@]} == 0)); then
        echo "no sources to check"
        return 0
    fi
    echo "checking ${#files[@]} files"
    # One line per file that needs formatting: the full diagnostics of a large change drown the log.
    local -a unformatted=()
    local file places
    for file in "${files[@]}"; do
        if ! places="$(clang-format --dry-run --Werror "$file" 2>&1)"; then
            unformatted+=("$file")
            echo "  needs clang-format: $file ($(grep -c 'error:' <<<"$places") places)"
        fi
    done
    if ((${#unformatted[@]} > 0)); then
        echo "${#unformatted[@]} of ${#files[@]} files need formatting; fix with: clang-format -i FILE..."
        return 1
    fi
}

section "setup: Debian packages"
# Without the packages nothing below can run.
check setup bash scripts/setup.sh || exit 1

section "configure: build/ (RelWithDebInfo, warnings are errors)"
if check configure cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DBELTBISTRO_WERROR=ON; then
    section "build: all targets, $jobs jobs"
    if check build cmake --build build -j "$jobs"; then
        section "tests: ctest"
        # A test that hangs must not eat the whole CI budget; no tests at all is a failure too.
        # The render tests need an X display for their GL context (the GLFW build used talks to
        # X11 only): without one, ctest runs inside a virtual one (Xvfb, Mesa's software GL).
        display=()
        if [[ -z "${DISPLAY:-}" ]]; then
            display=(xvfb-run -a)
        fi
        check tests "${display[@]}" ctest --test-dir build --output-on-failure -j "$jobs" \
            --timeout 300 --no-tests=error || true
    fi
fi

section "browser: the browser program (build-web/dist) with emscripten"
# The program holds the whole game library, so this also proves the library compiles for the
# browser.
if check browser-build bash scripts/web.sh --build-only; then
    section "browser: tests in headless Chromium"
    check browser-tests node --test tests/browser/game.test.mjs || true
    section "browser: budgets (measured, printed)"
    check browser-budgets node tests/browser/measure.mjs || true
fi

section "format: clang-format of src/ tests/ bench/"
check format format_check || true

echo
if ((${#failed[@]} > 0)); then
    echo "==== test.sh: FAILED: ${failed[*]} ($((SECONDS - started)) s) ===="
    exit 1
fi
echo "==== test.sh: every check passed ($((SECONDS - started)) s) ===="
