#!/usr/bin/env bash
# ordvik-lex as a process: a full disk and a closed pipe on standard output, letter files that
# are a device or a FIFO, and limited memory each end a command with status 1 and a message;
# none of them ends in success, a hang or an abort.
# Usage: output_failure_test.sh ORDVIK_LEX SANITIZED(ON/OFF)
set -uo pipefail
lex=$1
sanitized=${2:-OFF}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# expect NAME RC STDERR-PART: checks the status and the message of the command run last.
expect() {
  local name=$1 want_rc=$2 want_err=$3
  if [ "$rc" -ne "$want_rc" ]; then
    fail "$name: status $rc, expected $want_rc (stderr: $(head -c 300 "$work/err"))"
  elif [ -n "$want_err" ] && ! grep -qF -- "$want_err" "$work/err"; then
    fail "$name: stderr lacks '$want_err': $(head -c 300 "$work/err")"
  fi
}

# A lexicon of some thousand records, more than one output buffer.
mkdir -p "$work/lex"
{
  printf '.h\r\nh\r\n'
  for i in $(seq 1000 4000); do printf '.h%s\r\nhouse%s\r\n' "$i" "$i"; done
  printf '.h\xc3\xbf\xc3\xbf\xc3\xbf\r\nFilslutsindikering\r\n'
} > "$work/lex/halt.lex"
printf '.a\r\na\r\n.a\xc3\xbf\xc3\xbf\xc3\xbf\r\nFilslutsindikering\r\n' > "$work/lex/aalt.lex"

for cmd in "to-list $work/lex" "count $work/lex" "lookup $work/lex h2000" "reverse $work/lex $work/rev"; do
  # shellcheck disable=SC2086
  "$lex" $cmd > /dev/full 2> "$work/err"; rc=$?
  expect "$cmd > /dev/full" 1 "utdata kunde inte skrivas (disken är full)"
done
[ -e "$work/rev/halt.lex" ] && fail "reverse with a failed log wrote its lexicon"

# A pipe whose reader is gone: the FIFO is opened for reading and writing to get a write end
# at once, then its only reader is closed.
mkfifo "$work/pipe"
exec 4<> "$work/pipe"
exec 5> "$work/pipe"
exec 4<&-
"$lex" to-list "$work/lex" >&5 2> "$work/err"; rc=$?
exec 5>&-
expect "to-list into a closed pipe" 1 "utdata kunde inte skrivas (mottagaren har stängt)"

# Letter files that are no regular files: reported at once, never read or waited on.
cp -r "$work/lex" "$work/zero"
ln -sf /dev/zero "$work/zero/halt.lex"
timeout 20 "$lex" lookup "$work/zero" hus > /dev/null 2> "$work/err"; rc=$?
expect "lookup in a letter file linked to /dev/zero" 1 "ingen vanlig fil"
cp -r "$work/lex" "$work/fifo"
rm "$work/fifo/halt.lex"
mkfifo "$work/fifo/halt.lex"
for cmd in "lookup $work/fifo hus" "count $work/fifo"; do
  # shellcheck disable=SC2086
  timeout 20 "$lex" $cmd > /dev/null 2> "$work/err"; rc=$?
  expect "$cmd with a FIFO letter file" 1 "ingen vanlig fil"
done

# Memory: the sanitizers reserve far more address space than any limit here allows.
if [ "$sanitized" != "ON" ]; then
  # Two 40 MB lists merge in little memory: the output streams.
  awk 'BEGIN { for (i = 0; i < 2500000; i++) printf "word%07d / t\r\n", i }' > "$work/big.txt"
  (ulimit -v 200000; "$lex" merge-lists "$work/big.txt" "$work/big.txt" > "$work/merged" 2> "$work/err"); rc=$?
  expect "merge-lists of 40 MB lists in 200 MB" 0 ""
  [ "$(wc -l < "$work/merged")" -eq 2500000 ] || fail "merge-lists gave $(wc -l < "$work/merged") lines"
  rm -f "$work/merged" "$work/big.txt"
  # A letter file larger than the memory allowed: a message, not an abort.
  cp -r "$work/lex" "$work/huge"
  truncate -s 600M "$work/huge/halt.lex"
  (ulimit -v 300000; "$lex" lookup "$work/huge" hus > /dev/null 2> "$work/err"); rc=$?
  expect "lookup in a letter file larger than memory" 1 "minnet räckte inte till"
fi

if [ "$failures" -ne 0 ]; then
  echo "$failures failure(s)"
  exit 1
fi
echo "all passed"
