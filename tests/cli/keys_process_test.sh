#!/usr/bin/env bash
# ordvik-lex keytable and keylookup as processes: the exact bytes they print, valid JSON with the
# 256 slots of each table, a FIFO as key table told without a hang, and the exit statuses of bad
# numbers and of a full disk.
# Usage: keys_process_test.sh ORDVIK_LEX
set -uo pipefail
lex=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

mkdir -p "$work/prog/Tillb" "$work/svru"
# An 8-bit table with CR LF line ends: ж (230 at offset 848) on code 65, a description of 200,
# a pair with a remark and a numbered entry.
printf '065 \346\r\n,200 Beskrivning \344r h\344r\r\n.ab X  anm\r\n.a007 Y  anm\r\n' \
  > "$work/svru/mustecken.tab"

# same NAME EXPECTED-FILE ACTUAL-FILE
same() {
  cmp -s "$2" "$3" || fail "$1: got $(head -c 300 "$3" | od -c | head -5)"
}

timeout 20 "$lex" keytable "$work/prog" "$work/svru" > "$work/out" 2> "$work/err"; rc=$?
[ "$rc" -eq 0 ] || fail "keytable: status $rc ($(cat "$work/err"))"
[ "$(wc -l < "$work/out")" -eq 1 ] || fail "keytable: not one line"
if command -v python3 > /dev/null; then
  python3 - "$work/out" "$work/svru/mustecken.tab" <<'PY' || fail "keytable: JSON content"
import json, sys
d = json.load(open(sys.argv[1], encoding="utf-8"))
assert list(d) == ["file", "char", "info", "cell"], list(d)
assert d["file"] == sys.argv[2], d["file"]
for name in ("char", "info", "cell"):
    assert len(d[name]) == 256, (name, len(d[name]))
assert d["char"][65] == "\u00e6" and d["char"][66] == "B" and d["char"][0] == "\u0000"
assert d["info"][0] == "" and d["cell"][0] == ""
assert d["info"][200] == d["cell"][200] == "Beskrivning \u00e4r h\u00e4r"
assert d["char"][200] == "\u00c8"
PY
fi

# keylookup prints exactly one object per run.
check_lookup() {
  local name=$1 want=$2
  shift 2
  timeout 20 "$lex" keylookup "$@" > "$work/out" 2> "$work/err"; rc=$?
  [ "$rc" -eq 0 ] || fail "$name: status $rc ($(cat "$work/err"))"
  printf '%s\n' "$want" > "$work/want"
  same "$name" "$work/want" "$work/out"
}
check_lookup "pair" '{"key":"X ","full":"X  anm","numbered":false}' "$work/prog" "$work/svru" ab
check_lookup "numbered" '{"key":"Y","full":"Y  anm","numbered":true}' \
  --code 7 "$work/prog" "$work/svru" ax
check_lookup "unlisted pair" '{"key":"섂","full":"","numbered":false}' \
  --two-byte "$work/prog" "$work/svru" "$(printf '\301\002')"
check_lookup "grid with TB2" '{"key":"中","full":"","numbered":false}' \
  --grid-tb2 --two-byte "$work/prog" "$work/svru" "N-"

# Bad numbers are usage errors and print nothing on standard output.
for args in "--code 256" "--code x" "--offset 1.5" "--keyboard"; do
  # shellcheck disable=SC2086
  timeout 20 "$lex" keylookup $args "$work/prog" "$work/svru" ab > "$work/out" 2> "$work/err"; rc=$?
  [ "$rc" -eq 2 ] || fail "keylookup $args: status $rc"
  [ -s "$work/out" ] && fail "keylookup $args printed $(cat "$work/out")"
done

# A FIFO as key table: told by name, the defaults printed, no wait for a writer.
rm "$work/svru/mustecken.tab"
mkfifo "$work/svru/mustecken.tab"
timeout 20 "$lex" keytable "$work/prog" "$work/svru" > "$work/out" 2> "$work/err"; rc=$?
[ "$rc" -eq 0 ] || fail "keytable with a FIFO: status $rc"
grep -qF "$work/svru/mustecken.tab" "$work/err" || fail "keytable with a FIFO: $(cat "$work/err")"
grep -qF '"char":["\u0000","\u0001"' "$work/out" || fail "keytable with a FIFO printed no tables"

# A full disk on standard output is a failure.
if [ -w /dev/full ]; then
  timeout 20 "$lex" keytable "$work/prog" "$work/svru" > /dev/full 2> "$work/err"; rc=$?
  [ "$rc" -eq 1 ] || fail "keytable to /dev/full: status $rc"
fi

if [ "$failures" -ne 0 ]; then
  echo "$failures failure(s)"
  exit 1
fi
echo "all passed"
