#!/usr/bin/env bash
# Runs a fuzzer once on every file of the given folders and fails when any input fails: a
# finding, a sanitizer's report, a leak or a timeout. A folder without a single input fails too,
# so a lost corpus cannot pass as a clean replay.
#
#   fuzz/replay.sh FUZZER FOLDER...
set -euo pipefail

[ $# -ge 2 ] || {
  echo "Användning: fuzz/replay.sh FUZZER MAPP..." >&2
  exit 2
}
fuzzer=$1
shift

inputs=()
for folder in "$@"; do
  mapfile -t found < <(find "$folder" -type f | LC_ALL=C sort)
  if [ ${#found[@]} -eq 0 ]; then
    echo "Inga indata i $folder" >&2
    exit 1
  fi
  inputs+=("${found[@]}")
done

# Files, not folders, as arguments: libFuzzer then runs each input once and writes nothing.
log=$(mktemp)
trap 'rm -f "$log"' EXIT
status=0
"$fuzzer" -timeout=30 -rss_limit_mb=4096 "${inputs[@]}" >"$log" 2>&1 || status=$?
cat "$log"
if [ $status -ne 0 ]; then
  echo "$(basename "$fuzzer"): ett indata misslyckades (status $status)" >&2
  exit 1
fi
ran=$(grep -c '^Executed ' "$log" || true)
if [ "$ran" -ne ${#inputs[@]} ]; then
  echo "$(basename "$fuzzer"): $ran av ${#inputs[@]} indata kördes" >&2
  exit 1
fi
echo "$(basename "$fuzzer"): ${#inputs[@]} indata utan fynd"
