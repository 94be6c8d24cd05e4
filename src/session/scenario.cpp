/*
 * Turns the text of a TOML scenario file into a Scenario, or into a list of mistakes, each with
 * its place. read_scenario() first moves characters the parser mishandles out of its way, parses,
 * and then hands the tables to one Reader. The Reader's methods add to a shared list of errors and
 * mostly carry on, so that one reading can report several mistakes; a value that was refused is
 * left empty or takes a default, and the scenario is given out only if the list is empty.
 * apply_scenario_fault() later puts a fault so read into a circuit.
 */
#include "session/scenario.h"

#include <algorithm>
#include <map>
#include <sstream>
#include <utility>
#include <toml++/toml.h>

#include "faults/experiment.h"
#include "instruments/generator_settings.h"

namespace vg {

// Each row gives the word used in the file, the fault it stands for, the letters of the parts that
// can have it, and the extra value it takes, if any. fault() checks against the letters and
// kinds_of() lists from them, so a change here alters both what is accepted and what the messages
// say. The row without a FaultKind sets a part to a value given outright.
const std::vector<ScenarioKind> kScenarioKinds = {
    {"dead", FaultKind::kDead, "Q"},
    {"blown", FaultKind::kBlown, "F"},
    {"weak", FaultKind::kWeak, "B"},
    {"stuck-open", FaultKind::kStuckOpen, "S"},
    {"shorted", FaultKind::kShorted, "RCT"},
    {"open", FaultKind::kOpen, "R"},
    {"multiplied", FaultKind::kMultiplied, "R", ScenarioTakes::kFactor},
    {"divided", FaultKind::kDivided, "R", ScenarioTakes::kFactor},
    {"leaky", FaultKind::kLeaky, "C", ScenarioTakes::kFactor},
    {"very-leaky", FaultKind::kVeryLeaky, "C", ScenarioTakes::kFactor},
    {"smaller", FaultKind::kSmaller, "C", ScenarioTakes::kFactor},
    {"intermittent-open", FaultKind::kIntermittentOpen, "R", ScenarioTakes::kShare},
    {"intermittent-shorted", FaultKind::kIntermittentShorted, "R", ScenarioTakes::kShare},
    {"drifting", FaultKind::kDrifting, "R", ScenarioTakes::kDrift},
    {"changed", std::nullopt, "RCT"},
};

// A value is present only for the kind 'changed'. It then decides alone, and the fault's own kind,
// a mere placeholder, is not looked at.
void apply_scenario_fault(Circuit& c, const ScenarioFault& fault) {
  if (!fault.value) {
    apply_fault(c, fault.fault);
    return;
  }
  const PartId part = fault.fault.part;
  switch (part.kind) {
    case PartKind::kResistor: alter_resistor(c, part.number, *fault.value); return;
    case PartKind::kCapacitor: alter_capacitor(c, part.number, *fault.value); return;
    case PartKind::kTransducer: alter_transducer(c, *fault.value); return;
    default: return;
  }
}

// Only the exact name matches: a different case or an added space finds nothing.
std::optional<PartId> part_named(std::string_view name) {
  for (int i = 0; i < kPartCount; ++i) {
    if (part_name(part_at(i)) == name) return part_at(i);
  }
  return std::nullopt;
}

std::string parts_allowed(std::string_view name) {
  // An empty name becomes a blank, which matches no letter and so gets the full list at the end.
  const char letter = name.empty() ? ' ' : name[0];
  if (letter == 'R') return "there are R1 to R8";
  if (letter == 'C') return "there are C1 to C8";
  if (letter == 'Q') return "there are Q1 and Q2";
  if (letter == 'F' || letter == 'B' || letter == 'S' || letter == 'T') {
    return std::string("there is only ") + letter + "1";
  }
  return "the parts are R1 to R8, C1 to C8, Q1, Q2, F1, B1, S1 and T1";
}

namespace {

// Collects the kinds in the order of the table: for 'T' it gives "shorted, changed".
std::string kinds_of(char letter) {
  std::string list;
  for (const ScenarioKind& k : kScenarioKinds) {
    if (k.parts.find(letter) == std::string_view::npos) continue;
    list += (list.empty() ? "" : ", ") + std::string(k.name);
  }
  return list;
}

// The values the experiment screen holds parts to: "from 1e-06 to 1e+12 ohms".
std::string ohms_range() {
  // A stream rather than std::to_string, which would write six fixed decimals instead of a short
  // form such as 1e-06.
  std::ostringstream range;
  range << "from " << closed_ohms << " to " << open_ohms << " ohms";
  return range.str();
}

std::string farads_range() {
  std::ostringstream range;
  range << "from " << kLeastFarads << " to " << kMostFarads << " farads";
  return range.str();
}

// The pointer leads into kScenarioKinds itself, so it stays good as long as that table is not
// altered; null when no kind has the name.
const ScenarioKind* kind_named(std::string_view name) {
  for (const ScenarioKind& k : kScenarioKinds) {
    if (k.name == name) return &k;
  }
  return nullptr;
}

// Reads values out of the parsed tables and gathers the mistakes. The single-value readers return
// nothing both for a key that is absent, without an error, and for one that is wrong, with an
// error; a caller that requires a key must therefore look for it first.
class Reader {
 public:
  explicit Reader(std::string_view file) : file_(file) {}

