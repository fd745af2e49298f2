#!/bin/sh
# Installs what is missing, builds, then runs the program (run) or every test (test).
set -eu
cd "$(dirname "$0")"

sh tools/paquets.sh qt6-base-dev qt6-serialport-dev qt6-translations-l10n libgtest-dev libbenchmark-dev \
  ninja-build cmake g++

build="${BUILD_DIR:-build}"
case "${1:-run}" in
  run|test) ;;
  *) echo "usage: $0 [run|test]" >&2; exit 2 ;;
esac
cmake -S . -B "$build" -G Ninja

case "${1:-run}" in
  # The program alone: a first start need not wait for every test to build.
  run)  cmake --build "$build" --target stellavigant && exec "$build/bin/stellavigant" ;;
  test) cmake --build "$build" && cd "$build" && exec ctest --output-on-failure --no-tests=error -j "$(nproc)" ;;
esac
