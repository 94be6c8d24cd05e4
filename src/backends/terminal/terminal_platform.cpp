#include "backends/terminal/terminal_platform.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>

#include <ncurses.h>

#include "host/system_clock.h"
#include "host/end_signals.h"
#include "render/scope_braille.h"
#include "backends/terminal/no_scrolling.h"
#include "backends/window/display_loss.h"
#include "backends/window/display_names.h"
#include "backends/window/graphics_window.h"

namespace vg {

namespace {

volatile std::sig_atomic_t g_resized = 0;
volatile std::sig_atomic_t g_stop_asked = 0;

// The terminal in use, for an ending that comes from inside Xlib.
TerminalPlatform* g_terminal = nullptr;
void give_back_terminal() {
  if (g_terminal != nullptr) g_terminal->restore();
}

// A new size, or a return from a stop (the shell drew over the screen): the
// next render reads the size and draws the whole screen.
extern "C" void on_resize(int) {
  g_resized = 1;
  wake_for_signal();
}
extern "C" void on_stop(int) {
  g_stop_asked = 1;
  wake_for_signal();
}

void set_handler(int signal, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  sigaction(signal, &action, nullptr);
}

// The step of the wait for the status answer when the terminal is given back.
constexpr int kPollMs = 10;

long long steady_ms() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}
// Any motion, SGR coordinates.
constexpr const char* kMouseOn = "\033[?1000h\033[?1002h\033[?1003h\033[?1006h";
constexpr const char* kMouseOff = "\033[?1006l\033[?1003l\033[?1002l\033[?1000l";
// Device status request; the terminal answers "ESC [ 0 n" after every byte
// it sent before, so reading up to the answer collects all of them.
constexpr const char* kStatusRequest = "\033[5n";
constexpr const char* kStatusAnswer = "\033[0n";
constexpr int kStatusWaitMs = 200;

// Ctrl-Z, and the stops of a program in the background that reads or
// writes its terminal: each gives the terminal back first.
constexpr int kStopSignals[] = {SIGTSTP, SIGTTIN, SIGTTOU};

// Whether the trainer's process group owns the terminal now; a standard
// input that is no terminal counts as owned (nothing to wait for).
bool in_foreground() {
  const pid_t owner = tcgetpgrp(STDIN_FILENO);
  return owner < 0 || owner == getpgrp();
}

void write_terminal(const char* text) {
  const ssize_t ignored = ::write(STDOUT_FILENO, text, std::char_traits<char>::length(text));
  (void)ignored;
}

}  // namespace

TerminalPlatform::TerminalPlatform(const PlatformOptions& options)
    : options_(options), printer_(options.printer) {
  mouse.set_installed(options.mouse);
  initscr();
  cbreak();
  noecho();
  nonl();
  keypad(stdscr, FALSE);
  intrflush(stdscr, FALSE);
  forbid_line_scrolling();
  curs_set(0);
  active_ = true;
  taken_ = true;

  install_end_signal_handlers();
  set_handler(SIGWINCH, on_resize);
  set_handler(SIGCONT, on_resize);
  for (const int signal : kStopSignals) set_handler(signal, on_stop);
  std::signal(SIGPIPE, SIG_IGN);

  if (options.mouse) write_terminal(kMouseOn);
  g_terminal = this;
  set_display_loss_ending(give_back_terminal);
}

TerminalPlatform::~TerminalPlatform() {
  restore();
  g_terminal = nullptr;
}

void TerminalPlatform::release_terminal() {
  if (!taken_) return;
  taken_ = false;
  // Given back from the background too (a trainer ended while stopped and
  // continued there): the terminal's modes are set without stopping for it,
  // and the reports are left alone, since only the foreground may read.
  set_handler(SIGTTOU, SIG_IGN);
  if (options_.mouse) {
    write_terminal(kMouseOff);
    if (in_foreground()) discard_reports();
  }
  curs_set(1);
  endwin();
  set_handler(SIGTTOU, on_stop);
}

void TerminalPlatform::discard_reports() {
  if (!isatty(STDIN_FILENO)) return;
  write_terminal(kStatusRequest);
  std::string unread;
  for (int waited = 0; waited < kStatusWaitMs && unread.find(kStatusAnswer) == std::string::npos;
       waited += kPollMs) {
    pollfd fd{STDIN_FILENO, POLLIN, 0};
    if (::poll(&fd, 1, kPollMs) < 0 && errno != EINTR) break;
    if ((fd.revents & (POLLHUP | POLLERR)) != 0) break;
    if ((fd.revents & POLLIN) == 0) continue;
    char bytes[256];
    const ssize_t n = ::read(STDIN_FILENO, bytes, sizeof bytes);
    if (n <= 0) break;
    unread.append(bytes, static_cast<size_t>(n));
  }
}

