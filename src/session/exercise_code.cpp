/*
 * Turns an exercise's level, seed and options into the text of its code and back. Parsing takes
 * the level, six seed characters and then the dotted items one by one; a single bad or repeated
 * item refuses the whole code. Letters may be typed in either case and items in any order, but
 * writing uses capitals and one fixed order, so a parsed code can come out spelled differently.
 */
#include "session/exercise_code.h"

#include <vector>

namespace vg {

namespace {

constexpr std::string_view kAlphabet = "23456789ABCDEFGHJKLMNPQRSTUVWXYZ";
constexpr int kSeedCharacters = 6;

std::string upper(std::string_view text) {
  std::string u(text);
  for (char& c : u) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return u;
}

// A whole number 1 to `most` without leading zeros, or nothing.
std::optional<int> minutes_of(std::string_view digits, int most) {
  // At most three digits keeps n at 999 or less, so the sum cannot overflow. Refusing a leading
  // zero also rules out 0 itself.
  if (digits.empty() || digits.size() > 3 || digits[0] == '0') return std::nullopt;
  int n = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    n = n * 10 + (c - '0');
  }
  if (n > most) return std::nullopt;
  return n;
}

// The items are views into the caller's text, which must outlive them. Two dots in a row, or one
// at the end, give an empty item, which read_item refuses as too short.
std::vector<std::string_view> items_of(std::string_view text) {
  std::vector<std::string_view> items;
  for (;;) {
    const size_t dot = text.find('.');
    items.push_back(text.substr(0, dot));
    if (dot == std::string_view::npos) return items;
    text.remove_prefix(dot + 1);
  }
}

// Reads one item into `options`; false when it is none, or names something
// already set by an earlier item (`seen` holds the items' first letters and
// words so far).
bool read_item(std::string_view item, ExerciseOptions& options, std::string& seen) {
  // Both semicolons are part of the search so that only whole marks match: after HINT, `seen` is
  // ";HINT;", which contains "T;" but not ";T;", so a time limit may still follow.
  auto first_time = [&](std::string_view key) {
    const std::string mark = std::string(key) + ";";
    if (seen.find(";" + mark) != std::string::npos) return false;
    seen += mark;
    return true;
  };
  if (item == "HL" || item == "HINT" || item == "COMMIT") {
    if (!first_time(item)) return false;
    bool& flag = item == "HL"     ? options.practice_locked
                 : item == "HINT" ? options.hints
                                  : options.commit_then_fix;
    flag = true;
    return true;
  }
  if (item.size() < 2) return false;
  const std::string_view value = item.substr(1);
  if (item[0] == 'T') {
    const std::optional<int> minutes = minutes_of(value, kMostTimeLimitMinutes);
    if (!minutes || !first_time("T")) return false;
    options.time_limit_minutes = *minutes;
    return true;
  }
  for (int e = 0; e < kRuledEntries; ++e) {
    if (item[0] != kRuledEntryLetters[e]) continue;
    if (!first_time(item.substr(0, 1))) return false;
    EntryRule& rule = options.entries[e];
    if (value == "L") {
      rule = {EntryPolicy::kLocked, 0};
    } else if (value == "C") {
      // The default is stored as a number, so writing the code again shows those minutes in place
      // of the C.
      rule = {EntryPolicy::kCharged, kDefaultChargedMinutes[e]};
    } else if (const std::optional<int> minutes = minutes_of(value, kMostChargedMinutes)) {
      rule = {EntryPolicy::kCharged, *minutes};
    } else {
      return false;
    }
    return true;
  }
  return false;
}

}  // namespace

std::string exercise_options_text(const ExerciseOptions& options) {
  std::vector<std::string> items;
  for (int e = 0; e < kRuledEntries; ++e) {
    const EntryRule& rule = options.entries[e];
    const std::string letter(1, kRuledEntryLetters[e]);
    if (rule.policy == EntryPolicy::kLocked) items.push_back(letter + "L");
    if (rule.policy == EntryPolicy::kCharged)
      items.push_back(letter + std::to_string(rule.minutes));
  }
  if (options.practice_locked) items.push_back("HL");
  if (options.hints) items.push_back("HINT");
  if (options.commit_then_fix) items.push_back("COMMIT");
  if (options.time_limit_minutes > 0)
    items.push_back("T" + std::to_string(options.time_limit_minutes));
  std::string text;
  for (const std::string& item : items) text += (text.empty() ? "" : ".") + item;
  return text;
}

std::string exercise_code_text(const ExerciseCode& code) {
  std::string text = std::to_string(code.level) + "-";
  // Writes the highest five bits first, with shifts of 25 down to 0, so only the low 30 bits of
  // the seed appear. Level 2 with seed 33, which is 1 * 32 + 1, gives "2-222233".
  for (int i = kSeedCharacters - 1; i >= 0; --i) text += kAlphabet[(code.seed >> (5 * i)) & 31u];
  const std::string options = exercise_options_text(code.options);
  if (!options.empty()) text += "-" + options;
  return text;
}

std::optional<ExerciseCode> parse_exercise_code(std::string_view text) {
  // The shortest code is eight characters: level, dash and six for the seed. Checking this first
  // keeps the reads below within the text.
  if (text.size() < 2 + kSeedCharacters || text[1] != '-') return std::nullopt;
  if (text[0] < '1' || text[0] > '4') return std::nullopt;
  ExerciseCode code;
  code.level = text[0] - '0';
  for (char c : upper(text.substr(2, kSeedCharacters))) {
    const size_t at = kAlphabet.find(c);
    if (at == std::string_view::npos) return std::nullopt;
    // Undoes the writing: "222233" adds four zeros, then 1, then 1 * 32 + 1 = 33.
    code.seed = (code.seed << 5) | static_cast<uint32_t>(at);
  }
  std::string_view rest = text.substr(2 + kSeedCharacters);
  if (rest.empty()) return code;
  if (rest[0] != '-' || rest.size() == 1) return std::nullopt;
  // Kept in a local because the items in the loop are views into it.
  const std::string options = upper(rest.substr(1));
  std::string seen = ";";
  for (std::string_view item : items_of(options)) {
    if (!read_item(item, code.options, seen)) return std::nullopt;
  }
  return code;
}

}  // namespace vg
