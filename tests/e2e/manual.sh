#!/usr/bin/env bash
# The manual page and the README's option table name exactly the options that
# `voltagriffin --help` lists, and the page renders without a warning. A new
# option needs its line in doc/voltagriffin.1 and in the README.
set -u
bin=$1
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
page=$source_dir/doc/voltagriffin.1
readme=$source_dir/README.md
fail() { echo "FAIL: $*" >&2; exit 1; }
options_in() { grep -oE -- '--[a-z][a-z-]*' | sort -u; }

help_options=$("$bin" --help | options_in)
[ -n "$help_options" ] || fail "--help lists no option"

rendered=$(MANWIDTH=200 man -l "$page") || fail "man -l $page failed"
warnings=$(MANWIDTH=200 man --warnings -l "$page" 2>&1 >/dev/null)
[ -z "$warnings" ] || fail "man warns about $page: $warnings"
# The OPTIONS section: from its heading to the next one; each option is a tag line.
page_options=$(sed -n '/^OPTIONS$/,/^[A-Z]/p' <<<"$rendered" | grep -E '^ {7}--' | options_in)
readme_options=$(grep -E '^\| `--' "$readme" | options_in)

compare() {
  local where=$1 found=$2 missing extra
  missing=$(comm -23 <(echo "$help_options") <(echo "$found"))
  extra=$(comm -13 <(echo "$help_options") <(echo "$found"))
  [ -z "$missing" ] || fail "$where lacks what --help lists: $missing"
  [ -z "$extra" ] || fail "$where lists what --help does not: $extra"
}
compare "the manual page's OPTIONS" "$page_options"
compare "the README's option table" "$readme_options"
for section in NAME SYNOPSIS DESCRIPTION OPTIONS KEYS FILES "EXIT STATUS"; do
  grep -qx "$section" <<<"$rendered" || fail "the manual page has no $section section"
done
echo "PASS manual"
