# Helpers for end-to-end runs of the real binary in a tmux terminal of 80x25.
# Sourced by the e2e scripts; not a test of its own.
set -u
E2E_SESSION="vg-e2e-$$-$RANDOM"
E2E_DIR=$(mktemp -d)
export TMUX_TMPDIR="$E2E_DIR"

e2e_cleanup() {
  tmux kill-server 2>/dev/null || true
  sleep 0.1
  rm -rf "$E2E_DIR" 2>/dev/null || true
}
trap e2e_cleanup EXIT

e2e_fail() {
  echo "FAIL: $*" >&2
  echo "---- screen ----" >&2
  tmux capture-pane -p -t "$E2E_SESSION" >&2 || true
  exit 1
}

# Starts a plain shell in a detached 80x25 terminal, working in a fresh folder.
e2e_start_shell() {
  tmux -f /dev/null new-session -d -s "$E2E_SESSION" -x 80 -y 25 \
    "env -i PATH=$PATH HOME=$E2E_DIR TERM=xterm-256color PS1='PROMPT> ' bash --norc --noprofile"
  tmux set-option -t "$E2E_SESSION" status off >/dev/null
  tmux send-keys -t "$E2E_SESSION" "cd $E2E_DIR" Enter
  e2e_wait_for 'PROMPT> '
}

e2e_screen() { tmux capture-pane -p -t "$E2E_SESSION"; }

# Waits up to 10 s for a text on the screen.
e2e_wait_for() {
  local text=$1 i
  for i in $(seq 1 200); do
    e2e_screen | grep -qF -- "$text" && return 0
    sleep 0.05
  done
  e2e_fail "timed out waiting for: $text"
}

# Waits for a menu's text, then a moment more: a menu throws away keys that
# arrive before it starts waiting, as typed-ahead keys.
e2e_wait_for_menu() {
  e2e_wait_for "$1"
  sleep 0.3
}

# Row r of the screen (1-based).
e2e_row() { e2e_screen | sed -n "${1}p"; }

e2e_keys() { tmux send-keys -t "$E2E_SESSION" "$@"; }

# The terminal's own state as tmux sees it: mouse reporting, alternate screen
# and cursor visibility ("0 0 1" once a program has given the terminal back).
e2e_terminal_flags() {
  tmux display-message -p -t "$E2E_SESSION" '#{mouse_any_flag} #{alternate_on} #{cursor_flag}'
}

# Saves the shell's terminal modes (stty -g) for e2e_expect_terminal_back.
e2e_save_tty() {
  e2e_keys "clear; stty -g > tty-before.txt" Enter
  sleep 0.2
}

# At the shell prompt after the trainer ended or stopped: the modes saved by
# e2e_save_tty, and no mouse reporting, no alternate screen, the cursor shown.
e2e_expect_terminal_back() {
  local what=$1 flags
  flags=$(e2e_terminal_flags)
  [ "$flags" = "0 0 1" ] || e2e_fail "$what: mouse, alternate screen, cursor are '$flags', not '0 0 1'"
  e2e_keys "clear; stty -g | cmp -s - tty-before.txt && echo SAME-TTY-$what" Enter
  e2e_wait_for "SAME-TTY-$what"
}
