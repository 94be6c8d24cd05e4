#!/usr/bin/env bash
# An exercise in a real terminal: codes made, the answer key, a student's
# session with --exercise and --transcript, its replay (verified, and caught
# once a reading is edited), grading as CSV, and the transcript file's
# safety (created 0644 less the umask, appended to, no link or FIFO followed).
source "$(dirname "$0")/lib.sh"
bin=$1
cd "$E2E_DIR" || exit 1

codes=$("$bin" --new-exercise 2 --count 3) || e2e_fail "--new-exercise"
[ "$(wc -l <<<"$codes")" -eq 3 ] || e2e_fail "--new-exercise --count 3 gave: $codes"
grep -qvE '^2-[2-9A-HJ-NP-Z]{6}$' <<<"$codes" && e2e_fail "codes not of the form 2-XXXXXX: $codes"
"$bin" --answer-key 3-K7QX2M | grep -q "Bad  Fuse, F 1        burnt by the planting" ||
  e2e_fail "--answer-key"
err=$("$bin" --exercise 3-K7QX0M 2>&1)
[ $? -eq 2 ] || e2e_fail "a bad code does not exit 2"
grep -q "is not an exercise code" <<<"$err" || e2e_fail "a bad code's message: $err"

# A choice of the text menu, which throws away keys typed while it starts:
# on a busy machine the key may come too early, and then goes again.
menu_choice() {
  local key=$1 expect=$2 i
  e2e_wait_for_menu "Select letter."
  for i in 1 2 3; do
    e2e_keys "$key"
    for _ in $(seq 1 60); do
      e2e_screen | grep -qF -- "$expect" && return 0
      sleep 0.05
    done
    e2e_screen | grep -qF "Select letter." || break
  done
  e2e_wait_for "$expect"
}

e2e_start_shell
e2e_keys "umask 027; $bin --exercise 3-K7QX2M --transcript student.jsonl --student 'Ann Example'" Enter
e2e_wait_for "[any key]"
e2e_keys x
e2e_wait_for "[Q]uit program"
e2e_keys T
menu_choice G "[5] Exit"
e2e_keys 3 4 5
menu_choice C "GROUND CLIP"
e2e_keys 0 Enter 1 0 Enter
e2e_wait_for "DC  offset"
e2e_keys - Enter
menu_choice L "Total"
e2e_keys x
menu_choice N "[Q]uit program"
e2e_keys Q
e2e_wait_for "PROMPT> "

[ "$(stat -c %a student.jsonl)" = 640 ] || e2e_fail "transcript mode $(stat -c %a student.jsonl), not 0644 less umask 027"
head -1 student.jsonl | grep -q '"event":"start".*"exercise":"3-K7QX2M".*"session":"[0-9a-f]\{32\}","student":"Ann Example","date":"'"$(date +%F)"'"' ||
  e2e_fail "no start line with the student and the date: $(head -1 student.jsonl)"
tail -1 student.jsonl | grep -q '"event":"end","how":"quit"' || e2e_fail "no end line"
grep -q '"event":"planting","level":3,"practice":false' student.jsonl || e2e_fail "no planting"
[ "$("$bin" --replay student.jsonl)" = verified ] || e2e_fail "replay: $("$bin" --replay student.jsonl)"

sed 's/Volts, DC  offset/Volts, AC  offset/' student.jsonl >edited.jsonl
out=$("$bin" --replay edited.jsonl)
[ $? -eq 1 ] || e2e_fail "an edited reading replays with status 0"
line=$(grep -n '"event":"measurement"' student.jsonl | head -1 | cut -d: -f1)
grep -q "^edited.jsonl:$line: differs" <<<"$out" || e2e_fail "the edit is not named at line $line: $out"
grep -q "^edited.jsonl:$((line + 1)): the chain breaks here" <<<"$out" || e2e_fail "the chain's break is not named at line $((line + 1)): $out"

csv=$("$bin" --grade --csv student.jsonl edited.jsonl)
grep -q '^student.jsonl,Ann Example,[0-9-]*,3-K7QX2M,-,yes,chained,yes,yes,' <<<"$csv" || e2e_fail "grade of student.jsonl: $csv"
grep -q "^edited.jsonl,Ann Example,[0-9-]*,3-K7QX2M,-,no,broken at line $((line + 1)),yes,yes," <<<"$csv" || e2e_fail "grade of edited.jsonl: $csv"

# A run that cannot start (no terminal) leaves the transcript as it was.
lines=$(wc -l <student.jsonl)
"$bin" --transcript student.jsonl </dev/null >/dev/null 2>&1
[ "$(wc -l <student.jsonl)" -eq "$lines" ] || e2e_fail "a run that cannot start wrote to the transcript"

ln -s student.jsonl link.jsonl
err=$("$bin" --transcript link.jsonl 2>&1)
[ $? -eq 1 ] || e2e_fail "a symbolic link is followed"
grep -q "the transcript link.jsonl is a symbolic link; a regular file is wanted" <<<"$err" ||
  e2e_fail "link message: $err"
mkfifo pipe.jsonl
err=$(timeout 5 "$bin" --transcript pipe.jsonl 2>&1)
[ $? -eq 1 ] || e2e_fail "a FIFO is taken or hangs"
grep -qE "transcript pipe.jsonl(: No such device| is not a regular file)" <<<"$err" || e2e_fail "FIFO message: $err"
echo "PASS exercise"
