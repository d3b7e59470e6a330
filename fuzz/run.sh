#!/usr/bin/env bash
# Runs every fuzzer in turn, MINUTES in total shared evenly among them (clang, libFuzzer,
# AddressSanitizer and UndefinedBehaviorSanitizer), and prints what each did: executions,
# coverage, corpus size and findings.
#
#   fuzz/run.sh MINUTES [FUZZER...]
#
# The fuzz build goes to build-fuzz (ORDVIK_FUZZ_BUILD overrides it); new inputs and findings go
# to a work folder outside the repository (ORDVIK_FUZZ_WORK, by default a fresh folder under
# /tmp), so the seed corpora in fuzz/corpus stay as make_seeds.py writes them. A fuzzer that
# finds something is started again for the rest of its time, at most five times; each finding
# stays as a crash-* file in the work folder. The fuzzers run under nice, one at a time, since
# the machine is shared. Exit status 1 when anything was found.
set -euo pipefail

usage() {
  echo "Användning: fuzz/run.sh MINUTER [FUZZER...]" >&2
  exit 2
}
[ $# -ge 1 ] || usage
minutes=$1
shift
[[ $minutes =~ ^[0-9]+$ ]] && [ "$minutes" -gt 0 ] || usage

cd "$(dirname "$0")/.."
build=${ORDVIK_FUZZ_BUILD:-build-fuzz}
work=${ORDVIK_FUZZ_WORK:-$(mktemp -d /tmp/ordvik-fuzz-run.XXXXXX)}
mkdir -p "$work"

all=(lookup_fuzzer conversion_fuzzer teck_tab_fuzzer code_conv_fuzzer phrase_table_fuzzer
     language_list_fuzzer list_reader_fuzzer companions_fuzzer hex_text_fuzzer dictd_fuzzer
     journal_fuzzer key_table_fuzzer wubi_file_fuzzer web_file_fuzzer)
fuzzers=("$@")
[ ${#fuzzers[@]} -gt 0 ] || fuzzers=("${all[@]}")

if [ ! -f "$build/build.ninja" ]; then
  CXX=${CXX:-clang++} cmake -S . -B "$build" -G Ninja -DORDVIK_FUZZ=ON -DORDVIK_SANITIZE=ON \
    -DORDVIK_WINDOW=OFF -DORDVIK_TESTS=OFF >/dev/null
fi
nice -n 10 ninja -C "$build" "${fuzzers[@]}" >/dev/null
python3 fuzz/make_seeds.py

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

per=$((minutes * 60 / ${#fuzzers[@]}))
[ "$per" -ge 10 ] || per=10
summary=$work/summary.txt
printf '%-22s %10s %7s %7s %7s %6s\n' fuzzer körningar cov ft korpus fynd | tee "$summary"
found_any=0
for f in "${fuzzers[@]}"; do
  dir=$work/$f
  mkdir -p "$dir/corpus"
  seeds=fuzz/corpus/$f
  end=$((SECONDS + per))
  runs=0 starts=0
  last=""
  while [ $SECONDS -lt $((end - 2)) ] && [ $starts -lt 5 ]; do
    starts=$((starts + 1))
    log=$dir/log.$starts
    # Exit status 1 or a sanitizer's status: a finding; the crash-* file names its input.
    nice -n 10 "$build/fuzz/$f" -max_total_time=$((end - SECONDS)) -timeout=10 \
      -rss_limit_mb=4096 -print_final_stats=1 -artifact_prefix="$dir/" \
      "$dir/corpus" "$seeds" >"$log" 2>&1 || true
    n=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
    runs=$((runs + ${n:-0}))
    line=$(grep -E '^#[0-9]+' "$log" | tail -1 || true)
    [ -n "$line" ] && last=$line
    grep -qE 'ERROR: (libFuzzer|AddressSanitizer)|runtime error|SUMMARY: ' "$log" || break
  done
  cov=$(sed -n 's/.* cov: \([0-9]*\).*/\1/p' <<<"$last")
  ft=$(sed -n 's/.* ft: \([0-9]*\).*/\1/p' <<<"$last")
  corp=$(find "$dir/corpus" -type f | wc -l)
  finds=$(find "$dir" -maxdepth 1 \( -name 'crash-*' -o -name 'timeout-*' -o -name 'oom-*' \
    -o -name 'leak-*' \) | wc -l)
  [ "$finds" -eq 0 ] || found_any=1
  printf '%-22s %10s %7s %7s %7s %6s\n' "$f" "$runs" "${cov:-?}" "${ft:-?}" "$corp" "$finds" |
    tee -a "$summary"
done
echo "Loggar, nya indata och fynd: $work" >&2
exit $found_any