void TerminalPlatform::stop() {
  release_terminal();
  if (in_foreground()) tcflush(STDIN_FILENO, TCIFLUSH);
  stop_with(SIGTSTP);  // here until continued
  // Continued in the background (bg): stopped again, as a program that
  // wants its terminal is, until it is in the foreground (fg). An end
  // signal meanwhile ends it with the terminal already given back.
  while (!in_foreground()) {
    throw_on_end_signal();
    stop_with(SIGTTOU);
    // A group no shell stops (orphaned) goes on here: it waits, not spins.
    if (!in_foreground()) ::poll(nullptr, 0, 100);
  }
  take_terminal();
}

void TerminalPlatform::stop_with(int signal) {
  set_handler(signal, SIG_DFL);
  std::raise(signal);
  set_handler(signal, on_stop);
}

// The trainer's modes and screen again, the whole screen drawn by the next
// render (the shell drew over it); on the graphics screen the terminal's
// modes are set at once, since no render comes.
void TerminalPlatform::take_terminal() {
  taken_ = true;
  refresh();
  curs_set(shown_cursor_visible_ ? 1 : 0);
  if (options_.mouse) write_terminal(kMouseOn);
  g_resized = 1;
}

void TerminalPlatform::restore() {
  if (!active_) return;
  active_ = false;
  if (display_lost()) {
    (void)window_.release();  // nothing may be sent to a display that is gone
  } else {
    window_.reset();
  }
  release_terminal();
  // Keys typed while the trainer was busy stay out of the shell.
  tcflush(STDIN_FILENO, TCIFLUSH);
  // The last screen stays in view: its rows down to the last one in use.
  int last = TextScreen::kRows;
  while (last > 1 && text.row_text(last).find_first_not_of(' ') == std::string::npos) --last;
  for (int r = 1; r <= last; ++r) {
    std::string row = text.row_text(r);
    row.erase(row.find_last_not_of(' ') + 1);
    std::printf("%s\n", row.c_str());
  }
  std::fflush(stdout);
}

void TerminalPlatform::bell() {
  if (screen_mode() == ScreenMode::kText) write_terminal("\a");
}

void TerminalPlatform::check_signals() {
  throw_on_end_signal();
  if (g_stop_asked) {
    g_stop_asked = 0;
    stop();
  }
}

// Reads what the terminal sent; false at its end (or a failed read).
bool TerminalPlatform::read_bytes() {
  char bytes[4096];
  const ssize_t n = ::read(STDIN_FILENO, bytes, sizeof bytes);
  if (n == 0) return false;
  if (n < 0) return errno == EINTR || errno == EAGAIN;
  decoder_.feed(std::string_view(bytes, static_cast<size_t>(n)), steady_ms());
  return true;
}

// Waits up to timeout_ms (-1: as long as it takes) for the terminal's
// bytes and decodes them; a signal, or a printer command ready for the lines
// queued for it, ends the wait too. An escape sequence cut where a read
// ended waits for its rest as long as its bytes keep coming, and is taken as
// keys only after the escape delay.
void TerminalPlatform::read_terminal(int timeout_ms) {
  clear_signal_wake();
  check_signals();
  printer_.pump();
  pollfd fds[] = {{STDIN_FILENO, POLLIN, 0},
                  {signal_wake_fd(), POLLIN, 0},
                  {printer_.queue_fd(), POLLOUT, 0}};  // a negative descriptor is passed over
  const int ready = ::poll(fds, std::size(fds), timeout_ms);
  const int poll_error = errno;  // before a stop's own calls change it
  check_signals();
  if (ready > 0 && fds[0].revents != 0) {
    if ((fds[0].revents & POLLIN) == 0 || !read_bytes())
      throw ProgramEnd{0};  // the terminal is gone
  } else if (ready < 0 && poll_error != EINTR) {
    throw ProgramEnd{0};
  }
  take_inputs();
  while (decoder_.pending()) {
    const int wait = decoder_.escape_wait_ms(steady_ms());
    pollfd more{STDIN_FILENO, POLLIN, 0};
    if (wait > 0 && ::poll(&more, 1, wait) > 0 && !read_bytes()) throw ProgramEnd{0};
    take_inputs();
  }
}

void TerminalPlatform::take_inputs() {
  while (auto in = decoder_.next_at(steady_ms())) {
    if (in->kind == TerminalInput::Kind::kKey) {
      keys_.push_back(in->key);
      continue;
    }
    terminal_buttons_ = in->buttons;
    if (screen_mode() == ScreenMode::kText && options_.mouse) {
      mouse_reports_.push_back({in->pointer_x(), in->pointer_y(), in->buttons});
    }
  }
  feed_mouse();
}

