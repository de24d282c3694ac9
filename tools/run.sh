#!/usr/bin/env bash
# Builds the deliverables, installs the plug-ins into this user's plug-in folders
# (~/.vst3, ~/.vst and ~/.clap) and starts the standalone application, which needs a graphical
# session.
set -euo pipefail

source_dir="$(cd "$(dirname "$0")/.." && pwd)"
build_dir="$source_dir/build"
artefacts="$build_dir/targets/Ambrivox_artefacts/Release"

"$source_dir/tools/install-build-deps.sh"
"$source_dir/tools/configure.sh" "$build_dir"
cmake --build "$build_dir" --parallel "$(nproc)" --target Ambrivox_Standalone Ambrivox_VST3 Ambrivox_VST Ambrivox_CLAP

mkdir -p "$HOME/.vst3" "$HOME/.vst" "$HOME/.clap"
rm -rf "$HOME/.vst3/Ambrivox.vst3"
cp -R "$artefacts/VST3/Ambrivox.vst3" "$HOME/.vst3/"
cp "$artefacts/VST/Ambrivox.so" "$HOME/.vst/"
cp "$artefacts/CLAP/Ambrivox.clap" "$HOME/.clap/"
echo "Installed $HOME/.vst3/Ambrivox.vst3, $HOME/.vst/Ambrivox.so and $HOME/.clap/Ambrivox.clap"

# Without a display the framework's window crashes instead of saying why.
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "Ambrivox needs a graphical session to start: neither DISPLAY nor WAYLAND_DISPLAY is set." >&2
    echo "The plug-ins are installed; run this again from a desktop session to start the application." >&2
    exit 1
fi

exec "$artefacts/Standalone/Ambrivox"
