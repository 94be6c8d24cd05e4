// The transcript's chain against forgeries made from a recorded session:
// each is caught and named with the chain left as the program wrote it,
// and again with the chain recomputed as a script would (then by the
// replay's outputs, or not at all, as the README says).
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "base/sha256.h"
#include "main/session_commands.h"
#include "support/recorded_session.h"
#include "support/scratch_folder.h"

namespace vg {
namespace {

using testing::joined_lines;
using testing::lines_of;
using testing::read_text;
using testing::RecordedSession;
using testing::ScratchFolder;
using Lines = std::vector<std::string>;

const ExerciseCode kCode = *parse_exercise_code("3-K7QX2M");

void menu(HeadlessPlatform& p, const std::string& letter) {
  p.pause(2);
  p.type(letter);
  p.pause(1);
}

struct Visit {
  std::string letter, keys;
  int minutes_before = 0;  // the clock jumps so far on before the visit
};

// Switch on (the planting) at 10:00, each menu visit of `visits`, then Q,
// or the end `cut_how` without it.
Lines recorded(const std::vector<Visit>& visits, const std::string& cut_how = "") {
  RecordedSession s(kCode);
  s.p.set_time(10, 0, 0);
  s.p.type(" T");
  menu(s.p, "G");
  s.p.type("345");
  double clock = 36000;
  for (const Visit& v : visits) {
    if (v.minutes_before > 0) s.p.clock_event(clock += v.minutes_before * 60);
    menu(s.p, v.letter);
    s.p.type(v.keys);
  }
  if (cut_how.empty()) {
    menu(s.p, "N");
    s.p.type("Q");
    s.run();
  } else {
    s.run(cut_how, 130);
  }
  return lines_of(s.transcript);
}

// The student: the output at n10, two ohm-meter readings, a good part (R1)
// replaced, then F1, and the bill twenty minutes on.
const std::vector<Visit> kStudent = {
    {"C", "0\r10\r-\r"}, {"D", "1\r 2\r-"}, {"I", "11\r-"}, {"I", "6-"}, {"L", " ", 20}};
Lines student() { return recorded(kStudent); }

// Another student, who replaced every part of the answer key.
Lines careful_student() {
  return recorded({{"C", "0\r10\r-\r"}, {"I", "24\r25\r67-"}, {"L", " ", 30}});
}

// The index of the `nth` line (from 0) holding `needle`, from `from` on.
size_t index_of(const Lines& lines, const std::string& needle, int nth = 0, size_t from = 0) {
  for (size_t i = from; i < lines.size(); ++i) {
    if (lines[i].find(needle) != std::string::npos && nth-- == 0) return i;
  }
  ADD_FAILURE() << "no line holds " << needle;
  return lines.size();
}

// The lines of the `nth` visit of menu `letter`: its key to the "-" that
// leaves the screen.
std::pair<size_t, size_t> visit(const Lines& lines, const std::string& letter, int nth) {
  const size_t first = index_of(lines, "\"key\":\"" + letter + "\"", nth);
  return {first, index_of(lines, "\"key\":\"-\"", 0, first) + 1};
}

Lines cut(Lines lines, std::pair<size_t, size_t> range) {
  lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(range.first),
              lines.begin() + static_cast<std::ptrdiff_t>(range.second));
  return lines;
}

// Each line's number set to its place, as a forger renumbers by hand.
Lines renumbered(Lines lines) {
  for (size_t i = 0; i < lines.size(); ++i) {
    const size_t comma = lines[i].find(',');
    lines[i] = "{\"n\":" + std::to_string(i) + lines[i].substr(comma);
  }
  return lines;
}

// The line without the chain's fields at its end.
std::string unchained(std::string line) {
  for (const char* field : {kClosingField, kChainField}) {
    const size_t at = line.rfind(std::string(",\"") + field + "\":\"");
    if (at != std::string::npos) line = line.substr(0, at) + "}";
  }
  return line;
}

// The chain written again over every line, as the program writes it.
Lines rechained(Lines lines) {
  std::string previous;
  for (std::string& line : lines) {
    line = unchained(line);
    if (line.find("\"event\":\"start\"") == std::string::npos) {
      line = with_last_field(line, kChainField, sha256_hex(previous));
      if (line.find("\"event\":\"end\"") != std::string::npos) {
        line = with_last_field(line, kClosingField, sha256_hex(line));
      }
    }
    previous = line;
  }
  return lines;
}

// Sets the "clock" of each key and mouse line from `from` on to `clock`.
Lines clocks_set(Lines lines, size_t from, const std::string& clock) {
  for (size_t i = from; i < lines.size(); ++i) {
    const size_t at = lines[i].find("\"clock\":");
    if (at == std::string::npos) continue;
    const size_t end = lines[i].find(',', at);
    lines[i] = lines[i].substr(0, at + 8) + clock + lines[i].substr(end);
  }
  return lines;
}

std::string field_text(const std::string& line, const std::string& name) {
  const size_t at = line.find("\"" + name + "\":") + name.size() + 3;
  return line.substr(at, line.find(',', at) - at);
}

// The index of the key that switched the amplifier on, and so planted.
size_t planting_key(const Lines& lines) {
  size_t key = index_of(lines, "\"event\":\"planting\"");
  while (key > 0 && lines[key].find("\"event\":\"key\"") == std::string::npos) --key;
  return key;
}

// The index of the first line of `a` that `b` does not have alike.
size_t first_difference(const Lines& a, const Lines& b) {
  size_t i = 0;
  while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
  return i;
}

struct Replayed {
  int status;
  std::string out;
};

Replayed replayed(const Lines& lines) {
  const ScratchFolder scratch;
  const std::string file = scratch.write("t.jsonl", joined_lines(lines));
  std::ostringstream out, err;
  const int status = replay_file(file, out, err);
  EXPECT_EQ(err.str(), "");
  // The messages without the scratch folder's path.
  std::string text = out.str();
  for (size_t at; (at = text.find(file)) != std::string::npos;) text.replace(at, file.size(), "t");
  return {status, text};
}

// The first line `replayed` names ("t:12: ..." gives 12), or 0.
int named_line(const std::string& out) {
  if (out.rfind("t:", 0) != 0) return 0;
  return std::stoi(out.substr(2));
}

TEST(TranscriptChain, AnUntouchedTranscriptVerifies) {
  const Lines lines = student();
  EXPECT_EQ(replayed(lines).out, "verified\n");
  // A line end of "\r\n" (a file saved on another system) breaks nothing.
  Lines crlf = lines;
  for (std::string& line : crlf) line += "\r";
  EXPECT_EQ(replayed(crlf).out, "verified\n");
  // Every line after the start holds the hash of the line before it.
  for (size_t i = 1; i < lines.size(); ++i) {
    EXPECT_NE(lines[i].find("\"chain\":\"" + sha256_hex(lines[i - 1]) + "\""), std::string::npos)
        << i;
  }
}

TEST(TranscriptChain, ForgeriesAreCaughtAndNamed) {
  const Lines lines = student();
  const size_t planting = index_of(lines, "\"event\":\"planting\"");
  const std::pair<size_t, size_t> good_part = visit(lines, "I", 0);
  const std::pair<size_t, size_t> ohm_meter = visit(lines, "D", 0);
  const Lines careful = careful_student();
  const size_t careful_from = visit(careful, "I", 0).first;
  const std::string planting_clock = field_text(lines[planting_key(lines)], "clock");

  // The good part's replacement cut, then the bill the replay computes
  // pasted in for the recorded one.
  const Lines without_good_part = renumbered(cut(lines, good_part));
  const Lines pasted = [&] {
    Lines forged = without_good_part;
    const Transcript t = read_text(joined_lines(rechained(forged)));
    const std::optional<Difference> d = replay_session(t.sessions.at(0)).difference;
    const size_t bill = index_of(forged, "\"event\":\"bill\"");
    EXPECT_TRUE(d && d->line == static_cast<int>(bill) + 1);
    if (d) forged[bill] = "{\"n\":" + std::to_string(bill) + "," + d->computed.substr(1);
    return forged;
  }();
  // From the student's last menu choice on, the other's last lines instead.
  const size_t last_choice = index_of(lines, "\"key\":\"N\"");
  Lines appended(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(last_choice));
  appended.insert(appended.end(), careful.begin() + static_cast<std::ptrdiff_t>(careful_from),
                  careful.end());
  // A session ended by Ctrl-C made one that ended by closing the window.
  Lines end_forged = recorded(kStudent, "signal");
  end_forged.back().replace(end_forged.back().find("\"signal\""), 8, "\"window closed\"");

  const Lines clocked = clocks_set(lines, planting, planting_clock);

  enum Caught { kByReplay, kNotCaught };
  struct Case {
    std::string what;
    Lines forged;
    size_t named;            // the line (from 1) the chain names: the first after a cut or edit
    std::string chain_says;  // with the chain left as it was
    Caught recomputed;       // with the chain recomputed
  };
  const std::string breaks = "the chain breaks here";
  // A cut's first line after it is the line of the cut's index; an edit's
  // the line after the one edited.
  const Case cases[] = {
      {"a good part's replacement cut", without_good_part, good_part.first + 1, breaks, kByReplay},
      // The ohm-meter's minutes of labour are on the bill.
      {"two measurements cut", renumbered(cut(lines, ohm_meter)), ohm_meter.first + 1, breaks,
       kByReplay},
      {"another student's lines appended", renumbered(appended), last_choice + 1, breaks,
       kByReplay},
      {"every key's clock set to the planting's", clocked, first_difference(clocked, lines) + 2,
       breaks, kByReplay},
      {"the computed bill pasted back", pasted, good_part.first + 1, breaks, kNotCaught},
      {"the end line made a closed window", end_forged, end_forged.size(),
       "the end line does not close the chain", kNotCaught},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Replayed left = replayed(c.forged);
    EXPECT_EQ(left.status, 1);
    EXPECT_EQ(
        left.out.substr(0, left.out.find('\n')),
        "t:" + std::to_string(c.named) + ": " + c.chain_says +
            (c.chain_says == breaks ? ": the line before it was changed, or lines were cut or added"
                                    : ": it was changed"))
        << left.out;

    const Replayed again = replayed(rechained(c.forged));
    if (c.recomputed == kByReplay) {
      EXPECT_EQ(again.status, 1);
      EXPECT_NE(again.out.find(": differs"), std::string::npos) << again.out;
      EXPECT_GE(named_line(again.out), static_cast<int>(c.named)) << again.out;
    } else {  // a session rebuilt by script: the README lists it as not caught
      EXPECT_EQ(again.out, "verified\n");
    }
  }
}

TEST(TranscriptChain, ACutAtALineEndIsUnfinished) {
  const Lines lines = student();
  const size_t planting = planting_key(lines);
  // Before the key that planted, and before the end line alone.
  for (const size_t kept : {planting, planting - 2, lines.size() - 1}) {
    SCOPED_TRACE(kept);
    const Lines cut_short(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(kept));
    const Replayed r = replayed(cut_short);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "t:" + std::to_string(kept + 1) +
                         ": unfinished: the session has no end line (the file was cut, or the "
                         "program killed)\n");
    const Transcript t = read_text(joined_lines(cut_short));
    ASSERT_FALSE(t.error);
    const GradeRow row = grade_session("t", t.sessions[0], replay_session(t.sessions[0]), kCode);
    EXPECT_EQ(row.record, "unfinished");
    EXPECT_FALSE(row.finished);
    EXPECT_EQ(row.planted, kept > planting);
    EXPECT_TRUE(row.verified);
  }
  // An end line written by hand after the cut has no chain.
  Lines forged_end(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(planting));
  forged_end.push_back(R"({"n":)" + std::to_string(planting) +
                       R"(,"event":"end","how":"quit","status":0})");
  const Replayed r = replayed(forged_end);
  EXPECT_EQ(
      r.out.substr(0, r.out.find('\n')),
      "t:" + std::to_string(planting + 1) + ": the chain breaks here: the line has no \"chain\"");
  // With the chain recomputed, the replay does not end by Q as the line says.
  const Replayed again = replayed(rechained(forged_end));
  EXPECT_NE(again.out.find("differs\n  recorded: the session ends: quit"), std::string::npos)
      << again.out;
}

