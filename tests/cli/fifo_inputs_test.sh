#!/usr/bin/env bash
# Every file a command reads, named on the command line or found in a lexicon folder, may be a
# FIFO that nobody writes to: the command refuses it at once with status 1 and "ingen vanlig
# fil", and never waits for a writer. Each run has a time limit, so a command that waits fails
# here instead of hanging the test run.
# Usage: fifo_inputs_test.sh ORDVIK_LEX
set -uo pipefail
lex=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
failures=0

fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

mkdir lex
printf '.a\r\na\r\n.apa\r\nmonkey\r\n.a\xc3\xbf\xc3\xbf\xc3\xbf\r\nFilslutsindikering\r\n' > lex/aalt.lex
printf '.h\r\nh\r\n.hus\r\nhouse\r\n.h\xc3\xbf\xc3\xbf\xc3\xbf\r\nFilslutsindikering\r\n' > lex/halt.lex
printf 'hus / house\r\n' > list.txt
mkfifo fifo
# A lexicon folder whose letter file of h is a FIFO.
cp -r lex flex
rm flex/halt.lex
mkfifo flex/halt.lex

cases=(
  "hex fifo"
  "hex --ascii fifo"
  "unhex fifo out.bin"
  "lookup fifo hus"
  "check lex fifo"
  "insert fifo ny"
  "merge-lists fifo list.txt"
  "merge-lists list.txt fifo"
  "reverse-list fifo"
  "speak --lex1 lex fifo"
  "import-dictd fifo list.txt dictd"
  "import-wubi fifo wubi"
  "to-list flex"
  "reverse flex rev"
  "insert list.txt flex"
  "check flex list.txt"
)
for c in "${cases[@]}"; do
  # shellcheck disable=SC2086
  timeout 5 "$lex" $c > out 2> err < /dev/null
  rc=$?
  if [ "$rc" -eq 124 ]; then
    fail "$c: still waiting after 5 s"
  elif [ "$rc" -ne 1 ]; then
    fail "$c: status $rc, expected 1 ($(head -c 300 err))"
  elif ! grep -qF "ingen vanlig fil" err; then
    fail "$c: stderr lacks 'ingen vanlig fil': $(head -c 300 err)"
  fi
done
[ -e out.bin ] && fail "unhex of a FIFO wrote its output file"
[ -e ny ] && fail "insert of a FIFO list made a lexicon"

if [ "$failures" -ne 0 ]; then
  echo "$failures failure(s)"
  exit 1
fi
echo "all passed"