  void error(const toml::source_region& where, std::string what) {
    std::replace(what.begin(), what.end(), '\n', ' ');  // one line a mistake
    errors.push_back(file_ + ":" + std::to_string(where.begin.line) + ":" +
                     std::to_string(where.begin.column) + ": " + what);
  }

  // Every key of `table` must be one of `allowed`.
  void only_keys(const toml::table& table, std::initializer_list<std::string_view> allowed,
                 std::string_view where) {
    // An unknown key is reported and passed over, and the other keys are still read.
    for (auto&& [key, value] : table) {
      if (std::find(allowed.begin(), allowed.end(), key.str()) != allowed.end()) continue;
      std::string list;
      for (std::string_view a : allowed) list += (list.empty() ? "" : ", ") + std::string(a);
      error(key.source(), "unknown key '" + std::string(key.str()) + "' " + std::string(where) +
                              ": the keys are " + list);
    }
  }

  std::optional<std::string> text(const toml::table& table, std::string_view key) {
    const toml::node* node = table.get(key);
    if (!node) return std::nullopt;
    if (!node->is_string()) {
      error(node->source(), "'" + std::string(key) + "' must be a text in quotes");
      return std::nullopt;
    }
    return node->as_string()->get();
  }

  // A number in [least, most], integers accepted where a number is asked.
  std::optional<double> number(const toml::table& table, std::string_view key, double least,
                               double most, const std::string& range) {
    const toml::node* node = table.get(key);
    if (!node) return std::nullopt;
    const std::optional<double> value = node->value<double>();
    if (!node->is_number() || !value) {
      error(node->source(), "'" + std::string(key) + "' must be a number, " + range);
      return std::nullopt;
    }
    // Written as a negated test so that nan, which TOML allows as a number, is refused as well:
    // every comparison with it is false.
    if (!(*value >= least && *value <= most)) {
      error(node->source(), "'" + std::string(key) + "' is out of range: " + range);
      return std::nullopt;
    }
    return value;
  }

  std::optional<int64_t> whole(const toml::table& table, std::string_view key, int64_t least,
                               int64_t most) {
    const toml::node* node = table.get(key);
    if (!node) return std::nullopt;
    const std::string range =
        "a whole number " + std::to_string(least) + " to " + std::to_string(most);
    // Stricter than number(): a decimal such as 2.0 is refused here, even though its value is
    // whole.
    if (!node->is_integer()) {
      error(node->source(), "'" + std::string(key) + "' must be " + range);
      return std::nullopt;
    }
    const int64_t value = node->as_integer()->get();
    if (value < least || value > most) {
      error(node->source(), "'" + std::string(key) + "' is out of range: " + range);
      return std::nullopt;
    }
    return value;
  }

