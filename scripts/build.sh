#!/usr/bin/env bash
# Configures (the first time) and builds everything into build/, showing the
# build's progress.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ ! -f build/build.ninja ]; then
  echo "Configuring the build in build/ ..."
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
echo "Building (the first build takes a few minutes) ..."
cmake --build build --parallel "$(nproc)"
