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
  # Every test, then again where the C library's locale writes "," (French) and
  # a two-byte decimal sign (Pashto): the program must not depend on it.
  test) sh tools/locales.sh fr_FR.UTF-8 ps_AF.UTF-8
        cmake --build "$build"
        cd "$build"
        ctest --output-on-failure --no-tests=error -j "$(nproc)"
        for l in fr_FR.UTF-8 ps_AF.UTF-8; do
          echo "Every test again under LC_ALL=$l"
          LC_ALL=$l ctest --output-on-failure --no-tests=error -j "$(nproc)"
        done ;;
esac
