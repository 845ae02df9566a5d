#!/usr/bin/env bash
# Sets up, builds and runs every test (GL tests on a virtual display); then
# the same suite under the sanitizers, with the fuzz targets' replay and smoke
# runs (scripts/sanitize.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
# Every package of both halves in one installation.
bash scripts/setup.sh --test-tools
bash scripts/build.sh
xvfb-run -a -s "-screen 0 1280x1024x24" ctest --test-dir build --output-on-failure --parallel "$(nproc)"
bash scripts/sanitize.sh
