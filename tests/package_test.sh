#!/usr/bin/env bash
# The Debian package as cpack makes it from this build: its name, the run-time packages it
# depends on, the files it installs (the manual page made from the program's help, the desktop
# entry, the icon, the AppStream metainfo), and metainfo that names the project's version.
set -euo pipefail
build=$1 source=$2 version=$3
command -v dpkg-deb >/dev/null || { echo "dpkg-deb saknas: testet hoppas över"; exit 77; }
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FEL: $*"; exit 1; }

(cd "$tmp" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$tmp/out" >"$tmp/log" 2>&1) ||
  { cat "$tmp/log"; fail "cpack"; }
deb=
for f in "$tmp"/out/ordvik_"$version"_*.deb; do [ -f "$f" ] && deb=$f; done
[ -n "$deb" ] || fail "ordvik_${version}_<arch>.deb was not made: $(ls "$tmp/out")"
[ "$(dpkg-deb -f "$deb" Package)" = ordvik ] || fail "Package"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "Version"
depends=$(dpkg-deb -f "$deb" Depends)
for p in libqt6widgets6 libqt6multimedia6 gstreamer1.0-plugins-good espeak-ng rime-data-wubi \
  dict-freedict-swe-eng dict-freedict-eng-swe dict-freedict-swe-rus dict-freedict-swe-ell \
  dict-freedict-ell-swe dict-freedict-swe-jpn qt6-translations-l10n hunspell-sv hunspell-en-us \
  hunspell-ru hunspell-el fonts-hanazono libqt6printsupport6; do
  case ", $depends," in *", $p"[\ ,]*) ;; *) fail "Depends lacks $p: $depends" ;; esac
done

dpkg-deb -x "$deb" "$tmp/root"
for f in usr/bin/ordvik usr/bin/ordvik-lex usr/bin/ordvik-start usr/libexec/ordvik/Klangbox \
  usr/libexec/ordvik/Sidvisare usr/share/applications/ordvik.desktop \
  usr/share/icons/hicolor/scalable/apps/ordvik.svg usr/share/man/man1/ordvik-lex.1.gz \
  usr/share/metainfo/se.ordvik.Ordvik.metainfo.xml usr/share/ordvik/program/lex/lexlista.tab; do
  [ -f "$tmp/root/$f" ] || fail "$f is not in the package"
done

# The manual page lists every command the program lists, with its usage.
gzip -dc "$tmp/root/usr/share/man/man1/ordvik-lex.1.gz" >"$tmp/page.1"
"$build/src/ordvik-lex" --help | sed -n '/^Kommandon:/,/^$/s/^  \([^ ]*\) .*/\1/p' >"$tmp/commands"
[ -s "$tmp/commands" ] || fail "ordvik-lex --help lists no commands"
while IFS= read -r cmd; do
  grep -q "^\.SS $(printf '%s' "$cmd" | sed 's/-/\\\\-/g')\$" "$tmp/page.1" || fail "the manual page lacks $cmd"
done <"$tmp/commands"
if command -v man >/dev/null; then
  MANWIDTH=80 man -l "$tmp/page.1" 2>"$tmp/man.err" | grep -q 'ordvik-lex lookup \[--utf8\]' ||
    fail "the manual page does not render: $(cat "$tmp/man.err")"
fi

meta=$tmp/root/usr/share/metainfo/se.ordvik.Ordvik.metainfo.xml
grep -q "<release version=\"$version\"" "$meta" || fail "the metainfo's newest release is not $version"
grep -q '<launchable type="desktop-id">ordvik.desktop</launchable>' "$meta" || fail "launchable"
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net "$meta" >"$tmp/as" 2>&1 || { cat "$tmp/as"; fail "appstreamcli validate"; }
fi
