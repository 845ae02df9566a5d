#!/usr/bin/env bash
# Sets up, builds and starts Velmora. It works in one working directory,
# run/ in this folder: made from the shipped workdir/ at the first start;
# later starts keep the options and results found there and only add the
# shipped files that are missing.
set -euo pipefail
cd "$(dirname "$0")/.."
echo "Checking the Debian packages Velmora needs ..."
bash scripts/setup.sh
bash scripts/build.sh
if [ ! -d run ]; then
  echo "Making the working directory run/ from workdir/ ..."
else
  echo "Working directory: run/ (your options and results are kept)"
fi
mkdir -p run
(cd workdir && find . -type f) | while IFS= read -r f; do
  if [ ! -e "run/$f" ]; then
    mkdir -p "run/$(dirname "$f")"
    cp "workdir/$f" "run/$f"
  fi
done
cd run
echo "Starting Velmora ..."
exec ../build/workbench/Velmora
