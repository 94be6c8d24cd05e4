#!/usr/bin/env bash
# `cmake --install` of a build tree into a fresh prefix: the program, its
# compressed manual page, the desktop entry that starts the window, the icon it
# names in each size, the README, copyright and changelog land in the GNU
# layout, and the installed program runs.
set -u
build_dir=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build_dir" --prefix "$prefix" >/dev/null || fail "cmake --install failed"
for file in bin/voltagriffin share/man/man1/voltagriffin.1.gz share/applications/voltagriffin.desktop \
            share/doc/voltagriffin/README.md share/doc/voltagriffin/FONT-NOTICE.txt \
            share/doc/voltagriffin/copyright share/doc/voltagriffin/changelog.gz; do
  [ -f "$prefix/$file" ] || fail "$file is not installed"
done
# Compressed as Debian wants: best compression, no stored name or time stamp.
for file in share/man/man1/voltagriffin.1.gz share/doc/voltagriffin/changelog.gz; do
  description=$(file "$prefix/$file")
  grep -q 'max compression' <<<"$description" || fail "$file is not gzip -9: $description"
  grep -q -e 'was "' -e 'last modified: [A-Z]' <<<"$description" && fail "$file keeps a name or date: $description"
done
for size in 16 32 48 64 128 256; do
  icon=share/icons/hicolor/${size}x$size/apps/voltagriffin.png
  file "$prefix/$icon" | grep -q "PNG image data, $size x $size, 8-bit/color RGBA" || fail "$icon is not a ${size}x$size RGBA picture"
done
unexpected=$(cd "$prefix" && find . -type f | grep -v -e '^./bin/voltagriffin$' -e '^./share/')
[ -z "$unexpected" ] || fail "installed besides the program: $unexpected"

"$prefix/bin/voltagriffin" --version | grep -q '^voltagriffin [0-9]' || fail "the installed program's --version"
desktop=$prefix/share/applications/voltagriffin.desktop
grep -qx 'Exec=voltagriffin --window' "$desktop" || fail "the desktop entry does not start the window"
grep -qx 'Icon=voltagriffin' "$desktop" || fail "the desktop entry does not name the icon"
desktop-file-validate "$desktop" || fail "desktop-file-validate rejects the desktop entry"
man -l "$prefix/share/man/man1/voltagriffin.1.gz" | grep -q '^VOLTAGRIFFIN(1)' || fail "the installed page does not render"
echo "PASS install"
