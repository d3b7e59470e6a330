#!/usr/bin/env bash
# The default lexicons of the program folder answer the two lookups a new user tries first.
set -euo pipefail
lex=$1
dir=${ORDVIK_PROGRAM_DIR:-}
if [ -z "$dir" ] || [ ! -f "$dir/lex/sven/aalt.lex" ]; then
  echo "no prepared program folder (ORDVIK_PROGRAM_DIR)"
  exit 77
fi
expect() {
  local out
  out=$("$lex" lookup "$dir/lex/$1" "$2")
  case "$out" in
    *"\"headword\":\".$2\""*"\"exact\":true"*) ;;
    *) echo "lookup of $2 in $1 found no headword: $out"; exit 1 ;;
  esac
  case "$out" in
    *"\"$3\""*) ;;
    *) echo "lookup of $2 in $1 lacks $3: $out"; exit 1 ;;
  esac
}
expect sven hund dog
expect ensv dog hund
grep -q '^Lista' "$dir/lex/lexlista.tab"