  std::optional<PartId> part(const toml::node& node) {
    if (!node.is_string()) {
      error(node.source(), "a part is named in quotes, such as \"R3\"");
      return std::nullopt;
    }
    const std::string name = node.as_string()->get();
    const std::optional<PartId> part = part_named(name);
    if (!part) error(node.source(), name + ": " + parts_allowed(name));
    return part;
  }

  // Reads one [[fault]] in steps that build on each other: the part, then a kind that its letter
  // allows, then the values this kind takes. A missing or refused value that the kind needs gives
  // no fault; a value that belongs to another kind is reported, but the fault is still returned.
  std::optional<ScenarioFault> fault(const toml::table& table) {
    only_keys(table,
              {"part", "kind", "factor", "share", "final", "start", "minutes", "step", "loss",
               "ohms", "farads"},
              "in a [[fault]]");
    const toml::node* part_node = table.get("part");
    const toml::node* kind_node = table.get("kind");
    if (!part_node || !kind_node) {
      error(table.source(), "a [[fault]] needs a 'part' and a 'kind'");
      return std::nullopt;
    }
    const std::optional<PartId> part = this->part(*part_node);
    if (!part) return std::nullopt;
    const std::string name = part_name(*part);
    const std::optional<std::string> kind_name = text(table, "kind");
    if (!kind_name) return std::nullopt;
    const ScenarioKind* kind = kind_named(*kind_name);
    // The first letter of the part's name is looked up in the kind's letters: R3 may be 'open',
    // whose letters are "R", while C3 may not.
    if (!kind || kind->parts.find(name[0]) == std::string_view::npos) {
      error(kind_node->source(),
            name + " cannot be '" + *kind_name + "': its kinds are " + kinds_of(name[0]));
      return std::nullopt;
    }
    ScenarioFault fault;
    // Kept so that a second fault on the same part can name the line of the first.
    fault.line = static_cast<int>(table.source().begin.line);
    fault.fault.part = *part;
    // 'changed' has no FaultKind of its own, so it gets this placeholder. The value set further
    // down is what tells it from a true 'multiplied'.
    fault.fault.kind = kind->kind.value_or(FaultKind::kMultiplied);
    // Complains about a key only if it is written in this table, and does not stop the reading.
    const auto refuse = [&](std::string_view key, const std::string& why) {
      if (const toml::node* n = table.get(key))
        error(n->source(), "'" + std::string(key) + "' " + why);
    };
    if (kind->takes == ScenarioTakes::kFactor) {
      // Absence is tested here because whole() is silent about a missing key, and the message can
      // then name the kind that needs it.
      if (!table.get("factor")) {
        error(kind_node->source(), "'" + *kind_name + "' needs a 'factor', a whole number " +
                                       std::to_string(kLeastScenarioFactor) + " to " +
                                       std::to_string(kMostScenarioFactor));
        return std::nullopt;
      }
      const auto m = whole(table, "factor", kLeastScenarioFactor, kMostScenarioFactor);
      if (!m) return std::nullopt;
      fault.fault.m = static_cast<int>(*m);
    } else {
      refuse("factor", "is not taken by '" + *kind_name + "'");
    }
    if (kind->takes == ScenarioTakes::kShare) {
      const std::string range = "above 0 and at most 1 (of the student's readings)";
      const toml::node* share_node = table.get("share");
      if (!share_node) {
        error(kind_node->source(), "'" + *kind_name + "' needs a 'share', " + range);
        return std::nullopt;
      }
      const std::optional<double> share = number(table, "share", 0, 1, range);
      if (!share) return std::nullopt;
      // number() takes both ends of its range, so the 0 that the message rules out has to be
      // refused separately.
      if (*share == 0) {
        error(share_node->source(), "'share' is out of range: " + range);
        return std::nullopt;
      }
      fault.fault.share = *share;
    } else {
      refuse("share", "is taken only by 'intermittent-open' and 'intermittent-shorted'");
    }
    if (kind->takes == ScenarioTakes::kDrift) {
      const std::string minutes_range = "a whole number 1 to " + std::to_string(kMostDriftMinutes);
      if (!table.get("final") || !table.get("minutes")) {
        error(kind_node->source(),
              "'drifting' needs 'final', " + ohms_range() + ", and 'minutes', " + minutes_range);
        return std::nullopt;
      }
      // All three are read before any is judged, so that mistakes in several of them are reported
      // together.
      const auto final = number(table, "final", closed_ohms, open_ohms, ohms_range());
      const auto start = number(table, "start", closed_ohms, open_ohms, ohms_range());
      const auto minutes = whole(table, "minutes", 1, kMostDriftMinutes);
      // 'start' may be left out, but one that is written and refused must not pass for one left
      // out; hence the second look at the table.
      if (!final || !minutes || (table.get("start") && !start)) return std::nullopt;
      fault.fault.final_ohms = *final;
      fault.fault.start_ohms = start.value_or(0);
      fault.fault.minutes = static_cast<int>(*minutes);
    } else {
      for (const std::string_view key : {"final", "start", "minutes"})
        refuse(key, "is taken only by 'drifting'");
    }
    if (fault.fault.kind == FaultKind::kWeak && kind->kind) {
      // Both keys are optional and stand at 5 when absent. A refused value also falls back to 5,
      // but its error keeps the scenario from being given out.
      fault.fault.m = static_cast<int>(whole(table, "step", 1, 10).value_or(5));
      fault.fault.loss = static_cast<float>(
          number(table, "loss", 0, 9.999, "0 up to (not including) 10 per cent").value_or(5));
    } else {
      refuse("step", "is taken only by the battery's 'weak'");
      refuse("loss", "is taken only by the battery's 'weak'");
    }
    if (!kind->kind) {
      // Capacitors are set in farads, the other parts this kind allows (resistors and the
      // transducer) in ohms. The key for the wrong unit is refused with a hint at the right one.
      const bool farads = name[0] == 'C';
      const std::string_view key = farads ? "farads" : "ohms";
      refuse(farads ? "ohms" : "farads",
             "is not the value of " + name + ": give '" + std::string(key) + "'");
      const std::string range = farads ? farads_range() : ohms_range();
      if (!table.get(key)) {
        error(kind_node->source(), "'changed' needs '" + std::string(key) + "', " + range);
        return std::nullopt;
      }
      fault.value = farads ? number(table, key, kLeastFarads, kMostFarads, range)
                           : number(table, key, closed_ohms, open_ohms, range);
      if (!fault.value) return std::nullopt;
    } else {
      refuse("ohms", "is taken only by 'changed'");
      refuse("farads", "is taken only by 'changed'");
    }
    return fault;
  }

