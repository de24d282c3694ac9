#!/usr/bin/env bash
# Runs a test program with TMPDIR at a new folder of mode 0700, as per-user temporary folders
# and many CI runners have it; fails when the program fails or leaves anything in that folder.
# Usage: RunInAPrivateTmpdir.sh PROGRAM [ARGUMENT...]
set -euo pipefail

private_tmpdir="$(mktemp -d)"
trap 'rm -rf "$private_tmpdir"' EXIT
chmod 0700 "$private_tmpdir"

status=0
TMPDIR="$private_tmpdir" "$@" || status=$?

left="$(find "$private_tmpdir" -mindepth 1 -maxdepth 3 | LC_ALL=C sort)"
if [ -n "$left" ]; then
    echo "left in TMPDIR:"
    printf '%s\n' "$left" | cat -v
    [ "$status" -ne 0 ] || status=1
fi

exit "$status"
