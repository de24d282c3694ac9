#!/usr/bin/env bash
# Takes the README's screenshots of the standalone application: window sizes XS and XL, each
# on the main page and, after a click on the gear, on the preset page with a small preset tree
# whose first folder is opened in the browser's second column. The application runs under its
# own Xvfb server with a temporary HOME whose "GuiSettings.txt" sets the size.
#
# Usage: tools/take-screenshots.sh [build-folder]   (default: build/)
# Writes docs/screenshots/{xs,xl}-{main,preset}-page.png.
set -euo pipefail

source_dir="$(cd "$(dirname "$0")/.." && pwd)"
build_dir="${1:-$source_dir/build}"
out_dir="$source_dir/docs/screenshots"
app="$build_dir/targets/Ambrivox_artefacts/Release/Standalone/Ambrivox"

"$source_dir/tools/install-packages.sh" xvfb xauth xdotool imagemagick

[ -f "$build_dir/build.ninja" ] || "$source_dir/tools/configure.sh" "$build_dir"
cmake --build "$build_dir" --target Ambrivox_Standalone

display_number=90
while [ -e "/tmp/.X${display_number}-lock" ]; do
    display_number=$((display_number + 1))
done
export DISPLAY=":${display_number}"

work_dir="$(mktemp -d)"
xvfb_pid=""
app_pid=""
cleanup() {
    [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work_dir"
}
trap cleanup EXIT

Xvfb "$DISPLAY" -screen 0 1920x1080x24 -nolisten tcp >"$work_dir/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 50); do
    xdotool getdisplaygeometry >/dev/null 2>&1 && break
    sleep 0.1
done

mkdir -p "$out_dir"

# name, guiSize, editor width and main-page height at that size
for step in "xs 0 800 178" "xl 1 1600 355"; do
    read -r name size editor_width editor_height <<<"$step"

    home="$work_dir/home-$name"
    mkdir -p "$home/.config/Ambrivox/0"
    printf 'Size = %s;\nKnob Resolution = 0;\nFPS = 30;\nZeroPreset = 1;\nMonoMode = 0;\n' "$size" \
        >"$home/.config/Ambrivox/0/GuiSettings.txt"
    # A daily update check that is never due: the application asks no server.
    mkdir -p "$home/.config/Brekkon Audio Atelier/Ambrivox"
    printf '365:::9999' >"$home/.config/Brekkon Audio Atelier/Ambrivox/UpdateSettings.ini"

    presets="$home/.local/share/Brekkon Audio Atelier/Presets/Ambrivox"
    mkdir -p "$presets/Halls" "$presets/Rooms" "$presets/Plates"
    for preset in "Cathedral" "Small Studio" "Halls/Concert Hall" "Halls/Chamber" "Halls/Long Tail" \
        "Rooms/Drum Room" "Rooms/Vocal Booth"; do
        printf '<?xml version="1.0" encoding="UTF-8"?>\r\n\r\n<state/>\r\n' >"$presets/$preset.fxb"
    done

    HOME="$home" XDG_CONFIG_HOME="" XDG_DATA_HOME="" "$app" >"$work_dir/app-$name.log" 2>&1 &
    app_pid=$!

    window=""
    for _ in $(seq 100); do
        window="$(xdotool search --onlyvisible --name '^Ambrivox$' 2>/dev/null | head -n 1 || true)"
        [ -n "$window" ] && break
        sleep 0.1
    done
    [ -n "$window" ] || { echo "take-screenshots.sh: the application window did not appear" >&2; exit 1; }

    # The window opens centred; the preset page doubles its height downwards, which at XL would
    # reach past the bottom of the screen and be cut off in the picture.
    xdotool windowmove "$window" 0 0

    # Let the editor's size timer and the combo box's asynchronous selection settle.
    sleep 2
    import -window "$window" "$out_dir/$name-main-page.png"

    # The editor fills the bottom of the window, below the title bar and any notice; the
    # gear's centre lies at (694, 59) in editor coordinates of size XS, scaled by 1 + size.
    eval "$(xdotool getwindowgeometry --shell "$window")"
    left=$(((WIDTH - editor_width) / 2))
    top=$((HEIGHT - editor_height))
    gear_x=$(awk -v s="$size" -v l="$left" 'BEGIN { printf "%d", l + 694 * (1 + s) }')
    gear_y=$(awk -v s="$size" -v t="$top" 'BEGIN { printf "%d", t + 59 * (1 + s) }')
    xdotool mousemove --window "$window" "$gear_x" "$gear_y" click 1

    sleep 1

    # The first row of the browser's first column ("Halls"): the column's table starts 8 pixels
    # inside the column at (7, 5), below a header of 28 pixels; rows are 22 pixels high. The
    # preset bar is the lower half of the page, so it starts one main-page height down.
    row_x=$(awk -v s="$size" -v l="$left" 'BEGIN { printf "%d", l + 80 * (1 + s) }')
    row_y=$(awk -v s="$size" -v t="$top" -v h="$editor_height" 'BEGIN { printf "%d", t + h + 5 * (1 + s) + 8 + 28 + 11 }')
    xdotool mousemove --window "$window" "$row_x" "$row_y" click 1

    sleep 1
    import -window "$window" "$out_dir/$name-preset-page.png"

    kill "$app_pid"
    wait "$app_pid" 2>/dev/null || true
    app_pid=""
done

echo "Screenshots written to $out_dir"
