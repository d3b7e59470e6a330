#!/bin/sh
# Peak resident memory of whole `ordvik-lex insert` and `ordvik-lex reverse` commands at two
# sizes of the generated lexicon and list (ordvik_tools_bench --write), and the ratio of the
# larger peak to the smaller (goal: at most 1.3, memory flat in the size of the input).
# Usage: bench/tools_memory.sh BUILD [SMALL [LARGE]]   (BUILD holds src/ordvik-lex and
# bench/ordvik_tools_bench; 1,000,000 and 5,000,000 records and entries by default)
set -eu
build=$1
small=${2:-1000000}
large=${3:-5000000}
lex=$build/src/ordvik-lex
[ -x /usr/bin/time ] || { echo "/usr/bin/time saknas (apt-get install time)" >&2; exit 1; }
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

# Peak resident set in KiB and wall seconds of one command, its output thrown away.
measure() {
  /usr/bin/time -f "%M %e" -o "$dir/time" "$@" >/dev/null
  cat "$dir/time"
}

for n in "$small" "$large"; do
  "$build/bench/ordvik_tools_bench" --write "$dir/d$n" "$n"
  cp -r "$dir/d$n/src" "$dir/ins$n"
  set -- $(measure "$lex" insert "$dir/d$n/list.txt" "$dir/ins$n")
  eval "ins_kib_$n=$1 ins_s_$n=$2"
  set -- $(measure "$lex" reverse "$dir/d$n/src" "$dir/rev$n")
  eval "rev_kib_$n=$1 rev_s_$n=$2"
  rm -rf "$dir/d$n" "$dir/ins$n" "$dir/rev$n"
done

report() {
  name=$1
  eval "a=\$${name}_kib_$small b=\$${name}_kib_$large ta=\$${name}_s_$small tb=\$${name}_s_$large"
  awk -v n="$2" -v s="$small" -v l="$large" -v a="$a" -v b="$b" -v ta="$ta" -v tb="$tb" 'BEGIN {
    printf "%-8s %d: %7.1f MiB (%.2f s)   %d: %7.1f MiB (%.2f s)   peak ratio %.2f\n",
           n, s, a / 1024, ta, l, b / 1024, tb, b / a }'
}
echo "peak resident memory of whole commands (goal: ratio <= 1.3)"
report ins insert
report rev reverse
