#!/usr/bin/env bash
# Sets up, builds and starts Velmora in a fresh copy of the shipped working
# directory (run/<date-time>/).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh
run="run/$(date +%Y%m%d-%H%M%S)"
mkdir -p run
cp -r workdir "$run"
if [ ! -x build/workbench/Velmora ]; then
  echo "Built. The Velmora window is not part of this build yet; the working directory is in $run."
  exit 0
fi
cd "$run"
exec ../../build/workbench/Velmora