  std::optional<RandomPlanting> random(const toml::table& table) {
    only_keys(table, {"level", "exclude"}, "in [random]");
    RandomPlanting planting;
    if (!table.get("level")) {
      error(table.source(), "[random] needs a 'level', a whole number 1 to 4");
      return std::nullopt;
    }
    const auto level = whole(table, "level", 1, 4);
    if (!level) return std::nullopt;
    planting.level = static_cast<int>(*level);
    if (const toml::node* exclude = table.get("exclude")) {
      const toml::array* list = exclude->as_array();
      if (!list) {
        error(exclude->source(), "'exclude' is a list of parts, such as [\"F1\", \"B1\"]");
        return std::nullopt;
      }
      // A wrong entry is reported by part() and skipped, so the rest of the list is still checked.
      // A part named twice just sets the same bit again.
      for (const toml::node& item : *list) {
        if (const auto part = this->part(item)) planting.excluded.set(part_index(*part));
      }
    }
    return planting;
  }

  // "allowed", "locked", "charged" (the default minutes) or a number of minutes.
  void entry_rule(const toml::table& table, std::string_view key, RuledEntry entry,
                  ExerciseOptions& options) {
    const toml::node* node = table.get(key);
    // Without the key the rule keeps what ExerciseOptions starts with.
    if (!node) return;
    EntryRule& rule = options.rule(entry);
    const std::string allowed = "\"allowed\", \"locked\", \"charged\" or labour minutes 1 to " +
                                std::to_string(kMostChargedMinutes);
    // Minutes are written as a bare integer, the policies as words, so the type of the value
    // decides how it is read. Minutes out of range leave the rule untouched.
    if (node->is_integer()) {
      const auto minutes = whole(table, key, 1, kMostChargedMinutes);
      if (minutes) rule = {EntryPolicy::kCharged, static_cast<int>(*minutes)};
      return;
    }
    // A value that is not a text gives an empty word, which falls through to the error below with
    // the misspelt ones.
    const std::string word = node->value<std::string>().value_or("");
    if (word == "allowed") {
      rule = {EntryPolicy::kAllowed, 0};
    } else if (word == "locked") {
      rule = {EntryPolicy::kLocked, 0};
    } else if (word == "charged") {
      // The table of default minutes is indexed by the entry's enum value, so the two must keep
      // the same order.
      rule = {EntryPolicy::kCharged, kDefaultChargedMinutes[static_cast<int>(entry)]};
    } else {
      error(node->source(), "'" + std::string(key) + "' is " + allowed);
    }
  }

