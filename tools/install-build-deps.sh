#!/usr/bin/env bash
# Installs the Debian 12 packages the build and the tests need. Cheap to run before every
# build: it does nothing when they are all present.
set -euo pipefail

"$(dirname "$0")/install-packages.sh" \
    build-essential cmake ninja-build pkg-config ccache \
    juce-modules-source fst-dev \
    libgtest-dev libbenchmark-dev libssl-dev \
    xvfb xauth libxtst-dev qtractor
