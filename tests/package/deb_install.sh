#!/usr/bin/env bash
# The Debian package built in the folder given (make deb) installs with apt,
# puts the program on the PATH, its manual page where man finds it and the
# icon its desktop entry names in every size of the icon theme, and
# removes cleanly, leaving the machine as it was. Installing needs root: as any
# other user the test says so and skips.
set -eu
build_dir=$1
fail() { echo "FAIL: $*" >&2; exit 1; }

deb=$(ls -t "$build_dir"/voltagriffin_*.deb 2>/dev/null | head -n 1)
[ -n "$deb" ] || fail "no voltagriffin_*.deb in $build_dir (make deb builds it)"
deb=$(realpath "$deb")
depends=$(dpkg-deb -f "$deb" Depends)
version=$(dpkg-deb -f "$deb" Version)
for library in libncurses libsdl2; do
  grep -q "$library" <<<"$depends" || fail "Depends has no $library: $depends"
done
# The console fonts are embedded at build time, never needed at run time.
grep -q console-setup <<<"$depends" && fail "Depends names the console fonts: $depends"

if [ "$(id -u)" -ne 0 ]; then
  echo "SKIP deb install: installing a package needs root"
  exit 0
fi
# Helpers building at once on one machine take turns with the one package name.
exec 9>/run/lock/voltagriffin-deb-test.lock
flock 9
if dpkg-query -W -f '${Status}' voltagriffin 2>/dev/null | grep -q 'ok installed'; then
  echo "SKIP deb install: voltagriffin is installed on this machine already, and stays as it is"
  exit 0
fi

export DEBIAN_FRONTEND=noninteractive
log=$(mktemp)
apt_get() { apt-get -y -q -o DPkg::Lock::Timeout=300 "$@" >"$log" 2>&1 || { cat "$log" >&2; fail "apt-get $*"; }; }
trap 'apt-get remove -y -q voltagriffin >/dev/null 2>&1 || true; rm -f "$log"' EXIT
apt_get install "$deb"

[ "$(command -v voltagriffin)" = /usr/bin/voltagriffin ] || fail "voltagriffin is not on the PATH"
[ "$(voltagriffin --version)" = "voltagriffin $version" ] || fail "voltagriffin --version: $(voltagriffin --version)"
page=$(man -w voltagriffin) || fail "man does not find the voltagriffin page"
man -l "$page" | grep -q '^VOLTAGRIFFIN(1)' || fail "man -l $page does not render the page"
desktop-file-validate /usr/share/applications/voltagriffin.desktop || fail "the installed desktop entry"
icon=$(sed -n 's/^Icon=//p' /usr/share/applications/voltagriffin.desktop)
for size in 16 32 48 64 128 256; do
  file "/usr/share/icons/hicolor/${size}x$size/apps/$icon.png" | grep -q "PNG image data, $size x $size," ||
    fail "no ${size}x$size icon named $icon"
done

apt_get remove voltagriffin
trap 'rm -f "$log"' EXIT
dpkg-query -W -f '${Status}' voltagriffin 2>/dev/null | grep -q 'ok installed' && fail "still installed after apt-get remove"
[ ! -e /usr/bin/voltagriffin ] || fail "/usr/bin/voltagriffin is left behind"
echo "PASS deb install: Depends: $depends"