  std::optional<bool> flag(const toml::table& table, std::string_view key) {
    const toml::node* node = table.get(key);
    if (!node) return std::nullopt;
    if (!node->is_boolean()) {
      error(node->source(), "'" + std::string(key) + "' is true or false");
      return std::nullopt;
    }
    return node->as_boolean()->get();
  }

  ExerciseOptions exercise(const toml::table& table) {
    only_keys(table,
              {"total-self-repair", "all-revealed", "experiment", "make-trouble", "hints",
               "commit-then-fix", "time-limit"},
              "in [exercise]");
    ExerciseOptions options;
    entry_rule(table, "total-self-repair", RuledEntry::kTotalSelfRepair, options);
    entry_rule(table, "all-revealed", RuledEntry::kAllRevealed, options);
    entry_rule(table, "experiment", RuledEntry::kExperiment, options);
    if (const toml::node* node = table.get("make-trouble")) {
      const std::string word = node->value<std::string>().value_or("");
      if (word == "locked" || word == "ask") {
        // "ask" also writes the option, setting it to false; a wrong word leaves it as it was.
        options.practice_locked = word == "locked";
      } else {
        error(node->source(), "'make-trouble' is \"ask\" or \"locked\"");
      }
    }
    options.hints = flag(table, "hints").value_or(false);
    options.commit_then_fix = flag(table, "commit-then-fix").value_or(false);
    // 0 can only mean that no limit was read, since a written one starts at 1.
    options.time_limit_minutes =
        static_cast<int>(whole(table, "time-limit", 1, kMostTimeLimitMinutes).value_or(0));
    return options;
  }

  std::vector<std::string> errors;

