#include "textui/briefing_screen.h"

#include "app/trainer.h"
#include "textui/info_screens.h"
#include "textui/info_texts.h"

namespace vg {

namespace {

// Each screen line is a blank and at most this many characters.
constexpr size_t kWidest = 78;

// One line of text cut at blanks into screen lines (a word longer than a
// line is cut where it must be); an empty line stays empty.
void wrap(std::string_view line, std::vector<std::string>& out) {
  if (line.empty()) {
    out.emplace_back();
    return;
  }
  while (line.size() > kWidest) {
    size_t cut = line.rfind(' ', kWidest);
    if (cut == std::string_view::npos || cut == 0) cut = kWidest;
    out.push_back(" " + std::string(line.substr(0, cut)));
    line.remove_prefix(cut);
    while (!line.empty() && line.front() == ' ') line.remove_prefix(1);
  }
  out.push_back(" " + std::string(line));
}

}  // namespace

std::vector<std::string> briefing_lines(std::string_view title, std::string_view briefing) {
  std::vector<std::string> lines;
  wrap(title, lines);
  lines.emplace_back();
  while (!briefing.empty()) {
    const size_t end = briefing.find('\n');
    wrap(briefing.substr(0, end), lines);
    if (end == std::string_view::npos) break;
    briefing.remove_prefix(end + 1);
  }
  return lines;
}

void briefing_screen(Trainer& t, std::string_view title, std::string_view briefing) {
  const std::vector<std::string> lines = briefing_lines(title, briefing);
  std::vector<std::string_view> text(lines.begin(), lines.end());
  text.push_back(kEndOfText);
  t.console.cls();
  t.console.print_line(" B R I E F I N G: ");
  text_pager(t, text);
}

}  // namespace vg
