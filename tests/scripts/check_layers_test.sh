#!/usr/bin/env bash
# scripts/check-layers over small source trees: each case plants one include in a tree that
# follows the order and expects the script's status and, for a fault, the file, line and include
# it names. The repository's own source tree passes last.
# Usage: check_layers_test.sh REPOSITORY_ROOT
set -uo pipefail
repo=$1
check="$repo/scripts/check-layers"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# A tree in which every folder of the order has a header and includes only what it may.
make_tree() {
  local root=$1 f
  rm -rf "$root"
  for f in base/b state/s text/t lexicon/l media/m editor/e input/i hex/h tools/to speech/sp \
    spell/sl app/a cli/c ui/w lexicon/ui/lv editor/ui/ev app/ui/mw; do
    mkdir -p "$root/$(dirname "$f")"
    printf '#pragma once\n' >"$root/$f.h"
  done
  printf '#include "base/b.h"\n' >>"$root/state/s.h"
  printf '#include "state/s.h"\n#include "base/b.h"\n' >>"$root/text/t.h"
  printf '#include "text/t.h"\n' >>"$root/media/m.h"
  printf '#include "lexicon/l.h"\n#include "input/i.h"\n' >>"$root/hex/h.h"
  printf '#include "hex/h.h"\n#include "spell/sl.h"\n' >>"$root/app/a.h"
  printf '#include "app/a.h"\n' >>"$root/cli/c.h"
  printf '#include "state/s.h"\n' >>"$root/ui/w.h"
  printf '#include "lexicon/l.h"\n#include "text/t.h"\n#include "ui/w.h"\n' >>"$root/lexicon/ui/lv.h"
  printf '#include "editor/ui/ev.h"\n#include "lexicon/ui/lv.h"\n#include "cli/c.h"\n' \
    >>"$root/app/ui/mw.h"
}

# case FILE INCLUDE STATUS: FILE (under the tree) gets `#include "INCLUDE"` on its second line.
case_of() {
  local file=$1 include=$2 want=$3 root="$work/src"
  make_tree "$root"
  mkdir -p "$root/$(dirname "$file")"
  printf '// a file of the tree\n#  include "%s"\n' "$include" >"$root/$file"
  (cd "$work" && python3 "$check" src) >"$work/out" 2>"$work/err"
  local rc=$?
  if [ "$rc" -ne "$want" ]; then
    fail "$file including $include: status $rc, expected $want ($(head -c 300 "$work/err"))"
  elif [ "$want" -ne 0 ] && ! grep -qF "src/$file:2: #include \"$include\"" "$work/err"; then
    fail "$file including $include: not named with its line: $(head -c 300 "$work/err")"
  fi
}

# A file including downwards, sideways into itself, or as a view may.
case_of editor/x.cpp lexicon/l.h 0
case_of lexicon/x.cpp media/m.h 0
case_of editor/x.cpp editor/e.h 0
case_of lexicon/ui/x.cpp state/s.h 0
case_of lexicon/ui/x.cpp ui/w.h 0
case_of lexicon/ui/x.cpp lexicon/l.h 0
case_of lexicon/ui/x.cpp base/b.h 0
case_of app/ui/x.cpp media/m.h 0
case_of app/ui/x.cpp lexicon/ui/lv.h 0
case_of cli/x.cpp app/a.h 0
# Upwards, between siblings, from the core into a view, between views, and from nowhere.
case_of media/x.cpp lexicon/l.h 1
case_of base/x.h state/s.h 1
case_of state/x.h text/t.h 1
case_of text/x.cpp app/a.h 1
case_of app/x.cpp cli/c.h 1
case_of hex/x.cpp tools/to.h 1
case_of speech/x.cpp spell/sl.h 1
case_of lexicon/x.cpp lexicon/ui/lv.h 1
case_of text/x.cpp ui/w.h 1
case_of app/x.cpp app/ui/mw.h 1
case_of lexicon/ui/x.cpp editor/ui/ev.h 1
case_of lexicon/ui/x.cpp editor/e.h 1
case_of lexicon/ui/x.cpp app/a.h 1
case_of ui/x.cpp lexicon/l.h 1
case_of ui/x.cpp app/ui/mw.h 1
case_of extra/x.cpp base/b.h 1

# Several faults are all named, each once.
make_tree "$work/src"
printf '#include "app/a.h"\n#include "cli/c.h"\n' >>"$work/src/base/b.h"
(cd "$work" && python3 "$check" src) 2>"$work/err"
rc=$?
[ "$rc" -eq 1 ] || fail "two faults: status $rc, expected 1"
[ "$(grep -c '^src/base/b.h:[23]: #include' "$work/err")" -eq 2 ] ||
  fail "two faults: not both named: $(cat "$work/err")"

# A folder that is not there is a usage error, not a pass.
python3 "$check" "$work/none" 2>/dev/null
rc=$?
[ "$rc" -eq 2 ] || fail "missing folder: status $rc, expected 2"

# The repository's own sources follow the order.
python3 "$check" "$repo/src" >"$work/out" 2>"$work/err" ||
  fail "the source tree: $(head -c 600 "$work/err")"

if [ "$failures" -gt 0 ]; then
  echo "$failures failure(s)"
  exit 1
fi
echo "all cases passed"
