#!/bin/sh
# hex and unhex against the copies they cannot beat, on one random file, in the same run:
# hex against cat of its own output into a file (hex writes its lines to a file the same way),
# unhex against cp of its result plus sync of the copy (unhex flushes its file to disk).
# The commands take turns; the ratio is ordvik-lex / copy per round, and the median and the
# range over the rounds are printed (ratio < 1.5 is the goal).
# Usage: bench/hex_floor_bench.sh PATH/TO/ordvik-lex [SIZE_MB [ROUNDS]]
set -eu
lex=$1
mb=${2:-100}
rounds=${3:-7}
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
head -c $((mb * 1024 * 1024)) /dev/urandom >"$dir/in.bin"
"$lex" hex "$dir/in.bin" >"$dir/in.hex"

seconds() {
  start=$(date +%s%N)
  "$@"
  end=$(date +%s%N)
  echo "$start $end" | awk '{ printf "%.4f\n", ($2 - $1) / 1e9 }'
}

hexr=""; unhexr=""; hext=""; catt=""; unhext=""; cpt=""
i=0
while [ "$i" -lt "$rounds" ]; do
  a=$(seconds sh -c "\"$lex\" hex \"$dir/in.bin\" >\"$dir/out.hex\"")
  b=$(seconds sh -c "cat \"$dir/in.hex\" >\"$dir/copy.hex\"")
  c=$(seconds "$lex" unhex "$dir/in.hex" "$dir/out.bin")
  d=$(seconds sh -c "cp \"$dir/out.bin\" \"$dir/copy.bin\" && sync \"$dir/copy.bin\"")
  hext="$hext $a"; catt="$catt $b"; unhext="$unhext $c"; cpt="$cpt $d"
  hexr="$hexr $(awk -v a="$a" -v b="$b" 'BEGIN { printf "%.3f", a / b }')"
  unhexr="$unhexr $(awk -v a="$c" -v b="$d" 'BEGIN { printf "%.3f", a / b }')"
  i=$((i + 1))
done
# The results must be the copies' bytes before their speed means anything.
cmp -s "$dir/in.hex" "$dir/out.hex" || { echo "hex gav en annan text" >&2; exit 1; }
cmp -s "$dir/in.bin" "$dir/out.bin" || { echo "unhex gav inte tillbaka filen" >&2; exit 1; }

stats() { tr ' ' '\n' | grep . | sort -n | awk '{ v[NR] = $1 } END {
  printf "median %.3f (min %.3f, max %.3f)", v[int((NR + 1) / 2)], v[1], v[NR] }'; }
echo "$mb MiB random bytes, $rounds rounds taking turns (ratio = ordvik-lex / copy; goal <= 1.5)"
echo "hex   $(echo "$hext" | stats) s   cat        $(echo "$catt" | stats) s   ratio $(echo "$hexr" | stats)"
echo "unhex $(echo "$unhext" | stats) s   cp + sync  $(echo "$cpt" | stats) s   ratio $(echo "$unhexr" | stats)"
