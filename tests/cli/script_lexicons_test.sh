#!/usr/bin/env bash
# The Russian and Greek lexicons of the program folder, as the set-up builds them: UTF-8, as their
# teck.tab says, and the reading lexicons answer the writing ones.
set -euo pipefail
lex=$1
dir=${ORDVIK_PROGRAM_DIR:-}
if [ -z "$dir" ] || [ ! -f "$dir/lex/svru/aalt.lex" ] || [ ! -f "$dir/lex/svel/aalt.lex" ]; then
  echo "no Russian and Greek lexicons in a prepared program folder (ORDVIK_PROGRAM_DIR)"
  exit 77
fi
fail() { echo "FEL: $*"; exit 1; }

# expect LEXICON WORD TEXT: the lookup, reading the lexicon as its teck.tab says, finds the word
# and its output holds TEXT (JSON, quotes included).
expect() {
  local out
  out=$("$lex" lookup "$dir/lex/$1" "$2")
  case "$out" in
    *"\"exact\":true"*) ;;
    *) fail "lookup of $2 in $1 found no headword: $out" ;;
  esac
  case "$out" in
    *"$3"*) ;;
    *) fail "lookup of $2 in $1 lacks $3: $out" ;;
  esac
}
# The letter files hold UTF-8, stress marks and ё included, which the buffer shows as they are.
expect svru hund '"boxes":["пёс","собака","псина"]'
expect svru abborre '"buffer":[".abborre","о́кунь","окунь"]'
expect rusv собака '"hund"'
expect rusv лошадь '"häst"'
expect svel hund '"σκύλος"'
expect elsv σκύλος '"hund"'
expect elsv κορίτσι '"jänta"'
# What the 8-bit forms could not do: a sense number no longer sticks to its translation, Swedish
# letters show and find their own words, ё and Greek capitals with tonos are found.
expect svru öl '"headword":".öl","headword_yellow":false,"boxes":["пиво",null,null]'
expect svru möbel '"headword":".möbel"'
expect svru ägg '"boxes":["яйцо",null,null]'
expect svru åtta '"headword":".åtta"'
expect rusv ёж '"boxes":["igelkott",null,null]'
expect elsv άνθρωπος '"boxes":["människa",null,null]'
expect elsv Άαχεν '"headword":".Άαχεν"'
expect elsv άαχεν '"headword":".άαχεν"'
# One-letter words, read from the header record of their letter.
expect svru i '"headword":".i"'
expect sven i '"boxes":["a","in","inside"]'

# Each folder selects its character set and keyboard, and carries its key table.
for l in svru rusv svel elsv; do
  [ -f "$dir/lex/$l/mustecken.tab" ] || fail "$l has no mustecken.tab"
done
teck_lines() { tr -d '\r' <"$dir/lex/$1/teck.tab" | sed -n '/^Kodtext$/,$p' | sed -n '12p;14p' | tr '\n' ' '; }
for l in svru rusv; do [ "$(teck_lines $l)" = "UTF 221 " ] || fail "$l/teck.tab: $(teck_lines $l)"; done
for l in svel elsv; do [ "$(teck_lines $l)" = "UTF 220 " ] || fail "$l/teck.tab: $(teck_lines $l)"; done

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
keyboard svru ghbdtn G hbdtn "привет Привет пёс "
keyboard svel kalhmera K alhmera "καλημερα Καλημερα σκύλος "
