#!/usr/bin/env bash
# Installs what is missing, checks the formatting, builds every configuration CI keeps from rotting
# (without Qt, Release with the benchmarks, the fuzzers with clang; the Debug ones with -Werror),
# and runs every test in an AddressSanitizer + UndefinedBehaviorSanitizer build. Exits non-zero on
# any failure.
set -euo pipefail
cd "$(dirname "$0")"
. scripts/common.sh

install_packages "${ORDVIK_CHECK_PACKAGES[@]}"
check_formatting
# Every include follows the folders' order from the ground up.
scripts/check-layers src
check_metainfo

# The core, the command line and their tests without Qt: a Qt include in the core fails here.
configure_and_build build-nowindow -DCMAKE_BUILD_TYPE=Debug -DORDVIK_WINDOW=OFF -DORDVIK_TESTS=ON \
  -DORDVIK_WERROR=ON
# The benchmarks in Release and the fuzz targets with clang are built so they cannot rot (the
# fuzz targets replay their seed corpora below); their warnings show here without stopping the
# run, since they come from other compilers' and optimisers' judgement than the Debug builds that
# are held to none.
configure_and_build build-release -DCMAKE_BUILD_TYPE=Release -DORDVIK_WINDOW=OFF -DORDVIK_TESTS=OFF \
  -DORDVIK_BENCH=ON
CXX=clang++ configure_and_build build-fuzz -DCMAKE_BUILD_TYPE=Debug -DORDVIK_FUZZ=ON \
  -DORDVIK_SANITIZE=ON -DORDVIK_WINDOW=OFF -DORDVIK_TESTS=OFF
configure_and_build build-asan -DCMAKE_BUILD_TYPE=Debug -DORDVIK_SANITIZE=ON -DORDVIK_WINDOW=ON \
  -DORDVIK_WERROR=ON

export ORDVIK_PROGRAM_DIR=${ORDVIK_PROGRAM_DIR:-$PWD/build-asan/program}
prepare_program_folder "$PWD/build-asan/src/ordvik-lex" "$ORDVIK_PROGRAM_DIR"

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export QT_QPA_PLATFORM=offscreen
ctest --test-dir build-asan --output-on-failure -j2
# Every fuzz target once over each input of its seed corpus, the kept findings among them.
ctest --test-dir build-fuzz --output-on-failure -j2
