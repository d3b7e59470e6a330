# Shared set-up of run.sh and test.sh: packages, build, program folder.
# Sourced, not run. Expects the repository root as the current folder.

ORDVIK_PACKAGES=(
  g++ cmake ninja-build pkg-config zlib1g-dev libgtest-dev libgmock-dev libbenchmark-dev
  qt6-base-dev libgl-dev qt6-translations-l10n qt6-multimedia-dev gstreamer1.0-plugins-good espeak-ng
  dict-freedict-swe-eng dict-freedict-eng-swe
  dict-freedict-swe-rus dict-freedict-swe-ell dict-freedict-ell-swe
  dict-freedict-swe-jpn rime-data-wubi
  # a font with the Chinese and Japanese characters the two-byte input writes, and one with the
  # rare characters of the Wubi table beyond them (CJK Extension B)
  fonts-wqy-microhei fonts-hanazono
  # spelling: Hunspell and the dictionaries of the languages the shipped lexicons write
  libhunspell-dev hunspell-sv hunspell-en-us hunspell-ru hunspell-el
  xvfb xauth desktop-file-utils
  # hands a web address from the page viewer to the desktop's browser
  xdg-utils
)

# What only the checks of test.sh need: the formatter and clang with its fuzzer runtime.
ORDVIK_CHECK_PACKAGES=(clang clang-format libclang-rt-14-dev
  # the Debian package's test: its dependencies found by dpkg-shlibdeps, its metainfo validated,
  # its manual page rendered
  dpkg-dev appstream man-db
  # the PDF test reads the text back
  poppler-utils)

say() { printf '%s\n' "$*" >&2; }

install_packages() {
  local missing=()
  local p
  for p in "${ORDVIK_PACKAGES[@]}" "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  say "Installerar Debian-paket: ${missing[*]}"
  local sudo=()
  if [ "$(id -u)" -ne 0 ]; then
    if command -v sudo >/dev/null; then
      sudo=(sudo)
    else
      say "Paketen saknas och kan bara installeras som root: ${missing[*]}"
      return 1
    fi
  fi
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends \
    "${missing[@]}"
}

# Every C++ file git knows is formatted as .clang-format says; the offending files are named.
check_formatting() {
  local files bad=()
  mapfile -t files < <(git ls-files '*.cpp' '*.h' 2>/dev/null || find src tests bench fuzz companions \( -name '*.cpp' -o -name '*.h' \) 2>/dev/null)
  local f
  for f in "${files[@]}"; do
    clang-format --dry-run --Werror "$f" >/dev/null 2>&1 || bad+=("$f")
  done
  if [ ${#bad[@]} -gt 0 ]; then
    say "Filer som inte är formaterade enligt .clang-format (kör clang-format -i):"
    printf '  %s\n' "${bad[@]}" >&2
    return 1
  fi
}

# The AppStream metainfo validates; nothing is fetched for the check.
check_metainfo() {
  appstreamcli validate --no-net data/desktop/*.metainfo.xml >&2
}

# configure_and_build BUILD_DIR [cmake options...]
configure_and_build() {
  local dir=$1
  shift
  cmake -S . -B "$dir" -G Ninja "$@" >/dev/null
  ninja -C "$dir"
}

# The program folder lives outside the source tree; it is the user's, so lexicons already
# there are never overwritten.
program_dir() {
  printf '%s\n' "${ORDVIK_PROGRAM_DIR:-${XDG_DATA_HOME:-$HOME/.local/share}/ordvik}"
}

# prepare_program_folder ORDVIK_LEX DIR: the same preparation the installed launcher makes, from
# the source tree's shipped files.
prepare_program_folder() {
  ORDVIK_LEX=$1 ORDVIK_PROGRAM_DIR=$2 ORDVIK_DATA_DIR="$PWD/data/program" \
    ORDVIK_KLANGBOX="$(dirname "$1")/../companions/Klangbox/Klangbox" \
    ORDVIK_SIDVISARE="$(dirname "$1")/../companions/Sidvisare/Sidvisare" \
    sh scripts/ordvik-start --prepare
}
