#!/usr/bin/env bash
# Builds everything and runs every test. Exits non-zero on any failure.
set -euo pipefail

source_dir="$(cd "$(dirname "$0")/.." && pwd)"
build_dir="$source_dir/build"

"$source_dir/tools/install-build-deps.sh"
"$source_dir/tools/configure.sh" "$build_dir"
cmake --build "$build_dir" --parallel "$(nproc)"
# A test that hangs fails after 15 minutes instead of holding the run; the longest took 82 s
# beside a full compile.
ctest --test-dir "$build_dir" --output-on-failure --parallel "$(nproc)" --timeout 900
