#include "session/transcript_reader.h"

#include <cmath>
#include <functional>
#include <map>

namespace vg {

namespace {

// Thrown inside the reader for a line that is wrong; caught with its line number.
struct Bad {
  std::string message;
};

void need(bool condition, const std::string& message) {
  if (!condition) throw Bad{message};
}

const Event& field(const Event& e, const char* name) {
  const auto at = e.find(name);
  need(at != e.end(), std::string("no \"") + name + "\"");
  return *at;
}

void need_string(const Event& e, const char* name) {
  need(field(e, name).is_string(), std::string("\"") + name + "\" is not a text");
}

void need_number(const Event& e, const char* name) {
  need(field(e, name).is_number(), std::string("\"") + name + "\" is not a number");
}

void need_integer(const Event& e, const char* name, long lowest, long highest) {
  const Event& v = field(e, name);
  need(v.is_number_integer() && v.get<long>() >= lowest && v.get<long>() <= highest,
       std::string("\"") + name + "\" is not a whole number from " + std::to_string(lowest) +
           " to " + std::to_string(highest));
}

void need_bool(const Event& e, const char* name) {
  need(field(e, name).is_boolean(), std::string("\"") + name + "\" is not true or false");
}

void need_lines(const Event& e, const char* name) {
  const Event& v = field(e, name);
  need(v.is_array(), std::string("\"") + name + "\" is not a list");
  for (const auto& item : v) need(item.is_string(), std::string("\"") + name + "\" holds a non-text");
}

void need_clock(const Event& e) {
  need_number(e, "clock");
  const double s = e["clock"].get<double>();
  need(std::isfinite(s) && s >= 0 && s <= 86400, "\"clock\" is not a time of day in seconds");
}

void check_start(const Event& e) {
  need_string(e, "version");
  need_string(e, "interface");
  need_string(e, "time");
  need_clock(e);
  need_bool(e, "mouse");
  const Event& code = field(e, "exercise");
  need(code.is_null() || (code.is_string() && parse_exercise_code(code.get<std::string>())),
       "\"exercise\" is not an exercise code (" + std::string(kExerciseCodeForm) + ")");
}

// Empty reads before one input, and in a whole session: the platforms wait
// about 10 ms at an empty read, so a day of waiting makes some 9 million.
// More would only make a replay run for long.
constexpr long kMostIdle = 10'000'000;
constexpr long kMostIdleInSession = 50'000'000;

void check_key(const Event& e) {
  need_clock(e);
  need_integer(e, "idle_reads", 0, kMostIdle);
  need_integer(e, "idle_polls", 0, kMostIdle);
  if (e.contains("key")) {
    need_string(e, "key");
    const size_t size = e["key"].get_ref<const std::string&>().size();
    need(size >= 1 && size <= 2, "\"key\" is not one key");
    return;
  }
  const Event& codes = field(e, "codes");
  need(codes.is_array() && !codes.empty() && codes.size() <= 2, "\"codes\" is not one key");
  for (const auto& c : codes) {
    need(c.is_number_integer() && c.get<long>() >= 0 && c.get<long>() <= 255,
         "\"codes\" holds something that is no character code");
  }
}

void check_mouse(const Event& e) {
  need_clock(e);
  need_integer(e, "idle_reads", 0, kMostIdle);
  need_integer(e, "idle_polls", 0, kMostIdle);
  need(e.contains("x") == e.contains("y"), "\"x\" without \"y\" or \"y\" without \"x\"");
  need(e.contains("x") || e.contains("buttons"), "a mouse event with no move and no buttons");
  if (e.contains("x")) {
    need_integer(e, "x", -32768, 32767);
    need_integer(e, "y", -32768, 32767);
  }
  if (e.contains("buttons")) need_integer(e, "buttons", 0, 7);
}

void check_measurement(const Event& e) {
  need_string(e, "instrument");
  if (e.contains("nodes")) {
    const Event& nodes = e["nodes"];
    need(nodes.is_array() && nodes.size() == 2 && nodes[0].is_number_integer() &&
             nodes[1].is_number_integer(),
         "\"nodes\" is not two node numbers");
  } else {
    need_string(e, "part");
  }
  need_lines(e, "lines");
}

void check_value(const Event& e) {
  const Event& v = field(e, "value");
  need(v.is_number() || v.is_string() || v.is_null(), "\"value\" is not a number or a text");
}

using Check = std::function<void(const Event&)>;

const std::map<std::string, Check>& checks() {
  static const std::map<std::string, Check> kChecks = {
      {"start", check_start},
      {"key", check_key},
      {"mouse", check_mouse},
      {"no-graphics", [](const Event& e) { need_string(e, "error"); }},
      {"measurement", check_measurement},
      {"adjustment", [](const Event& e) { need_string(e, "setting"); check_value(e); }},
      {"planting", [](const Event& e) { need_integer(e, "level", 1, 4); need_bool(e, "practice"); }},
      {"replacement", [](const Event& e) { need_string(e, "part"); }},
      {"experiment", [](const Event& e) { need_string(e, "part"); check_value(e); }},
      {"burn-out", [](const Event& e) { need_lines(e, "parts"); }},
      {"revelations", [](const Event& e) { need_lines(e, "lines"); }},
      {"bill", [](const Event& e) { need_lines(e, "lines"); }},
      {"end", [](const Event& e) { need_string(e, "how"); need_integer(e, "status", 0, 255); }},
  };
  return kChecks;
}

// One line of the file, at most kMaxTranscriptLine characters; false at the
// end of the file. `ended` tells whether the line had its line end.
bool read_line(std::istream& in, std::string& line, bool& ended) {
  line.clear();
  ended = false;
  std::streambuf* buffer = in.rdbuf();
  for (;;) {
    const int c = buffer->sbumpc();
    if (c == std::char_traits<char>::eof()) return !line.empty();
    if (c == '\n') {
      ended = true;
      return true;
    }
    need(line.size() < kMaxTranscriptLine,
         "longer than " + std::to_string(kMaxTranscriptLine) + " characters");
    line.push_back(static_cast<char>(c));
  }
}

}  // namespace

Transcript read_transcript(std::istream& in) {
  Transcript t;
  int number = 0;
  bool session_ended = false;
  try {
    std::string text;
    bool ended = false;
    for (;;) {
      ++number;
      if (!read_line(in, text, ended)) break;
      Event e = Event::parse(text, nullptr, false);
      if (e.is_discarded()) {
        need(ended || text.empty() || text[0] != '{', "incomplete: the file ends inside this line");
        throw Bad{"not a JSON object"};
      }
      need(e.is_object(), "not a JSON object");
      need_string(e, "event");
      const std::string kind = e["event"].get<std::string>();
      const auto check = checks().find(kind);
      need(check != checks().end(), "\"" + kind + "\" is no kind of event");
      need(kind == "start" || !t.sessions.empty(),
           "not a transcript: it does not begin with a start event");
      need(kind == "start" || !session_ended, "an event after the end of its session");
      check->second(e);
      const long expected = kind == "start" ? 0 : static_cast<long>(t.sessions.back().events.size());
      need(field(e, "n").is_number_integer() && e["n"].get<long>() == expected,
           "event number " + std::to_string(expected) +
               " expected here: a line was taken out, added or moved");
      if (kind == "start") {
        TranscriptSession s;
        if (e["exercise"].is_string()) s.exercise = parse_exercise_code(e["exercise"].get<std::string>());
        s.start_clock = e["clock"].get<double>();
        s.mouse = e["mouse"].get<bool>();
        t.sessions.push_back(std::move(s));
        session_ended = false;
      }
      session_ended = session_ended || kind == "end";
      TranscriptSession& session = t.sessions.back();
      session.idle_reads += e.value("idle_reads", 0L) + e.value("idle_polls", 0L);
      need(session.idle_reads <= kMostIdleInSession,
           "more empty reads in the session than days of waiting make");
      session.events.push_back({number, std::move(e)});
    }
    if (t.sessions.empty()) throw Bad{"not a transcript: it holds no events"};
  } catch (const Bad& bad) {
    t.error = TranscriptError{number, bad.message};
    t.sessions.clear();
  }
  return t;
}

}  // namespace vg
