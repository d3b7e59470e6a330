#!/usr/bin/env bash
# Installs what is missing, builds, prepares the program folder and starts the window there.
set -euo pipefail
cd "$(dirname "$0")"
. scripts/common.sh

install_packages
configure_and_build build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORDVIK_WINDOW=ON
dir=$(program_dir)
prepare_program_folder "$PWD/build/src/ordvik-lex" "$dir"

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  say "Ingen bildskärm hittades (varken DISPLAY eller WAYLAND_DISPLAY är satt)."
  say "Starta fönstret i en virtuell bildskärm med:  xvfb-run -s '-screen 0 1280x800x24' ./run.sh"
  exit 1
fi
cd "$dir"
exec "$OLDPWD/build/src/ordvik"
