#!/usr/bin/env bash
# `cmake --install` of a build tree into a fresh prefix: the program, its manual
# page, the desktop entry that starts the window and the README land in the GNU
# layout, and the installed program runs.
set -u
build_dir=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build_dir" --prefix "$prefix" >/dev/null || fail "cmake --install failed"
for file in bin/voltagriffin share/man/man1/voltagriffin.1 share/applications/voltagriffin.desktop \
            share/doc/voltagriffin/README.md share/doc/voltagriffin/FONT-NOTICE.txt; do
  [ -f "$prefix/$file" ] || fail "$file is not installed"
done
unexpected=$(cd "$prefix" && find . -type f | grep -v -e '^./bin/voltagriffin$' -e '^./share/')
[ -z "$unexpected" ] || fail "installed besides the program: $unexpected"

"$prefix/bin/voltagriffin" --version | grep -q '^voltagriffin [0-9]' || fail "the installed program's --version"
desktop=$prefix/share/applications/voltagriffin.desktop
grep -qx 'Exec=voltagriffin --window' "$desktop" || fail "the desktop entry does not start the window"
desktop-file-validate "$desktop" || fail "desktop-file-validate rejects the desktop entry"
man -l "$prefix/share/man/man1/voltagriffin.1" | grep -q '^VOLTAGRIFFIN(1)' || fail "the installed page does not render"
echo "PASS install"