 private:
  std::string file_;
};

// The TOML library's test for whitespace beyond ASCII reaches code it marks
// unreachable for some characters of the Basic Multilingual Plane (é, µ, Ω
// among them) where it meets one outside a well-formed text. So the reader
// is given the file with every such character moved, one for one, into the
// supplementary private-use plane it never mishandles, and the texts it
// gives back are moved home again. Lines and columns stay as they were.
constexpr char32_t kMovedBase = 0xF0000;  // where U+0080 goes; U+FFFF goes to U+FFF7F

// The code point at `i` and its length in bytes; none for a byte that does
// not start a well-formed sequence (the library then says what is wrong).
std::optional<std::pair<char32_t, size_t>> code_point(std::string_view s, size_t i) {
  // Taken unsigned, as a plain char may be negative and would spoil the shifts and comparisons
  // below.
  const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char b = byte(i);
  // The leading bits give the length. For é, the bytes C3 A9, C3 >> 5 is 6, so the length is 2;
  // the mask 0x7F >> 2 keeps 3 of the first byte, and (3 << 6) | 0x29 makes U+00E9.
  const size_t length = b < 0x80         ? 1
                        : (b >> 5) == 6  ? 2
                        : (b >> 4) == 14 ? 3
                        : (b >> 3) == 30 ? 4
                                         : 0;
  // A stray continuation byte has length 0, and a sequence cut off by the end of the text would be
  // read past it.
  if (length == 0 || i + length > s.size()) return std::nullopt;
  char32_t c = length == 1 ? b : b & (0x7F >> length);
  for (size_t k = 1; k < length; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) return std::nullopt;
    c = (c << 6) | (byte(i + k) & 0x3F);
  }
  return std::pair{c, length};
}

// The reverse of code_point(), choosing the shortest form for the value. A moved é, U+F0069, takes
// the last branch and comes out as F3 B0 81 A9.
void append_utf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// `from` rewritten by `move` for each well-formed code point.
template <class Move>
std::string rewritten(std::string_view from, Move move) {
  std::string out;
  out.reserve(from.size());
  for (size_t i = 0; i < from.size();) {
    const auto point = code_point(from, i);
    if (!point) {
      // A byte that starts no sequence is copied as it is and passed singly, so the loop still
      // advances and the parser meets the same bad byte in the same place.
      out += from[i++];
      continue;
    }
    append_utf8(out, move(point->first));
    i += point->second;
  }
  return out;
}

// ASCII stays put, so the signs TOML is written with are untouched. U+00E9 becomes U+F0000 + 0x69
// = U+F0069.
std::string moved_out_of_reach(std::string_view text) {
  return rewritten(
      text, [](char32_t c) { return c >= 0x80 && c <= 0xFFFF ? kMovedBase + (c - 0x80) : c; });
}

// Undoes moved_out_of_reach(). The upper bound is the image of U+FFFF, and characters outside the
// moved range pass unchanged, so text that is already home is not altered by a second pass.
std::string moved_home(std::string_view text) {
  return rewritten(text, [](char32_t c) {
    return c >= kMovedBase && c <= kMovedBase + (0xFFFF - 0x80) ? c - kMovedBase + 0x80 : c;
  });
}

// Where the file holds a character of the plane the others are moved into
// (which it then could not tell from them), as line and column.
std::optional<std::pair<int, int>> private_use_plane(std::string_view text) {
  // Both count from 1, and the column counts characters, not bytes; a malformed byte counts as one
  // character.
  int line = 1, column = 1;
  for (size_t i = 0; i < text.size();) {
    const auto point = code_point(text, i);
    const size_t length = point ? point->second : 1;
    if (point && point->first >= 0xF0000) return std::pair{line, column};
    if (text[i] == '\n') {
      ++line;
      // The increment below brings the first character of the new line to column 1.
      column = 0;
    }
    ++column;
    i += length;
  }
  return std::nullopt;
}

}  // namespace

