#!/bin/sh
# Runs a window test on a virtual X11 display. Exits 77 (ctest's skip) when no X server can be
# started here.
command -v xvfb-run >/dev/null 2>&1 || { echo "xvfb-run saknas: testet hoppas över"; exit 77; }
xvfb-run -a -s '-screen 0 1280x800x24' true >/dev/null 2>&1 ||
  { echo "Ingen X-server kan startas: testet hoppas över"; exit 77; }
QT_QPA_PLATFORM=xcb exec xvfb-run -a -s '-screen 0 1280x800x24' "$@"
