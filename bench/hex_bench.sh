#!/bin/sh
# ByToHex and HexToBy from the command line against xxd and xxd -r, on one random file, in the
# same run: MB/s of the binary file's size for each, and the ratios ordvik-lex / xxd.
# Usage: bench/hex_bench.sh PATH/TO/ordvik-lex [SIZE_MB [ROUNDS]]
set -eu
lex=$1
mb=${2:-100}
rounds=${3:-3}
command -v xxd >/dev/null || { echo "xxd saknas (apt-get install xxd)" >&2; exit 1; }
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
head -c $((mb * 1024 * 1024)) /dev/urandom >"$dir/in.bin"

# Seconds of one run, from a monotonic nanosecond clock.
seconds() {
  start=$(date +%s%N)
  "$@"
  end=$(date +%s%N)
  echo "$start $end" | awk '{ printf "%.3f\n", ($2 - $1) / 1e9 }'
}
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

hex=""; xxdf=""; unhex=""; xxdr=""
i=0
while [ "$i" -lt "$rounds" ]; do
  # The tools take turns, so a drift of the machine's speed touches both alike.
  hex="$hex $(seconds sh -c "\"$lex\" hex \"$dir/in.bin\" >\"$dir/in.hex\"")"
  xxdf="$xxdf $(seconds sh -c "xxd \"$dir/in.bin\" >\"$dir/in.xxd\"")"
  unhex="$unhex $(seconds "$lex" unhex "$dir/in.hex" "$dir/out.bin")"
  xxdr="$xxdr $(seconds xxd -r "$dir/in.xxd" "$dir/out.xxd.bin")"
  i=$((i + 1))
done
# Both directions must give the file back before their speed means anything.
"$lex" unhex "$dir/in.hex" "$dir/out.bin"
cmp -s "$dir/in.bin" "$dir/out.bin" || { echo "unhex gav inte tillbaka filen" >&2; exit 1; }
cmp -s "$dir/in.bin" "$dir/out.xxd.bin" || { echo "xxd -r gav inte tillbaka filen" >&2; exit 1; }

report() {
  name=$1; ours=$(echo "$2" | tr ' ' '\n' | grep . | median)
  theirs=$(echo "$3" | tr ' ' '\n' | grep . | median)
  awk -v n="$name" -v mb="$mb" -v a="$ours" -v b="$theirs" 'BEGIN {
    printf "%-14s %7.1f MB/s (%.2f s)   xxd %7.1f MB/s (%.2f s)   ratio %.2f\n",
           n, mb / a, a, mb / b, b, b / a }'
}
echo "$mb MiB random bytes, median of $rounds rounds (MB = MiB; ratio > 1: ordvik-lex faster)"
report "hex" "$hex" "$xxdf"
report "unhex" "$unhex" "$xxdr"
