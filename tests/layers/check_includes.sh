#!/usr/bin/env bash
# Fails when a source folder includes a header of a folder above it.
# Usage: check_includes.sh SOURCE_DIR FOLDER... (lowest first). Folders it is not given (the
# engine, outside libraries) are not checked.
set -euo pipefail
src=$1
shift
declare -A rank
level=0
for dir in "$@"; do
    rank[$dir]=$level
    level=$((level + 1))
done

faults=0
for dir in "${!rank[@]}"; do
    [[ -d $src/$dir ]] || { echo "no folder $dir in $src"; faults=$((faults + 1)); continue; }
    while IFS= read -r hit; do
        file=${hit%%:*}
        rest=${hit#*:}
        line=${rest%%:*}
        header=$(sed -E 's/^[^"<]*["<]([^">]*)[">].*/\1/' <<<"${rest#*:}")
        target=${header%%/*}
        [[ $header == */* && -n ${rank[$target]+x} ]] || continue
        if ((rank[$target] > rank[$dir])); then
            echo "${file#"$src"/}:$line includes $header: $dir may not include the higher $target"
            faults=$((faults + 1))
        fi
    done < <(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*["<]' "$src/$dir" \
                 --include='*.h' --include='*.hpp' --include='*.cpp' --include='*.cc' || true)
done
if ((faults > 0)); then
    echo "$faults upward includes"
    exit 1
fi
echo "no folder includes a higher one (order: $*)"
