#!/usr/bin/env bash
# Opens the CLAP and VST2 plug-ins with Debian qtractor's plug-in scanner, the helper process
# that qtractor runs to list a plug-in, and checks what it reports for each: the format, the
# name, 2 audio inputs and 2 outputs, no MIDI, 8 parameters and an editor.
# Usage: qtractor-scan.sh SCANNER CLAP_FILE VST2_FILE
set -euo pipefail

scanner="$1"
clap_file="$2"
vst2_file="$3"

home="$(mktemp -d)"
trap 'rm -rf "$home"' EXIT

scan() {
    # The scanner reads "FORMAT:file" lines and writes one "|"-separated line per plug-in.
    printf '%s:%s\n' "$1" "$2" | HOME="$home" timeout 120 "$scanner"
}

check() {
    local format="$1" file="$2" pattern="$3" report
    report="$(scan "$format" "$file")"
    echo "$report"
    if [ "$(printf '%s\n' "$report" | grep -c .)" -ne 1 ] || ! printf '%s\n' "$report" | grep -qxE "$pattern"; then
        echo "expected one line matching: $pattern" >&2
        exit 1
    fi
}

# The CLAP line ends with a number the scanner derives from the plug-in id; the VST2 line with
# the unique ID "ZQVK".
check CLAP "$clap_file" "CLAP\|Ambrivox\|2:2\|0:0\|8:0\|GUI,EXT,RT\|$clap_file\|0\|0x[0-9a-f]+"
check VST2 "$vst2_file" "VST\|Ambrivox\|2:2\|0:0\|8:0\|GUI,EXT,RT\|$vst2_file\|0\|0x5a51564b"
