#!/usr/bin/env bash
# Builds the benchmarks in Release (into build-release/), runs every benchmark program of bench/
# with JSON output (into build-release/bench-results/), and prints the README's performance table
# from those results: figure, budget and verdict for each measure (scripts/bench-table.py).
#
#   scripts/bench.sh               build, run every program, print the table
#   scripts/bench.sh --table-only  print the table from the last results without running anything
#
# BENCH_PROGRAMS="FrameBench SaveBench" runs only those programs (the others' last results stay).
set -euo pipefail

cd "$(dirname "${BASH_SOURCE[0]}")/.."

build=build-release
results="$build/bench-results"

if [[ "${1:-}" != "--table-only" ]]; then
    jobs="$(nproc)"
    ((jobs > 8)) && jobs=8
    cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBELTBISTRO_BUILD_BENCH=ON \
        >&2
    cmake --build "$build" -j "$jobs" >&2
    mkdir -p "$results"
    # The render benchmark needs an X display for its GL context.
    display=()
    if [[ -z "${DISPLAY:-}" ]] && command -v xvfb-run >/dev/null; then
        display=(xvfb-run -a)
    fi
    programs="${BENCH_PROGRAMS:-$(find bench -maxdepth 1 -name '*.cpp' -printf '%f\n' | sed 's/\.cpp$//' | sort)}"
    for program in $programs; do
        echo "running $program" >&2
        "${display[@]}" "$build/bench/$program" --benchmark_out="$results/$program.json" \
            --benchmark_out_format=json >&2
    done
fi

python3 scripts/bench-table.py "$results"
