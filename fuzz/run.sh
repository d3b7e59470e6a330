#!/usr/bin/env bash
# Runs the fuzzers for MINUTES of wall-clock time (clang, libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer), JOBS of them at once, and prints what each did: executions,
# coverage, corpus size and findings.
#
#   fuzz/run.sh [-j JOBS] MINUTES [FUZZER...]
#
# Without -j the fuzzers run one at a time, MINUTES shared evenly among them. With -j JOBS they
# are dealt round to JOBS queues that run side by side, each fuzzer one process: the budget is
# shared within a queue, so -j 14 gives each of the 14 fuzzers the whole MINUTES.
#
# The fuzz build goes to build-fuzz (ORDVIK_FUZZ_BUILD overrides it); new inputs and findings go
# to a work folder outside the repository (ORDVIK_FUZZ_WORK, by default a fresh folder under
# /tmp), so the seed corpora in fuzz/corpus stay as make_seeds.py writes them. A fuzzer that
# finds something is started again for the rest of its time, at most five times; each finding
# stays as a crash-* file in the work folder. Everything runs under nice -n 19, since the machine
# is shared. Exit status 1 when anything was found.
set -euo pipefail

usage() {
  echo "Användning: fuzz/run.sh [-j JOBB] MINUTER [FUZZER...]" >&2
  exit 2
}
jobs=1
if [ "${1:-}" = "-j" ]; then
  [ $# -ge 2 ] || usage
  jobs=$2
  shift 2
fi
[[ $jobs =~ ^[0-9]+$ ]] && [ "$jobs" -gt 0 ] || usage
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
[ "$jobs" -le ${#fuzzers[@]} ] || jobs=${#fuzzers[@]}

if [ ! -f "$build/build.ninja" ]; then
  CXX=${CXX:-clang++} cmake -S . -B "$build" -G Ninja -DORDVIK_FUZZ=ON -DORDVIK_SANITIZE=ON \
    -DORDVIK_WINDOW=OFF -DORDVIK_TESTS=OFF >/dev/null
fi
nice -n 19 ninja -C "$build" -j4 "${fuzzers[@]}" >/dev/null
python3 fuzz/make_seeds.py

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

# The longest queue holds this many fuzzers; each fuzzer gets its share of the budget.
rounds=$(((${#fuzzers[@]} + jobs - 1) / jobs))
per=$((minutes * 60 / rounds))
[ "$per" -ge 10 ] || per=10

# run_one FUZZER: runs it for its share and writes its summary line to its folder.
run_one() {
  local f=$1
  local dir=$work/$f
  mkdir -p "$dir/corpus"
  local seeds=fuzz/corpus/$f
  local end=$((SECONDS + per))
  local runs=0 starts=0 last="" log n line
  while [ $SECONDS -lt $((end - 2)) ] && [ $starts -lt 5 ]; do
    starts=$((starts + 1))
    log=$dir/log.$starts
    # Exit status 1 or a sanitizer's status: a finding; the crash-* file names its input.
    nice -n 19 "$build/fuzz/$f" -max_total_time=$((end - SECONDS)) -timeout=10 \
      -rss_limit_mb=4096 -print_final_stats=1 -artifact_prefix="$dir/" \
      "$dir/corpus" "$seeds" >"$log" 2>&1 || true
    n=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
    runs=$((runs + ${n:-0}))
    line=$(grep -E '^#[0-9]+' "$log" | tail -1 || true)
    [ -n "$line" ] && last=$line
    grep -qE 'ERROR: (libFuzzer|AddressSanitizer)|runtime error|SUMMARY: ' "$log" || break
  done
  local cov ft corp finds
  cov=$(sed -n 's/.* cov: \([0-9]*\).*/\1/p' <<<"$last")
  ft=$(sed -n 's/.* ft: \([0-9]*\).*/\1/p' <<<"$last")
  corp=$(find "$dir/corpus" -type f | wc -l)
  finds=$(find "$dir" -maxdepth 1 \( -name 'crash-*' -o -name 'timeout-*' -o -name 'oom-*' \
    -o -name 'leak-*' \) | wc -l)
  printf '%-22s %10s %7s %7s %7s %6s\n' "$f" "$runs" "${cov:-?}" "${ft:-?}" "$corp" "$finds" \
    >"$dir/summary"
}

summary=$work/summary.txt
printf '%-22s %10s %7s %7s %7s %6s\n' fuzzer körningar cov ft korpus fynd | tee "$summary"
if [ "$jobs" -eq 1 ]; then
  for f in "${fuzzers[@]}"; do
    run_one "$f"
    tee -a "$summary" <"$work/$f/summary"
  done
else
  # Queue q takes the fuzzers q, q + JOBS, q + 2 JOBS, ...
  pids=()
  for ((q = 0; q < jobs; q++)); do
    (
      for ((i = q; i < ${#fuzzers[@]}; i += jobs)); do run_one "${fuzzers[i]}"; done
    ) &
    pids+=($!)
  done
  for pid in "${pids[@]}"; do wait "$pid"; done
  for f in "${fuzzers[@]}"; do tee -a "$summary" <"$work/$f/summary"; done
fi
echo "Loggar, nya indata och fynd: $work" >&2
found_any=0
for f in "${fuzzers[@]}"; do
  [ "$(awk '{print $6}' "$work/$f/summary")" = 0 ] || found_any=1
done
exit $found_any
