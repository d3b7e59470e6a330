#!/usr/bin/env bash
# The Swedish-Japanese lexicon of the program folder, as the set-up builds it: UTF-8 text, the
# two-byte keyboard its teck.tab opens with the key table written from the Wubi table, and the
# Wubi lexicon beside it.
set -euo pipefail
lex=$1
dir=${ORDVIK_PROGRAM_DIR:-}
if [ -z "$dir" ] || [ ! -f "$dir/lex/svja/aalt.lex" ] || [ ! -f "$dir/lex/svja/wubi/aalt.wub" ]; then
  echo "no Swedish-Japanese lexicon with a Wubi lexicon in a prepared program folder (ORDVIK_PROGRAM_DIR)"
  exit 77
fi
fail() { echo "FEL: $*"; exit 1; }
svja=$dir/lex/svja

out=$("$lex" lookup "$svja" hund)
case "$out" in *'"exact":true'*'"犬"'*) ;; *) fail "lookup of hund: $out" ;; esac
teck=$(tr -d '\r' <"$svja/teck.tab" | sed -n '/^Kodtext$/,$p' | sed -n '12p;14p' | tr '\n' ' ')
[ "$teck" = "255 121 " ] || fail "svja/teck.tab: $teck"
grep -q '^Svenska-Japanska"lex\\svja\\aalt.lex"' "$dir/lex/lexlista.tab" || fail "lexlista.tab lacks Svenska-Japanska"

# Wubi: ggll is 一; g alone offers it first; the digit writes it.
out=$("$lex" wubi "$svja" ggll ggll1 g)
case "$(sed -n 1p <<<"$out")" in '{"candidates":["一",'*) ;; *) fail "wubi ggll: $out" ;; esac
case "$(sed -n 2p <<<"$out")" in *'"inserted":"一"}') ;; *) fail "wubi ggll1: $out" ;; esac
case "$(sed -n 3p <<<"$out")" in '{"candidates":["一",'*) ;; *) fail "wubi g: $out" ;; esac

# The lexicon's own keyboard after "Ja": Wubi mode writes by code, and outside it the g key
# takes the lead of g, whose second key 2 writes the table's second character for g.
out=$("$lex" type --program "$dir" "$svja" '\t\w\b(g)\b(g)\b(l)\b(l)\b(1)' | head -1)
[ "$out" = "一" ] || fail "Wubi on the keyboard: $out"
second=$(LC_ALL=C grep -a "^.$(printf '\332')002 " "$svja/mustecken.tab" | cut -c7- | sed 's/  .*//')
[ -n "$second" ] || fail "mustecken.tab has no entry 002 for g"
out=$("$lex" type --program "$dir" "$svja" '\t\b(g)\b(2)' | head -1)
[ "$out" = "$second" ] || fail "two-byte keyboard g 2: $out, the table says $second"
# A two-byte lexicon: the keyboard says so, and mouse writing shows a lead's characters in the
# shifted grid: the lead of g (its key's code, the cell of 0xDA) and the cell of trail 002.
state=$("$lex" type --program "$dir" "$svja" '\t\M\g(91)\e(LabelMusSh)' | sed -n 3p)
case "$state" in *'"heading":"Tvåbytestecken"'*) ;; *) fail "heading after Ja: $state" ;; esac
cell3=$(sed 's/.*"grid":\[//' <<<"$state" | cut -d, -f3)
[ "$cell3" = "\"$second\"" ] || fail "second stage of g, cell 3: $cell3, the table says $second"
out=$("$lex" type --program "$dir" "$svja" '\t\M\g(91)\e(LabelMusSh)\g(3)' | head -1)
[ "$out" = "$second" ] || fail "mouse writing g, then cell 3: $out, the table says $second"
echo "Svenska-Japanska: lookup, Wubi, the two-byte keyboard and mouse writing work"