// The reports go to the driver in order, but a press or release waits while
// the one before it has not been seen by a mouse read: a press and its
// release that came in one read are both seen.
void TerminalPlatform::feed_mouse() {
  while (!mouse_reports_.empty()) {
    const MouseReport& report = mouse_reports_.front();
    const bool change = report.buttons != mouse.hardware().buttons;
    if (change && button_change_unseen_) return;
    mouse.hardware_move(report.x, report.y);
    mouse.hardware_buttons(report.buttons);
    button_change_unseen_ = button_change_unseen_ || change;
    mouse_reports_.pop_front();
  }
}

// Reads in graphics mode after its window was closed end the graphics screen
// where it waits, once the keys the window sent before are taken.
void TerminalPlatform::check_window_closed() {
  if (screen_mode() == ScreenMode::kGraphics && !window_ && keys_.empty()) {
    throw GraphicsScreenClosed{};
  }
}

void TerminalPlatform::poll_window(int timeout_ms) {
  check_signals();
  // A printer command that has lines queued is given them at least this often.
  if (printer_.queue_fd() >= 0 && (timeout_ms < 0 || timeout_ms > kPollMs)) timeout_ms = kPollMs;
  if (!window_->poll(graphics, mouse, keys_, timeout_ms)) window_.reset();
}

std::string TerminalPlatform::next_key(bool may_block) {
  // A loop that reads only keys: the reports pass, a press or release a read.
  if (!mouse_polled_) {
    button_change_unseen_ = false;
    feed_mouse();
  }
  mouse_polled_ = false;
  if (keys_.empty()) {
    check_window_closed();
    if (window_ && screen_mode() == ScreenMode::kGraphics) {
      // The window's wait ends on the terminal's bytes too.
      poll_window(may_block ? wait_ms() : 0);
      read_terminal(0);
    } else {
      if (may_block) render();
      read_terminal(may_block ? wait_ms() : 0);
    }
  }
  if (keys_.empty()) return "";
  std::string key = keys_.front();
  keys_.pop_front();
  return key;
}

// The visible screen: the graphics window's, or the terminal's.
void TerminalPlatform::present() {
  if (window_ && screen_mode() == ScreenMode::kGraphics) {
    poll_window(0);
  } else {
    render();
  }
}

void TerminalPlatform::pump_input(bool may_block) {
  check_window_closed();
  if (window_ && screen_mode() == ScreenMode::kGraphics) {
    printer_.pump();
    poll_window(may_block ? wait_ms() : 0);
    if (may_block) read_terminal(0);  // what woke the window's wait may be the terminal's
  } else {
    feed_mouse();
    if (may_block) render();
    read_terminal(may_block ? wait_ms() : 0);
  }
  // The mouse read that follows sees the press or release given last.
  button_change_unseen_ = false;
  mouse_polled_ = true;
}

bool TerminalPlatform::open_screen(ScreenMode mode) {
  if (mode == ScreenMode::kText) {
    if (window_) window_.reset();
    if (screen_mode() == ScreenMode::kGraphics) {
      full_redraw_ = true;
      // The terminal's buttons again, as its reports left them meanwhile.
      mouse.hardware_buttons(terminal_buttons_);
    }
    return true;
  }
  const NamedDisplays displays = named_displays();
  if (!displays.any()) {
    mode_error_ = "Graphics needs a display (X11 or Wayland).";
    return false;
  }
  if (!window_) {
    std::string error;
    window_ = open_graphics_window(options_.square_pixels, error, {STDIN_FILENO, signal_wake_fd()});
    if (!window_) {
      mode_error_ = "Graphics needs a display: " + displays.names + " does not answer.";
      return false;
    }
  }
  // The window's buttons, all up as it opens: a button held in the terminal
  // is not held on the graphics screen.
  mouse_reports_.clear();
  button_change_unseen_ = false;
  mouse.hardware_buttons(0);
  return true;
}

void TerminalPlatform::render_too_small(int rows, int cols) {
  erase();
  mvprintw(0, 0, "Please enlarge the terminal to 80x25 (it is %dx%d).", cols, rows);
  refresh();
  small_rows_ = rows;
  small_cols_ = cols;
  full_redraw_ = true;
}

