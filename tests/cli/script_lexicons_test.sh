#!/usr/bin/env bash
# The Russian and Greek lexicons of the program folder, as the set-up builds them: their script
# is stored in 8 bits and found at the offset their teck.tab sets, and the reading lexicons answer
# the writing ones.
set -euo pipefail
lex=$1
dir=${ORDVIK_PROGRAM_DIR:-}
if [ -z "$dir" ] || [ ! -f "$dir/lex/svru/aalt.lex" ] || [ ! -f "$dir/lex/svel/aalt.lex" ]; then
  echo "no Russian and Greek lexicons in a prepared program folder (ORDVIK_PROGRAM_DIR)"
  exit 77
fi
fail() { echo "FEL: $*"; exit 1; }

# expect OFFSET LEXICON WORD TEXT: the lookup's output holds TEXT (JSON, quotes included).
expect() {
  local out
  out=$("$lex" lookup --offset "$1" "$dir/lex/$2" "$3")
  case "$out" in
    *"\"exact\":true"*) ;;
    *) fail "lookup of $3 in $2 found no headword: $out" ;;
  esac
  case "$out" in
    *"$4"*) ;;
    *) fail "lookup of $3 in $2 lacks $4: $out" ;;
  esac
}
# собака and σκύλος as the letter files hold them: one code-page byte per letter, which the
# lookup's buffer shows escaped.
expect 848 svru hund '"собака"'
expect 848 svru hund '"\u00f1\u00ee\u00e1\u00e0\u00ea\u00e0"'
expect 848 rusv собака '"hund"'
expect 848 rusv лошадь '"häst"'
expect 720 svel hund '"σκύλος"'
expect 720 svel hund '"\u00f3\u00ea\u00fd\u00eb\u00ef\u00f2"'
expect 720 elsv σκύλος '"hund"'
expect 720 elsv κορίτσι '"jänta"'

# Each folder selects its character set and keyboard, and carries its key table.
for l in svru rusv svel elsv; do
  [ -f "$dir/lex/$l/mustecken.tab" ] || fail "$l has no mustecken.tab"
done
teck_lines() { tr -d '\r' <"$dir/lex/$1/teck.tab" | sed -n '/^Kodtext$/,$p' | sed -n '12p;14p' | tr '\n' ' '; }
for l in svru rusv; do [ "$(teck_lines $l)" = "204 221 " ] || fail "$l/teck.tab: $(teck_lines $l)"; done
for l in svel elsv; do [ "$(teck_lines $l)" = "161 220 " ] || fail "$l/teck.tab: $(teck_lines $l)"; done

for pair in Svenska-Ryska Ryska-Svenska Svenska-Grekiska Grekiska-Svenska; do
  grep -q "^$pair\"" "$dir/lex/lexlista.tab" || fail "lexlista.tab lacks $pair"
done

# The on-screen keyboard that the teck.tab opens: each character typed into its box writes the
# letter of the national layout at its place, Shift the capital; a comma goes on to the editor,
# where ",hund" and 1 take the proposal.
box() { local word=$1 out="" i; for ((i = 0; i < ${#word}; i++)); do out+="\\b(${word:i:1})"; done; printf '%s' "$out"; }
keyboard() {
  local out
  out=$("$lex" type --program "$dir" "$dir/lex/$1" \
    "\\t$(box "$2")\\b( )\\S(1)$(box "$3")\\S(0)$(box "$4")\\b( )\\b(,),hund1" | head -1)
  [ "$out" = "$5" ] || fail "keyboard of $1: $out"
}
keyboard svru ghbdtn G hbdtn "привет Привет пес "
keyboard svel kalhmera K alhmera "καλημερα Καλημερα σκύλος "
