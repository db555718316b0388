#!/usr/bin/env bash
# The shipped systemd unit must load cleanly: systemd-analyze verify in a scratch root that holds
# the system's own units and a stand-in program at the unit's ExecStart path. Any warning fails.
# Usage: server_deploy_unit.sh BUILD_FOLDER [UNIT_FILE] (default: both units in server/deploy)
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
unit=${2:-$source_dir/server/deploy/vorlo-server.service}
if ! command -v systemd-analyze >/dev/null; then
    echo "FAIL: systemd-analyze is missing (package systemd, listed in tools/deps.txt)"
    exit 1
fi
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
mkdir -p "$root/usr/lib/systemd" "$root/etc/systemd/system" "$root/tmp"
cp -r /usr/lib/systemd/system "$root/usr/lib/systemd/"
program=$(sed -n 's/^ExecStart=\([^ ]*\).*/\1/p' "$unit")
[ -n "$program" ] || { echo "no ExecStart in $unit"; exit 1; }
mkdir -p "$root$(dirname "$program")"
printf '#!/bin/sh\n' >"$root$program"
chmod 755 "$root$program"
cp "$unit" "$root/etc/systemd/system/"
name=$(basename "$unit")
# A template is checked through one of its instances.
if [[ $name == *@.service ]]; then
    instance=${name%@.service}@8081.service
    ln -s "$name" "$root/etc/systemd/system/$instance"
    mkdir -p "$root/etc/vorlo-server"
    echo "VORLO_DB=postgresql://vorlo@localhost/vorlo" >"$root/etc/vorlo-server/environment"
    name=$instance
fi
if ! out=$(systemd-analyze verify --man=no --root="$root" "/etc/systemd/system/$name" 2>&1); then
    echo "$out"
    echo "FAIL: systemd-analyze verify refused the unit"
    exit 1
fi
if [ -n "$out" ]; then
    echo "$out"
    echo "FAIL: systemd-analyze verify warned about the unit"
    exit 1
fi
echo "systemd-analyze verify: $name is clean"
# Without a unit named, the template for several instances is checked next.
if [ -z "${2:-}" ]; then
    exec bash "$0" "$1" "$source_dir/server/deploy/vorlo-server@.service"
fi
