#!/usr/bin/env bash
# The command line: help and version answer and exit 0; an unknown option or
# a missing value prints the usage on stderr and exits 2.
set -u
bin=$1
fail() { echo "FAIL: $*" >&2; exit 1; }

out=$("$bin" --help) || fail "--help exit status"
grep -q -- "--printer DEST" <<<"$out" || fail "--help names --printer"
"$bin" --version | grep -q '^voltagriffin [0-9]' || fail "--version"

for args in "--bogus" "--printer" "--aspect round" "extra"; do
  # shellcheck disable=SC2086
  err=$("$bin" $args 2>&1 >/dev/null)
  status=$?
  [ "$status" -eq 2 ] || fail "'$args' exits $status, not 2"
  grep -q '^usage: voltagriffin' <<<"$err" || fail "'$args' prints no usage on stderr"
done
echo "PASS options"
