#!/usr/bin/env bash
# Checks the layers of src/: a header or source file never includes one of a higher layer.
# Layers, lowest first (the README's layout section):
#   platform <- data <- core <- play (level, baggage, customers) and decor <- jokers <- ui <- scene
#   <- render <- app
# Folders of one layer may include each other. A folder of src/ missing from the list below is a
# fault too, so a new folder gets its place before it is used. Prints every offending include and
# exits non-zero when there is one.
set -euo pipefail

cd "$(dirname "${BASH_SOURCE[0]}")/.."

declare -A rank=(
    [platform]=0
    [data]=1
    [core]=2
    [level]=3 [baggage]=3 [customers]=3 [decor]=3
    [jokers]=4
    [ui]=5
    [scene]=6
    [render]=7
    [app]=8
)

faults=0
checked=0
for folder in src/*/; do
    folder="${folder#src/}"
    folder="${folder%/}"
    if [[ -z "${rank[$folder]+set}" ]]; then
        echo "  src/$folder/ has no layer in scripts/check-layers.sh"
        faults=$((faults + 1))
    fi
done

while IFS= read -r -d '' file; do
    checked=$((checked + 1))
    own="${file#src/}"
    own="${own%%/*}"
    [[ -n "${rank[$own]+set}" ]] || continue
    while IFS=: read -r line target; do
        [[ -n "${rank[$target]+set}" ]] || continue
        if ((rank[$target] > rank[$own])); then
            echo "  $file:$line includes $target/, a higher layer than $own/"
            faults=$((faults + 1))
        fi
    done < <(grep -n -o -E '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[a-z]+/' "$file" |
        sed -E 's/^([0-9]+):.*"([a-z]+)\/$/\1:\2/')
done < <(find src -type f \( -name '*.h' -o -name '*.cpp' \) -print0 | sort -z)

if ((faults > 0)); then
    echo "$faults include(s) against the layers, in $checked files"
    exit 1
fi
echo "checked $checked files: every include stays within its layer or below"
