#!/usr/bin/env bash
# Installs the build into a temporary prefix and uses the tree as a user would: every program
# of build/bin is there, the manual pages render without a warning, the desktop entry is valid,
# and the installed VANTOdos, started by name with only the prefix's bin on PATH and from
# another directory, shows a dialog's help topic on F1.
#   install_test.sh BUILD_DIR
set -uo pipefail
build=$1
work=$(mktemp -d /tmp/vanto_install_XXXXXX)
socket=vanto_install_$$
trap 'tmux -L "$socket" kill-server 2>/dev/null; rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

prefix=$work/prefix
if ! cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1; then
  cat "$work/install.log"
  fail "cmake --install"
  exit 1
fi

# Every program of the build is installed; the demos beside them are test programs.
for program in "$build"/bin/*; do
  name=$(basename "$program")
  [ -f "$program" ] && [ -x "$program" ] || continue
  case $name in *_demo) continue ;; esac
  [ -x "$prefix/bin/$name" ] || fail "bin/$name is not installed"
done
for file in share/vanto/VANTOdos.hlp share/doc/vanto/README.md share/doc/vanto/copyright \
            share/doc/vanto/changelog.gz share/doc/vanto/help-sources.md; do
  [ -f "$prefix/$file" ] || fail "$file is not installed"
done

pages=(VANTOdos veltran choose vantofile vantohelp vantorc TALVO)
if [ -x "$build/bin/VANTOwin" ]; then
  pages+=(VANTOwin)
  [ -f "$prefix/share/vanto/VANTOwin.hlp" ] || fail "share/vanto/VANTOwin.hlp is not installed"
  entry=$prefix/share/applications/vanto.desktop
  if [ ! -f "$entry" ]; then
    fail "the desktop entry is not installed"
  elif command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$entry" || fail "desktop-file-validate rejects the desktop entry"
    grep -qx 'Exec=VANTOwin' "$entry" || fail "the desktop entry does not start VANTOwin"
    grep -qx 'Icon=vanto' "$entry" || fail "the desktop entry does not name the vanto icon"
  fi
fi
for page in "${pages[@]}"; do
  [ -f "$prefix/share/man/man1/$page.1.gz" ] || fail "man1/$page.1.gz is not installed"
done
if command -v man >/dev/null; then
  for file in "$prefix"/share/man/man1/*.1.gz; do
    page=$(basename "$file" .1.gz)
    warnings=$(MANWIDTH=80 man --warnings -l "$file" 2>&1 >/dev/null)
    [ -z "$warnings" ] || fail "man --warnings -l $page.1.gz: $warnings"
    MANWIDTH=80 man -l "$file" 2>/dev/null | grep -q '^EXIT STATUS' || fail "$page(1) has no EXIT STATUS"
  done
fi

# The help lookup of an installed program: from another directory, nothing but the prefix's bin
# on PATH and no HELPFILES, the help file is found in ../share/vanto/.
elsewhere=$work/elsewhere
mkdir -p "$elsewhere"
shown=$(cd "$elsewhere" && env -i PATH="$prefix/bin" vantohelp show VANTOdos IDLG_BEEPS 2>&1)
grep -q "The number of 'Beeps' upon completion" <<<"$shown" ||
  fail "the installed vantohelp does not find VANTOdos.hlp: $shown"

# The installed analyser, by both its names, finds its reformatter in the prefix's library folder.
printf 'int main(void){return 0;}\n' >"$elsewhere/one.c"
for name in TALVO REDEDavu; do
  rm -f "$elsewhere/one.c.NEW"
  said=$(cd "$elsewhere" && env -i PATH="$prefix/bin" $name -L3 -C3 -F0 -T0 -R0 -Q0 -H0 -N0 -D1 one.c 2>&1)
  [ -s "$elsewhere/one.c.NEW" ] || fail "the installed $name does not reformat: $said"
done

# The installed VANTOdos in a terminal: Messages > Beeps..., then F1 in the dialog.
if command -v tmux >/dev/null; then
  screen() { tmux -L "$socket" capture-pane -p -t main 2>/dev/null; }
  wait_for() {
    for _ in $(seq 500); do
      screen | grep -qF -- "$1" && return 0
      sleep 0.02
    done
    fail "never shown: $1"
    screen
    return 1
  }
  tmux -L "$socket" new-session -d -s main -x 80 -y 25 \
    "cd '$elsewhere' && env -i TERM=xterm-256color HOME='$elsewhere' PATH='$prefix/bin' VANTOdos; echo VANTOdos-exit=\$?; sleep 60"
  if wait_for "VANTOdos  ( DOS based HELP for TALVO )"; then
    tmux -L "$socket" send-keys -t main M-m
    wait_for "Beeps..." && tmux -L "$socket" send-keys -t main b
    wait_for "Completion Beeps" && tmux -L "$socket" send-keys -t main F1
    wait_for "The number of 'Beeps' upon completion" || true
    screen | grep -q "Cannot open the help file" && fail "the installed VANTOdos did not find its help file"
  fi
fi

[ "$failures" -eq 0 ] && echo "the installed tree works"
exit $((failures > 0))
