#!/usr/bin/env bash
# Installs what is missing, builds, prepares the program folder and runs every test in an
# AddressSanitizer + UndefinedBehaviorSanitizer build. Exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")"
. scripts/common.sh

install_packages
# The core, the command line and their tests without Qt: a Qt include in the core fails here.
configure_and_build build-nowindow -DCMAKE_BUILD_TYPE=Debug -DORDVIK_WINDOW=OFF -DORDVIK_TESTS=ON
configure_and_build build-asan -DCMAKE_BUILD_TYPE=Debug -DORDVIK_SANITIZE=ON -DORDVIK_WINDOW=ON

export ORDVIK_PROGRAM_DIR=${ORDVIK_PROGRAM_DIR:-$PWD/build-asan/program}
prepare_program_folder "$PWD/build-asan/src/ordvik-lex" "$ORDVIK_PROGRAM_DIR"

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export QT_QPA_PLATFORM=offscreen
ctest --test-dir build-asan --output-on-failure -j2
