#!/bin/sh
# Builds tools/resource-generator and regenerates every embedded picture in
# resources/images/.
#
# Usage: tools/make-resources.sh [build-folder] [file-name ...]
#   build-folder  defaults to /tmp/ambrivox-resgen-build
#   file-name     optional: regenerate only these files (e.g. bypass_off.png)
#
# Needs cmake, ninja and Debian's JUCE 7.0.5 (juce-modules-source).
set -eu

here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/.." && pwd)
build=${1:-/tmp/ambrivox-resgen-build}
[ $# -gt 0 ] && shift

cmake -S "$here/resource-generator" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build "$build" --target AmbrivoxResGen

exe=$(find "$build" -type f -name AmbrivoxResGen -perm -u+x | head -n 1)
[ -n "$exe" ] || { echo "make-resources.sh: generator executable not found" >&2; exit 1; }

mkdir -p "$root/resources/images"
"$exe" "$root/resources/images" "$@"