ScenarioRead read_scenario(std::string_view text, std::string_view file) {
  ScenarioRead read;
  Reader reader(file);
  // This has to come before the text is moved: afterwards a character the author wrote in that
  // plane would be taken for a moved one and turned into something else.
  if (const auto at = private_use_plane(text)) {
    toml::source_region where;
    where.begin = {static_cast<toml::source_index>(at->first),
                   static_cast<toml::source_index>(at->second)};
    reader.error(where, "a character of the private-use planes (U+F0000 and above) is not taken");
    read.errors = reader.errors;
    return read;
  }
  toml::table root;
  try {
    root = toml::parse(moved_out_of_reach(text), std::string(file));
  } catch (const toml::parse_error& e) {
    // The description may quote characters of the moved text. This path returns before the loop at
    // the end that brings the other messages home, so it is done here.
    reader.error(e.source(), moved_home(e.description()));
    read.errors = reader.errors;
    return read;
  }
  reader.only_keys(root, {"title", "briefing", "seed", "generator", "fault", "random", "exercise"},
                   "at the top");
  Scenario scenario;
  // The text is kept as it was given, not as the parser saw it.
  scenario.text = std::string(text);
  scenario.title = moved_home(reader.text(root, "title").value_or(""));
  scenario.briefing = moved_home(reader.text(root, "briefing").value_or(""));
  // Only an absent title is reported here. One of the wrong type has its error from text()
  // already, and one written as "" is accepted.
  if (scenario.title.empty() && !root.get("title")) {
    reader.error(root.source(), "a scenario needs a 'title'");
  }
  // The largest seed taken is 2^30 - 1 = 1073741823, which fits both the int this bound is
  // computed in and the uint32_t.
  scenario.seed = static_cast<uint32_t>(reader.whole(root, "seed", 0, (1 << 30) - 1).value_or(0));
  if (const toml::node* generator = root.get("generator")) {
    if (const toml::table* table = generator->as_table()) {
      reader.only_keys(*table, {"hertz", "volts"}, "in [generator]");
      // Either setting may be left out and then stays empty, as it does when refused.
      scenario.generator_hertz = reader.number(*table, "hertz", kLeastGeneratorHertz,
                                               kMostGeneratorHertz, "1 to 50000 hertz");
      scenario.generator_volts =
          reader.number(*table, "volts", kLeastGeneratorVolts, kMostGeneratorVolts,
                        "0.000001 to 2 volts peak-to-peak");
    } else {
      reader.error(generator->source(), "'generator' is a table: [generator]");
    }
  }
  const toml::node* faults = root.get("fault");
  const toml::node* random = root.get("random");
  if (faults && random) {
    // Reported without stopping: both parts are still read below, so their own mistakes show up
    // too.
    reader.error(random->source(), "a scenario has either [[fault]] tables or [random], not both");
  } else if (!faults && !random) {
    reader.error(root.source(), "a scenario needs [[fault]] tables or a [random] planting");
  }
  if (faults) {
    const toml::array* list = faults->as_array();
    // This test is also what lets the loop below dereference as_table() for each item without a
    // check.
    if (!list || !list->is_array_of_tables()) {
      reader.error(faults->source(), "faults are written as [[fault]] tables");
    } else {
      std::map<int, int> line_of_part;
      for (const toml::node& item : *list) {
        std::optional<ScenarioFault> fault = reader.fault(*item.as_table());
        if (!fault) continue;
        const int index = part_index(fault->fault.part);
        if (const auto seen = line_of_part.find(index); seen != line_of_part.end()) {
          reader.error(item.source(), part_name(fault->fault.part) + " has a fault already (line " +
                                          std::to_string(seen->second) + "): one fault a part");
          continue;
        }
        line_of_part[index] = fault->line;
        scenario.faults.push_back(*fault);
      }
    }
  }
  if (random) {
    if (const toml::table* table = random->as_table()) {
      scenario.random = reader.random(*table);
    } else {
      reader.error(random->source(), "'random' is a table: [random]");
    }
  }
  if (const toml::node* exercise = root.get("exercise")) {
    if (const toml::table* table = exercise->as_table()) {
      scenario.options = reader.exercise(*table);
    } else {
      reader.error(exercise->source(), "'exercise' is a table: [exercise]");
    }
  }
  // Messages quote keys and words from the moved text, so they are brought home before they leave.
  for (const std::string& error : reader.errors) read.errors.push_back(moved_home(error));
  // With any error the scenario stays empty, so the defaults put in for refused values never reach
  // a caller.
  if (read.errors.empty()) read.scenario = std::move(scenario);
  return read;
}

}  // namespace vg