void TerminalPlatform::render() {
  if (!active_) return;
  if (g_resized) {
    g_resized = 0;
    winsize size{};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0) resize_term(size.ws_row, size.ws_col);
    full_redraw_ = true;
  }
  int rows = 0, cols = 0;
  getmaxyx(stdscr, rows, cols);
  if (rows < TextScreen::kRows || cols < TextScreen::kColumns) {
    if (rows != small_rows_ || cols != small_cols_) render_too_small(rows, cols);
    return;  // the screen keeps its state and is drawn again once the terminal is large enough
  }
  small_rows_ = small_cols_ = 0;
  const bool pointer = mouse.pointer_visible() && screen_mode() == ScreenMode::kText;
  const bool pointer_moved =
      pointer != shown_pointer_ ||
      (pointer && (mouse.x() != shown_pointer_x_ || mouse.y() != shown_pointer_y_));
  const bool cursor_moved = cursor_row != shown_cursor_row_ || cursor_col != shown_cursor_col_ ||
                            cursor_visible != shown_cursor_visible_;
  if (!text.changed && !full_redraw_ && !pointer_moved && !cursor_moved && !below_changed_) return;
  const bool cleared = full_redraw_;
  if (full_redraw_) clear();
  for (int r = 1; r <= TextScreen::kRows; ++r) {
    for (int c = 1; c <= TextScreen::kColumns; ++c) {
      const unsigned char ch = static_cast<unsigned char>(text.at(r, c));
      mvaddch(r - 1, c - 1, (ch >= 32 && ch < 127) ? ch : ' ');
    }
  }
  if (pointer) mvchgat(mouse.y() / 8, mouse.x() / 8, 1, A_REVERSE, 0, nullptr);
  curs_set(cursor_visible ? 1 : 0);
  move(cursor_row - 1, std::min(cursor_col, TextScreen::kColumns) - 1);
  refresh();
  text.changed = false;
  full_redraw_ = false;
  shown_pointer_ = pointer;
  shown_pointer_x_ = mouse.x();
  shown_pointer_y_ = mouse.y();
  shown_cursor_row_ = cursor_row;
  shown_cursor_col_ = cursor_col;
  shown_cursor_visible_ = cursor_visible;
  if (cleared || below_changed_) render_below();
}

void TerminalPlatform::draw_scope(const ScopeTrace& trace) {
  if (!options_.scope) return;
  below_ = scope_braille(trace);
  below_changed();
}

void TerminalPlatform::hide_scope() {
  below_.clear();
  below_changed();
}

void TerminalPlatform::draw_warning(std::string_view warning) {
  warning_ = warning;
  below_changed();
}

void TerminalPlatform::show_time_line(std::string_view line) {
  time_line_ = line;
  below_changed();
}

void TerminalPlatform::show_hint(std::string_view hint) {
  hint_ = hint;
  below_changed();
}

// While the graphics window shows, the terminal is not drawn again by the
// reads: the rows below its screen are written at once.
void TerminalPlatform::below_changed() {
  below_changed_ = true;
  if (active_ && screen_mode() == ScreenMode::kGraphics) render_below();
}

// The rows below the 80x25 screen, which curses does not draw: written
// straight to the terminal (the braille needs UTF-8), the cursor put back
// where curses left it. A terminal too short for the trace says so there.
void TerminalPlatform::render_below() {
  below_changed_ = false;
  int rows = 0, cols = 0;
  getmaxyx(stdscr, rows, cols);
  (void)cols;
  std::vector<std::string> lines = below_;
  const int room = rows - TextScreen::kRows;
  // A warning and the time limit keep their rows; the trace and the hint
  // have the rest.
  const int kept_rows = (warning_.empty() ? 0 : 1) + (time_line_.empty() ? 0 : 1);
  const int trace_room = room - kept_rows;
  if (static_cast<int>(lines.size()) > trace_room) {
    lines.clear();
    if (trace_room > 0) {
      lines.push_back("The oscilloscope trace needs a terminal of " +
                      std::to_string(TextScreen::kRows + kScopeBrailleRows) +
                      " rows; this one has " + std::to_string(rows) + ".");
    }
  }
  if (!hint_.empty() && static_cast<int>(lines.size()) < trace_room) lines.push_back(hint_);
  if (!time_line_.empty() && static_cast<int>(lines.size()) < room) {
    lines.push_back(time_line_.substr(0, TextScreen::kColumns));
  }
  if (!warning_.empty() && static_cast<int>(lines.size()) < room) {
    lines.push_back(warning_.substr(0, TextScreen::kColumns));
  }
  std::string out = "7";
  for (int i = 0; i < std::max(below_shown_, static_cast<int>(lines.size())) && i < room; ++i) {
    out += "[" + std::to_string(TextScreen::kRows + 1 + i) + ";1H[2K";
    if (i < static_cast<int>(lines.size())) out += lines[i];
  }
  out += "8";
  write_terminal(out.c_str());
  below_shown_ = static_cast<int>(lines.size());
}

}  // namespace vg
