#!/usr/bin/env bash
# Builds everything and runs every test and check: the unit tests (ctest), the crash-injection
# tests, the browser program and its tests in headless Chromium (with the browser budgets measured
# and printed), the include layers of src/, the formatting of the sources, and the guard rails of
# a second build with the sanitizers (clang 14, ASan + UBSan): the whole test suite again, each
# fuzz target for a bounded time, and a 200-level autoplay soak. Installs what is missing first.
# Runs every check it can even after one fails, so one run shows every fault; prints each check's
# time; exits non-zero when any failed. This is what CI runs.
#
# On a 2-core machine it stays within 20 minutes: the two builds take most of it, and the soak runs
# beside the sanitized tests and the fuzzing. FUZZ_SECONDS (default 60) sets the time per target.
set -euo pipefail

cd "$(dirname "${BASH_SOURCE[0]}")/.."

jobs="$(nproc)"
failed=()
started=$SECONDS
fuzz_seconds="${FUZZ_SECONDS:-60}"

# The kill-at-every-write and kill-during-play tests, run as a section of their own.
crash_tests='ProgressInPlayTest|RunningProgramTest'

# The render tests need an X display for their GL context (the GLFW build used talks to X11
# only): without one, ctest runs inside a virtual one (Xvfb, Mesa's software GL).
display=()
if [[ -z "${DISPLAY:-}" ]]; then
    display=(xvfb-run -a)
fi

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
    mapfile -d '' files < <(find src tests bench fuzz tools -type f \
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

# The whole suite on the sanitizer build. Mesa unloads its driver when the GL context goes, which
# leaves LeakSanitizer unable to name the driver's frames; the tests that open a GL context (the
# render and app labels) keep it loaded.
sanitized_ctest() {
    local gl='^(render|app)$'
    local status=0
    "${display[@]}" ctest --test-dir build-asan --output-on-failure -j "$jobs" --timeout 300 \
        --no-tests=error -LE "$gl" || status=1
    local driver
    driver="$(dpkg -L libgl1-mesa-dri 2>/dev/null | grep -m 1 '/swrast_dri\.so$' || true)"
    "${display[@]}" env ${driver:+LD_PRELOAD="$driver"} ctest --test-dir build-asan \
        --output-on-failure -j "$jobs" --timeout 300 --no-tests=error -L "$gl" || status=1
    return "$status"
}

# One fuzz target for $fuzz_seconds; only its last lines, the statistics, are shown.
fuzz_briefly() {
    local log="build-asan/fuzz-$1.log"
    if bash scripts/fuzz.sh "$1" "$fuzz_seconds" >"$log" 2>&1; then
        grep -E '^(Done|stat::number_of_executed_units)' "$log" || tail -n 3 "$log"
        return 0
    fi
    tail -n 60 "$log"
    return 1
}

# 200 level ends of the bot under the sanitizers, on a fresh data folder; any report ends it.
soak() {
    local folder
    folder="$(mktemp -d)"
    local status=0
    build-asan/beltbistro --headless --autoplay --levels 200 --seed 1 --data-dir "$folder" \
        >"$soak_log" 2>&1 || status=1
    rm -rf "$folder"
    ((status == 0)) && tail -n 1 "$soak_log" | grep -q '^autoplay: 200 played'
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
        check tests "${display[@]}" ctest --test-dir build --output-on-failure -j "$jobs" \
            --timeout 300 --no-tests=error -E "$crash_tests" || true

        section "crash injection: a kill at every write of a purchase and a level advance, 50 kills during play"
        check crash-injection ctest --test-dir build --output-on-failure -j "$jobs" \
            --timeout 300 --no-tests=error -R "$crash_tests" || true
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

section "layers: no file of src/ includes a higher layer"
check layers bash scripts/check-layers.sh || true

section "format: clang-format of src/ tests/ bench/ fuzz/ tools/"
check format format_check || true

section "sanitizers: build-asan/ (clang 14, ASan + UBSan, fuzz targets)"
if check sanitizer-build bash scripts/sanitizer-build.sh; then
    export ASAN_OPTIONS="detect_leaks=1:check_initialization_order=1"
    export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
    export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan-gl-driver.supp"
    if [[ -x /usr/lib/llvm-14/bin/llvm-symbolizer ]]; then
        export ASAN_SYMBOLIZER_PATH=/usr/lib/llvm-14/bin/llvm-symbolizer
    fi

    # The soak plays on one core while the sanitized tests and the fuzzers use the other.
    soak_log=build-asan/soak.log
    soak_begin=$SECONDS
    soak &
    soak_pid=$!

    section "sanitizers: ctest"
    check sanitizer-tests sanitized_ctest || true

    section "fuzzing: $fuzz_seconds s per target"
    for target in save_files authored_content; do
        check "fuzz-$target" fuzz_briefly "$target" || true
    done

    section "soak: 200 levels of headless autoplay under the sanitizers"
    if wait "$soak_pid"; then
        tail -n 1 "$soak_log"
        echo "---- soak: ok ($((SECONDS - soak_begin)) s, beside the sections above)"
    else
        tail -n 40 "$soak_log"
        echo "---- soak: FAILED ($((SECONDS - soak_begin)) s)"
        failed+=(soak)
    fi
fi

echo
if ((${#failed[@]} > 0)); then
    echo "==== test.sh: FAILED: ${failed[*]} ($((SECONDS - started)) s) ===="
    exit 1
fi
echo "==== test.sh: every check passed ($((SECONDS - started)) s) ===="
