#!/usr/bin/env bash
# The whole test suite once more, built with clang, AddressSanitizer and
# UndefinedBehaviorSanitizer (any finding fails its test), together with the
# fuzz targets' replay of their seeds and regression inputs and a smoke run
# of a few seconds each (ctest label "fuzz"). Builds in build-sanitize/,
# without benchmarks. GL tests run on a virtual display, as in scripts/test.sh.
#
#   bash scripts/sanitize.sh              everything
#   bash scripts/sanitize.sh -LE fuzz     the test suite only (any ctest arguments)
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh --test-tools
build=build-sanitize
if [ ! -f "$build/build.ninja" ]; then
  echo "Configuring the sanitizer build in $build/ ..."
  CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DVELMORA_SANITIZE=ON -DVELMORA_FUZZ=ON -DVELMORA_BUILD_BENCHMARKS=OFF > /dev/null
fi
echo "Building the sanitizer build ..."
cmake --build "$build" --parallel "$(nproc)"
# Reports name files and lines with the symbolizer of the compiler's release.
for symbolizer in /usr/lib/llvm-14/bin/llvm-symbolizer "$(command -v llvm-symbolizer || true)"; do
  if [ -x "$symbolizer" ]; then export ASAN_SYMBOLIZER_PATH=$symbolizer; break; fi
done
xvfb-run -a -s "-screen 0 1280x1024x24" ctest --test-dir "$build" --output-on-failure --parallel "$(nproc)" "$@"
