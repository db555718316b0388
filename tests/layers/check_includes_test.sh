#!/usr/bin/env bash
# The include check on a small tree: it names each upward include with its file and line, lets the
# folders it is not told about be, and passes a clean tree.
set -euo pipefail
check="$(dirname "$0")/check_includes.sh"
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
mkdir -p "$tree"/low "$tree"/mid "$tree"/side "$tree"/high "$tree"/engine
printf '#pragma once\n' >"$tree"/high/Top.h
printf '#pragma once\n' >"$tree"/mid/Middle.h
printf '#include "low/Base.h"\n#include "engine/Node.h"\n#include <vector>\n' >"$tree"/low/Base.cpp
printf '#include "mid/Middle.h"\n#include "low/Base.h"\n' >"$tree"/mid/Middle.cpp
printf '#include "mid/Middle.h"\n#include "high/Top.h"\n' >"$tree"/side/Other.cpp
printf '#include "high/Top.h"\n' >"$tree"/engine/Node.cpp

fail() {
    echo "FAILED: $*"
    exit 1
}

bash "$check" "$tree" low mid high side >/dev/null || fail "a clean tree was refused"
# A folder that is missing is a fault, not a pass.
bash "$check" "$tree" low nothere mid high side >/dev/null 2>&1 && fail "a missing folder passed"

printf '#include "low/Base.h"\n  #  include "high/Top.h"\n' >"$tree"/low/Base.h
printf '#include <mid/Middle.h>\n' >"$tree"/low/Lower.cpp
if out=$(bash "$check" "$tree" low mid high side); then
    fail "upward includes passed: $out"
fi
grep -qx 'low/Base.h:2 includes high/Top.h: low may not include the higher high' <<<"$out" ||
    fail "the include from a header is not named: $out"
grep -qx 'low/Lower.cpp:1 includes mid/Middle.h: low may not include the higher mid' <<<"$out" ||
    fail "the angled include is not named: $out"
grep -qx '2 upward includes' <<<"$out" || fail "wrong count: $out"

echo "the include check finds what it must"
