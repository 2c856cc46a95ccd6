#!/usr/bin/env bash
# Runs one libFuzzer target of fuzz/ for a while, built with the sanitizers (scripts/
# sanitizer-build.sh). It starts from the seed corpus in fuzz/corpus/TARGET and keeps what it finds
# in build-asan/fuzz-corpus/TARGET, so a later run goes on from there; the repository's seeds are
# only read. An input that breaks a promise is written to build-asan/fuzz-artifacts/ and the run
# fails.
#
# Usage: scripts/fuzz.sh TARGET [SECONDS]
#   TARGET   save_files (the six save files) or authored_content (assets/*.json)
#   SECONDS  how long to run, default 600
set -euo pipefail

cd "$(dirname "${BASH_SOURCE[0]}")/.."

usage() {
    echo "usage: scripts/fuzz.sh save_files|authored_content [SECONDS]" >&2
    exit 2
}

(($# >= 1 && $# <= 2)) || usage
target="$1"
seconds="${2:-600}"
[[ -d "fuzz/corpus/$target" ]] || usage
[[ "$seconds" =~ ^[1-9][0-9]*$ ]] || usage

bash scripts/sanitizer-build.sh "fuzz_$target"

work="build-asan/fuzz-corpus/$target"
artifacts="build-asan/fuzz-artifacts"
mkdir -p "$work" "$artifacts"
# The load must never take long: an input that needs a second is a fault (-timeout).
exec "build-asan/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=10 \
    -dict=fuzz/beltbistro.dict -artifact_prefix="$artifacts/$target-" -print_final_stats=1 \
    "$work" "fuzz/corpus/$target"
