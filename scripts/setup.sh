#!/usr/bin/env bash
# Installs every Debian package Velmora needs to build, run and test.
# Idempotent: prints nothing and changes nothing when all is present.
#
#   bash scripts/setup.sh                 what the build and the test suite need
#   bash scripts/setup.sh --test-tools    also clang with its sanitizer and
#                                         libFuzzer runtimes (scripts/sanitize.sh,
#                                         scripts/fuzz.sh)
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev libqt6opengl6-dev qt6-charts-dev
  libgl-dev libglu1-mesa-dev freeglut3-dev libgl1-mesa-dri
  libcurl4-openssl-dev
  libgtest-dev libgmock-dev libbenchmark-dev libparasail-dev
  xvfb xauth
  python3 python3-pyftpdlib ncbi-blast+ gzip ncompress
  ncbi-data pymol-data theseus-examples dssp
  locales
)
# The sanitizer build and the fuzz targets: clang, its runtimes (AddressSanitizer,
# UndefinedBehaviorSanitizer, libFuzzer) and the symbolizer for their reports.
TEST_TOOLS=(clang libclang-rt-14-dev llvm-14)
if [ "${1:-}" = "--test-tools" ]; then PACKAGES+=("${TEST_TOOLS[@]}"); fi

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  as_root apt-get update -qq
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# A locale with a decimal comma, so the tests can show that numbers ignore it.
if ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
  as_root localedef -i de_DE -f UTF-8 de_DE.UTF-8 >/dev/null 2>&1 || true
fi
