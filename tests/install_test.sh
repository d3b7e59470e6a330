#!/usr/bin/env bash
# cmake --install into a fresh prefix: the programs answer --version, the desktop entry starts the
# launcher and names the installed icon, and the launcher prepares a program folder from the
# installed files without overwriting the user's own and starts the window inside it.
set -euo pipefail
build=$1 source=$2 version=$3
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FEL: $*"; exit 1; }

prefix=$tmp/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null

for f in bin/ordvik bin/ordvik-lex bin/ordvik-start share/applications/ordvik.desktop \
  share/icons/hicolor/scalable/apps/ordvik.svg; do
  [ -f "$prefix/$f" ] || fail "$f installerades inte"
done
for f in bin/ordvik bin/ordvik-lex bin/ordvik-start; do
  [ -x "$prefix/$f" ] || fail "$f är inte körbar"
done
# Every shipped side file, byte for byte.
(cd "$source/data/program" && find . -type f) | while IFS= read -r f; do
  cmp -s "$source/data/program/$f" "$prefix/share/ordvik/program/$f" ||
    fail "share/ordvik/program/$f saknas eller skiljer sig"
done

[ "$("$prefix/bin/ordvik" --version)" = "ordvik $version" ] || fail "ordvik --version"
[ "$("$prefix/bin/ordvik-lex" --version)" = "ordvik-lex $version" ] || fail "ordvik-lex --version"
[ "$("$prefix/bin/ordvik-start" --version)" = "ordvik $version" ] || fail "ordvik-start --version"

entry=$prefix/share/applications/ordvik.desktop
value() { sed -n "s/^$1=//p" "$entry"; }
[ "$(value Type)" = Application ] || fail "Type"
[ -x "$prefix/bin/$(value Exec | cut -d' ' -f1)" ] || fail "Exec names no installed program"
[ "$(value Icon).svg" = ordvik.svg ] || fail "Icon names no installed icon"
[ "$(value 'Name\[sv\]')" = Ordvik ] || fail "Name[sv]"
case "$(value 'Comment\[sv\]')" in *lexikon*) ;; *) fail "Comment[sv] is not Swedish" ;; esac
for category in Office Education; do
  case ";$(value Categories)" in *";$category;"*) ;; *) fail "Categories lacks $category" ;; esac
done
if command -v desktop-file-validate >/dev/null; then
  problems=$(desktop-file-validate "$entry" | grep -v ': hint:' || true)
  [ -z "$problems" ] || fail "desktop-file-validate: $problems"
fi

# The launcher: a new folder gets the shipped files; a file the user changed stays; without
# FreeDict dictionaries it says so and goes on.
home=$tmp/program
mkdir -p "$home/Tillb"
printf 'egen\r\n' >"$home/Tillb/OrdFras2.tab"
ORDVIK_PROGRAM_DIR=$home ORDVIK_DICTD_DIR=$tmp/nodict "$prefix/bin/ordvik-start" --prepare \
  2>"$tmp/err" || fail "ordvik-start --prepare"
cmp -s "$home/Tillb/KodOmv.tab" "$source/data/program/Tillb/KodOmv.tab" || fail "KodOmv.tab"
cmp -s "$home/lex/lexlista.tab" "$source/data/program/lex/lexlista.tab" || fail "lexlista.tab"
cmp -s "$home/Klangbox.ini" "$source/data/program/Klangbox.ini" || fail "Klangbox.ini"
[ "$(cat "$home/Tillb/OrdFras2.tab")" = "$(printf 'egen\r')" ] || fail "the user's file was replaced"
[ -d "$home/wubi" ] || fail "wubi"
[ -x "$home/Tillb/Klangbox" ] || fail "Tillb/Klangbox is not the installed media player"
if command -v espeak-ng >/dev/null; then
  [ -s "$home/spsp/ä.wav" ] && [ -s "$home/spsp/nyrad.wav" ] && [ -s "$home/spsp/paus1.wav" ] ||
    fail "the sounds of spelled speech were not recorded"
fi
# The page viewer is installed beside the programs and found from the folder's Tillb.
[ -x "$prefix/libexec/ordvik/Sidvisare" ] || fail "libexec/ordvik/Sidvisare"
[ -x "$home/Tillb/Sidvisare" ] || fail "Tillb/Sidvisare"
grep -q 'dict-freedict-swe-eng' "$tmp/err" || fail "no word about the missing dictionaries"
[ ! -e "$home/lex/sven" ] || fail "a lexicon without its dictionary"
# A lexicon folder's side files wait for its lexicon: an import writes only into a new folder.
[ ! -e "$home/lex/svru" ] || fail "side files of a lexicon without its dictionary"

# Started without --prepare it runs the window in the program folder, with the arguments given.
printf '#!/bin/sh\npwd >"%s"\necho "$@" >>"%s"\n' "$tmp/where" "$tmp/where" >"$tmp/window"
chmod +x "$tmp/window"
ORDVIK_PROGRAM_DIR=$home ORDVIK_DICTD_DIR=$tmp/nodict ORDVIK_WINDOW=$tmp/window \
  "$prefix/bin/ordvik-start" -a b 2>/dev/null
[ "$(sed -n 1p "$tmp/where")" = "$(cd "$home" && pwd -P)" ] || fail "the window started elsewhere"
[ "$(sed -n 2p "$tmp/where")" = "-a b" ] || fail "the arguments were not passed on"
