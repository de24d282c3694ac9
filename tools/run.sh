#!/usr/bin/env bash
# Builds the deliverables, installs the plug-ins into this user's plug-in folders
# (~/.vst3, ~/.vst and ~/.clap) and starts the standalone application.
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

exec "$artefacts/Standalone/Ambrivox"