TEST(TranscriptChain, TheGradeSaysWhatTheRecordIs) {
  const Lines lines = student();
  Lines edited = lines;  // a reading changed by hand: the chain breaks at the line after it
  const size_t reading = index_of(edited, "\"instrument\":\"ohm-meter\"");
  edited[reading].replace(edited[reading].find("kilo-Ohms"), 9, "mega-Ohms");
  Lines stripped;  // the chain's fields and the id taken out: it reads as unchained
  for (const std::string& line : lines) stripped.push_back(unchained(line));
  const size_t id = stripped[0].find(",\"session\":\"");
  stripped[0].erase(id, 12 + kSessionIdDigits + 1);
  const struct {
    const char* what;
    Lines lines;
    std::string record;
    bool verified;
  } cases[] = {
      {"untouched", lines, "chained", true},
      {"edited", edited, "broken at line " + std::to_string(reading + 2), false},
      {"chain taken out", stripped, "unchained", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Transcript t = read_text(joined_lines(c.lines));
    ASSERT_FALSE(t.error) << t.error->message;
    const GradeRow row = grade_session("t", t.sessions[0], replay_session(t.sessions[0]), kCode);
    EXPECT_EQ(row.record, c.record);
    EXPECT_EQ(row.verified, c.verified);
    EXPECT_EQ(row.student, "A. Student");
    EXPECT_EQ(row.date, "2026-01-05");
  }
}

}  // namespace
}  // namespace vg
