#!/usr/bin/env bash
# Runs tools/run.sh in a copy of the tree whose build steps are stand-ins and whose
# "application" only records that it was started, once per display setting:
#   no display at all, or only empty variables: refuses to start, says why, exits non-zero,
#     and leaves the plug-ins installed;
#   an X or a Wayland display: starts the application.
# Usage: RunScriptTest.sh <path of tools/run.sh>
set -euo pipefail

run_script="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0

make_tree() {
    local tree="$1"
    mkdir -p "$tree/tools" "$tree/bin"
    cp "$run_script" "$tree/tools/run.sh"
    printf '#!/bin/sh\nexit 0\n' >"$tree/tools/install-build-deps.sh"
    printf '#!/bin/sh\nexit 0\n' >"$tree/tools/configure.sh"
    printf '#!/bin/sh\nexit 0\n' >"$tree/bin/cmake"
    chmod +x "$tree/tools/"*.sh "$tree/bin/cmake"

    local artefacts="$tree/build/targets/Ambrivox_artefacts/Release"
    mkdir -p "$artefacts/VST3/Ambrivox.vst3/Contents/x86_64-linux" "$artefacts/VST" "$artefacts/CLAP" \
        "$artefacts/Standalone"
    touch "$artefacts/VST3/Ambrivox.vst3/Contents/x86_64-linux/Ambrivox.so" "$artefacts/VST/Ambrivox.so" \
        "$artefacts/CLAP/Ambrivox.clap"
    printf '#!/bin/sh\ntouch "%s/started"\n' "$tree" >"$artefacts/Standalone/Ambrivox"
    chmod +x "$artefacts/Standalone/Ambrivox"
}

# name, then the display variables to set (none: both unset)
check() {
    local name="$1" expect_start="$2"
    shift 2
    local tree="$work/$name"
    make_tree "$tree"
    mkdir -p "$tree/home"

    local status=0
    env -u DISPLAY -u WAYLAND_DISPLAY HOME="$tree/home" PATH="$tree/bin:$PATH" "$@" \
        bash "$tree/tools/run.sh" >"$tree/out" 2>"$tree/err" || status=$?

    local problems=()
    [ -d "$tree/home/.vst3/Ambrivox.vst3" ] || problems+=("VST3 not installed")
    [ -f "$tree/home/.vst/Ambrivox.so" ] || problems+=("VST2 not installed")
    [ -f "$tree/home/.clap/Ambrivox.clap" ] || problems+=("CLAP not installed")

    if [ "$expect_start" = yes ]; then
        [ "$status" -eq 0 ] || problems+=("exit status $status")
        [ -e "$tree/started" ] || problems+=("application not started")
    else
        [ "$status" -ne 0 ] || problems+=("exit status 0")
        [ ! -e "$tree/started" ] || problems+=("application started")
        grep -q "graphical session" "$tree/err" || problems+=("no word about the graphical session")
    fi

    if [ ${#problems[@]} -eq 0 ]; then
        echo "ok   $name"
    else
        echo "FAIL $name: ${problems[*]}"
        sed 's/^/     /' "$tree/err"
        failures=$((failures + 1))
    fi
}

check no_display no
check empty_display_variables no DISPLAY= WAYLAND_DISPLAY=
check x_display yes DISPLAY=:5
check wayland_display yes WAYLAND_DISPLAY=wayland-0

exit "$failures"
