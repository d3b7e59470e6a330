#!/usr/bin/env bash
# The CPU the window uses while nobody touches it: ordvik starts in a virtual display in a
# prepared program folder, is left to settle, and its CPU time (user + system, from
# /proc/PID/stat) is read over a span of wall time. Prints CPU seconds per wall second; an idle
# window should stay below 0.01.
# Usage: bench/idle_cpu.sh ORDVIK PROGRAM_DIR [SECONDS [SETTLE_SECONDS]]
# Needs xvfb-run (Debian's xvfb and xauth). Run it outside a display; it makes its own.
set -euo pipefail
if [ "$#" -lt 2 ]; then
  echo "usage: $0 ORDVIK PROGRAM_DIR [SECONDS [SETTLE_SECONDS]]" >&2
  exit 2
fi
ordvik=$(realpath "$1")
program_dir=$2
span=${3:-10}
settle=${4:-5}

if [ -z "${IDLE_CPU_INSIDE:-}" ]; then
  exec env IDLE_CPU_INSIDE=1 xvfb-run -a -s '-screen 0 1280x800x24' "$0" "$@"
fi

cd "$program_dir"
"$ordvik" > /dev/null 2>&1 &
pid=$!
trap 'kill "$pid" 2> /dev/null; wait "$pid" 2> /dev/null || true' EXIT

# utime + stime in clock ticks: fields 14 and 15, counted after the command name's closing
# parenthesis, since the name itself may hold blanks.
cpu_ticks() {
  local stat rest
  stat=$(< "/proc/$pid/stat")
  rest=${stat##*) }
  # shellcheck disable=SC2086
  set -- $rest
  echo $((${12} + ${13}))
}

# Every wake-up of the main thread (a timer, a posted event) is a voluntary context switch.
wakeups() {
  awk '/^voluntary_ctxt_switches/ { print $2 }' "/proc/$pid/task/$pid/status"
}

sleep "$settle"
kill -0 "$pid" 2> /dev/null || { echo "ordvik ended before the measure" >&2; exit 1; }
hz=$(getconf CLK_TCK)
start_ticks=$(cpu_ticks)
start_wakeups=$(wakeups)
start_ns=$(date +%s%N)
sleep "$span"
end_ticks=$(cpu_ticks)
end_wakeups=$(wakeups)
end_ns=$(date +%s%N)
awk -v t=$((end_ticks - start_ticks)) -v hz="$hz" -v ns=$((end_ns - start_ns)) \
  -v w=$((end_wakeups - start_wakeups)) 'BEGIN {
  cpu = t / hz; wall = ns / 1e9
  printf "idle window: %.2f s of CPU in %.2f s of wall time: %.4f CPU s per wall s\n", cpu, wall, cpu / wall
  printf "main thread: %.1f wake-ups per second\n", w / wall
}'
