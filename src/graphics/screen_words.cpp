/*
 * Turns what the graphics screen shows into plain text. The row of command codes, read back from
 * the framebuffer, decides between two forms: a short summary of the status row, cursor cell,
 * command and last reading, or a copy of the 25 text rows. The summary combines text taken from
 * the screen with the state kept in the trainer, so it relies on the two being in step.
 */
#include "graphics/screen_words.h"

#include <array>
#include <string_view>
#include <utility>
#include <vector>

#include "app/trainer.h"
#include "graphics/cell_grid.h"
#include "graphics/command_menu.h"
#include "graphics/schematic_data.h"
#include "console/graphics_text_reading.h"

namespace vg {

namespace {

std::string trimmed(std::string_view text) {
  const size_t first = text.find_first_not_of(' ');
  // An all-blank text must leave here, because substr throws when its start is npos.
  if (first == std::string_view::npos) return "";
  return std::string(text.substr(first, text.find_last_not_of(' ') + 1 - first));
}

// The screen shows the schematic while its row of command codes is there.
bool shows_schematic(const Framebuffer& screen) {
  using schematic_data::kCommandColumn;
  using schematic_data::kCommandLabels;
  const std::string row = graphics_row_text(screen, schematic_data::kCommandRow, kTextInk, ' ');
  // Columns count from 1 and the string from 0, so column 7 is index 6.
  return row.compare(kCommandColumn - 1, kCommandLabels.size(), kCommandLabels) == 0;
}

// The reading of the last measurement, as its lines stood on the screen.
std::string last_reading(const Trainer& t) {
  const Event* last = t.session.events.last_measurement();
  if (last == nullptr) return "";
  std::string lines;
  for (const auto& line : (*last)["lines"]) {
    // The separator depends on the text so far, so a blank first line adds nothing, while a blank
    // line later on still adds its space.
    if (!lines.empty()) lines += ' ';
    lines += trimmed(line.get<std::string>());
  }
  return lines;
}

std::string command_in_words(const GraphicsState& g, int ground_node) {
  if (g.active_command.empty()) return "none";
  std::string words = trimmed(command_help(command_number(g.active_command)));
  if (g.active_command == "OSC") {
    if (g.command_state == CommandState::kCollecting) {
      words += " Choose the node for the ground lead.";
    } else if (g.command_state == CommandState::kProbing) {
      words += " Ground clipped to n" + std::to_string(ground_node) + "; the cursor is the probe.";
    }
  } else if (g.command_state == CommandState::kCollecting) {
    words += " Choosing parts.";
  }
  return words;
}

}  // namespace

std::string cell_in_words(const std::string& name) {
  if (name.empty()) return "no part or node";
  if (name == "Sig Gen") return "signal generator";
  if (command_number(name) > 0) return trimmed(command_help(command_number(name)));
  static constexpr std::array<std::pair<char, std::string_view>, 8> kKinds = {{
      {'n', "node "},
      {'r', "resistor R"},
      {'c', "capacitor C"},
      {'q', "transistor Q"},
      {'f', "fuse F"},
      {'s', "switch S"},
      {'b', "battery B"},
      {'t', "audio transducer T"},
  }};
  for (const auto& [letter, kind] : kKinds) {
    // The name is not empty here, so substr(1) is valid; the table's wording replaces the letter,
    // and "r3" becomes "resistor R3".
    if (cell_letter(name) == letter) return std::string(kind) + name.substr(1);
  }
  return name;
}

std::string graphics_screen_words(const Trainer& t) {
  const Framebuffer& screen = t.platform.graphics;
  std::vector<std::string> lines;
  if (shows_schematic(screen)) {
    const GraphicsState& g = t.graphics;
    lines.push_back("Schematic of the amplifier.");
    lines.push_back("Status: " + trimmed(graphics_row_text(screen, 2, kTextInk, ' ')));
    // The cell the cursor is drawn on, as the student sees it (the loop
    // names it only at its first move).
    lines.push_back(
        "Cursor on: " +
        cell_in_words(g.cell_names[cell_column(g.cursor_drawn_x)][cell_row(g.cursor_drawn_y)]));
    lines.push_back("Command: " + command_in_words(g, t.scope.ground_node));
    if (const std::string reading = last_reading(t); !reading.empty()) {
      lines.push_back("Last reading: " + reading);
    }
  } else {
    for (int row = 1; row <= 25; ++row) {
      std::string text = graphics_row_text(screen, row, kTextInk, ' ');
      // On a blank row find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole row is
      // erased and counts as empty below. Leading blanks stay, which keeps the text's indentation.
      text.erase(text.find_last_not_of(' ') + 1);
      lines.push_back(std::move(text));
    }
    while (!lines.empty() && lines.back().empty()) lines.pop_back();
  }
  std::string all;
  for (const std::string& line : lines) {
    // Tests the text so far and not the line's index, so blank rows at the top vanish: if only row
    // 12 holds text, the result is that one line. Blank rows between two texts remain as empty
    // lines.
    if (!all.empty()) all += '\n';
    all += line;
  }
  return all;
}

}  // namespace vg
