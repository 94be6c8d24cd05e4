#!/usr/bin/env bash
# lintian, Debian's package checker, finds no error and no warning in the
# Debian package built in the folder given (make deb). Its notes at the
# information level are printed and pass.
set -u
build_dir=$1
fail() { echo "FAIL: $*" >&2; exit 1; }

command -v lintian >/dev/null || fail "lintian is not installed (tools/install-deps.sh installs it)"
deb=$(ls -t "$build_dir"/voltagriffin_*.deb 2>/dev/null | head -n 1)
[ -n "$deb" ] || fail "no voltagriffin_*.deb in $build_dir (make deb builds it)"

# lintian's complaint about running as root goes to stderr; the findings to stdout.
findings=$(lintian --display-info --fail-on error,warning "$deb" 2>/dev/null)
status=$?
[ -z "$findings" ] || echo "$findings"
[ "$status" -eq 0 ] || fail "lintian finds errors or warnings in $deb (exit status $status)"
echo "PASS lintian: $(basename "$deb")"
