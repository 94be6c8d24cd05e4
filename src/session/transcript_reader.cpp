/*
 * Reads a transcript line by line from a stream, checks each line as an event and hands the events
 * out session by session. The reader stays one line ahead: next_event() gives out the waiting
 * event and reads the following one, and a waiting start event marks where the session under way
 * stops. Two kinds of trouble are kept apart: a malformed line sets an error that ends the
 * reading, while a broken hash chain is noted in the session and reading goes on. Callers take
 * next_session() first, then next_event() until it gives null; read_transcript() does this for a
 * whole stream.
 */
#include "session/transcript_reader.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <type_traits>

#include "base/sha256.h"
#include "session/plain_line.h"

namespace vg {

namespace {

// The first thing wrong with a line, kept by the checks below: each returns
// false once something is wrong, and a caller stops there. (No exceptions:
// the model is built without them in the web page.)
class Problem {
 public:
  // `message` is a text, or a function that makes it: a check that passes,
  // as nearly all do, builds no text.
  template <typename Message>
  bool need(bool condition, const Message& message) {
    if (!condition && message_.empty()) {
      if constexpr (std::is_invocable_v<const Message&>) {
        message_ = message();
      } else {
        message_ = message;
      }
    }
    // False also when this condition holds but an earlier check failed, so a run of checks on one
    // Problem cannot pass again after its first failure.
    return condition && message_.empty();
  }
  bool found() const { return !message_.empty(); }
  const std::string& message() const { return message_; }

 private:
  // Empty stands for "nothing wrong", so a message passed to need() must hold some text.
  std::string message_;
};

std::string quoted(const char* name) { return std::string("\"") + name + "\""; }

// The field `name`, or nothing (and the problem noted) when it is missing.
const Event* field(Problem& p, const Event& e, const char* name) {
  const auto at = e.find(name);
  if (!p.need(at != e.end(), [&] { return "no " + quoted(name); })) return nullptr;
  // Points into `e`: good as long as the event lives and the field is not erased.
  return &*at;
}

bool need_string(Problem& p, const Event& e, const char* name) {
  const Event* v = field(p, e, name);
  return v != nullptr && p.need(v->is_string(), [&] { return quoted(name) + " is not a text"; });
}

bool need_bool(Problem& p, const Event& e, const char* name) {
  const Event* v = field(p, e, name);
  return v != nullptr && p.need(v->is_boolean(), [&] { return quoted(name) + " is not true or false"; });
}

bool need_integer(Problem& p, const Event& e, const char* name, long lowest, long highest) {
  const Event* v = field(p, e, name);
  // The type is tested before get<long>(), which fails on a text or a list. Both bounds are
  // allowed values.
  return v != nullptr &&
         p.need(v->is_number_integer() && v->get<long>() >= lowest && v->get<long>() <= highest,
                [&] {
                  return quoted(name) + " is not a whole number from " + std::to_string(lowest) +
                         " to " + std::to_string(highest);
                });
}

bool need_lines(Problem& p, const Event& e, const char* name) {
  const Event* v = field(p, e, name);
  if (v == nullptr || !p.need(v->is_array(), [&] { return quoted(name) + " is not a list"; })) return false;
  for (const auto& item : *v) {
    if (!p.need(item.is_string(), [&] { return quoted(name) + " holds a non-text"; })) return false;
  }
  return true;
}

bool need_clock(Problem& p, const Event& e) {
  const Event* v = field(p, e, "clock");
  // Both ends are included, so 86400, the midnight that closes the day, passes.
  return v != nullptr && p.need(v->is_number() && std::isfinite(v->get<double>()) &&
                                    v->get<double>() >= 0 && v->get<double>() <= 86400,
                                "\"clock\" is not a time of day in seconds");
}

// Empty reads before one input, and in a whole session: the platforms wait
// about 10 ms at an empty read, so a day of waiting makes some 9 million.
// More would only make a replay run for long.
constexpr long kMostIdle = 10'000'000;
// Compared with idle_reads and idle_polls added together. One line may bring 10 million of each,
// so a third line that full makes 60 million and is refused.
constexpr long kMostIdleInSession = 50'000'000;

bool need_idle(Problem& p, const Event& e) {
  return need_integer(p, e, "idle_reads", 0, kMostIdle) &&
         need_integer(p, e, "idle_polls", 0, kMostIdle);
}

// Required fields come first, then the optional ones, each checked if present. next_session()
// later takes clock, mouse, session, date and hints straight from the event and relies on the
// types established here.
void check_start(Problem& p, const Event& e) {
  if (!need_string(p, e, "version") || !need_string(p, e, "interface") ||
      !need_string(p, e, "time") || !need_clock(p, e) || !need_bool(p, e, "mouse")) {
    return;
  }
  const Event* code = field(p, e, "exercise");
  if (code == nullptr) return;
  // The field must be there but may be null; next_session() then parses no code for the session.
  p.need(code->is_null() || (code->is_string() && parse_exercise_code(code->get<std::string>())),
         [] { return "\"exercise\" is not an exercise code (" + std::string(kExerciseCodeForm) + ")"; });
  // The result of need() was not used above, so the problem is asked for before going on.
  if (p.found()) return;
  if (e.contains("session")) {
    // On a const event `[]` requires that the key exists, hence the contains() before it, here and
    // below.
    const Event& id = e["session"];
    // Capital A to F fail, and so does an empty id. An empty id in TranscriptSession therefore
    // means the field was absent, which chain_problem() takes as a session without a chain.
    if (!p.need(id.is_string() && id.get_ref<const std::string&>().size() == kSessionIdDigits &&
                    id.get_ref<const std::string&>().find_first_not_of("0123456789abcdef") ==
                        std::string::npos,
                [] {
                  return "\"session\" is not a session id of " +
                         std::to_string(kSessionIdDigits) + " hexadecimal digits";
                })) {
      return;
    }
  }
  if (e.contains("student") &&
      !p.need(e["student"].is_string() || e["student"].is_null(), "\"student\" is not a text")) {
    return;
  }
  if (e.contains("hints") && !p.need(e["hints"].is_boolean(), "\"hints\" is not true or false")) {
    return;
  }
  if ((e.contains("date") && !need_string(p, e, "date")) ||
      (e.contains("zone") && !need_string(p, e, "zone"))) {
    return;
  }
  if (!e.contains("scenario")) return;
  if (!need_string(p, e, "scenario")) return;
  // Parsed here for its errors alone; next_session() parses the same text again to keep the
  // scenario.
  const ScenarioRead read = read_scenario(e["scenario"].get_ref<const std::string&>(), "scenario");
  // front() is reached only when there is an error, because need() calls the function only on
  // failure.
  p.need(read.errors.empty(),
         [&] { return "\"scenario\" is not a scenario file: " + read.errors.front(); });
}

void check_key(Problem& p, const Event& e) {
  if (!need_clock(p, e) || !need_idle(p, e)) return;
  // "key" takes precedence: when it is present, "codes" is not looked at.
  if (e.contains("key")) {
    if (!need_string(p, e, "key")) return;
    // The size is in bytes, so one letter that takes two bytes in UTF-8 passes as well as two
    // ASCII characters.
    const size_t size = e["key"].get_ref<const std::string&>().size();
    p.need(size >= 1 && size <= 2, "\"key\" is not one key");
    return;
  }
  const Event* codes = field(p, e, "codes");
  if (codes == nullptr || !p.need(codes->is_array() && !codes->empty() && codes->size() <= 2,
                                  "\"codes\" is not one key")) {
    return;
  }
  for (const auto& c : *codes) {
    if (!p.need(c.is_number_integer() && c.get<long>() >= 0 && c.get<long>() <= 255,
                "\"codes\" holds something that is no character code")) {
      return;
    }
  }
}

void check_mouse(Problem& p, const Event& e) {
  if (!need_clock(p, e) || !need_idle(p, e)) return;
  // Both coordinates or neither. Once this holds, testing for "x" alone is enough further down.
  if (!p.need(e.contains("x") == e.contains("y"), "\"x\" without \"y\" or \"y\" without \"x\"") ||
      !p.need(e.contains("x") || e.contains("buttons"),
              "a mouse event with no move and no buttons")) {
    return;
  }
  if (e.contains("x") &&
      (!need_integer(p, e, "x", -32768, 32767) || !need_integer(p, e, "y", -32768, 32767))) {
    return;
  }
  if (e.contains("buttons")) need_integer(p, e, "buttons", 0, 7);
}

void check_measurement(Problem& p, const Event& e) {
  if (!need_string(p, e, "instrument")) return;
  if (e.contains("nodes")) {
    const Event& nodes = e["nodes"];
    // The size is tested before the indexing, since `[]` on a const list does no bounds check.
    if (!p.need(nodes.is_array() && nodes.size() == 2 && nodes[0].is_number_integer() &&
                    nodes[1].is_number_integer(),
                "\"nodes\" is not two node numbers")) {
      return;
    }
  } else if (!need_string(p, e, "part")) {
    return;
  }
  need_lines(p, e, "lines");
}

void check_value(Problem& p, const Event& e) {
  const Event* v = field(p, e, "value");
  if (v != nullptr) {
    p.need(v->is_number() || v->is_string() || v->is_null(), "\"value\" is not a number or a text");
  }
}

using Check = void (*)(Problem&, const Event&);

// Maps each kind of event to the check of its own fields. checked_event() refuses a kind that is
// not in this table, so a new kind needs an entry even if it has nothing to check, as
// "self-repair" does.
const std::map<std::string, Check>& checks() {
  static const std::map<std::string, Check> kChecks = {
      {"start", check_start},
      {"key", check_key},
      {"mouse", check_mouse},
      {"no-graphics", [](Problem& p, const Event& e) { need_string(p, e, "error"); }},
      {"measurement", check_measurement},
      {"adjustment",
       [](Problem& p, const Event& e) {
         if (need_string(p, e, "setting")) check_value(p, e);
       }},
      {"planting",
       [](Problem& p, const Event& e) {
         if (need_integer(p, e, "level", 1, 4)) need_bool(p, e, "practice");
       }},
      {"replacement", [](Problem& p, const Event& e) { need_string(p, e, "part"); }},
      {"diagnosis",
       [](Problem& p, const Event& e) {
         if (need_string(p, e, "part")) need_string(p, e, "named");
       }},
      {"experiment",
       [](Problem& p, const Event& e) {
         if (need_string(p, e, "part")) check_value(p, e);
       }},
      {"burn-out", [](Problem& p, const Event& e) { need_lines(p, e, "parts"); }},
      {"self-repair", [](Problem&, const Event&) {}},
      {"revelations", [](Problem& p, const Event& e) { need_lines(p, e, "lines"); }},
      {"bill", [](Problem& p, const Event& e) { need_lines(p, e, "lines"); }},
      {"debrief", [](Problem& p, const Event& e) { need_lines(p, e, "lines"); }},
      {"exercise-entry",
       [](Problem& p, const Event& e) {
         if (!need_string(p, e, "entry") || !need_string(p, e, "policy")) return;
         const std::string policy = e["policy"].get<std::string>();
         // The policy decides which further field is needed; one that is neither "charged" nor
         // "asked" passes with no more fields.
         if (policy == "charged") need_integer(p, e, "minutes", 1, kMostChargedMinutes);
         if (policy == "asked") need_string(p, e, "answer");
       }},
      {"hint", [](Problem& p, const Event& e) { need_integer(p, e, "suspects", 0, 1000000); }},
      {"suspects",
       [](Problem& p, const Event& e) {
         const Event* steps = field(p, e, "steps");
         if (steps != nullptr) p.need(steps->is_array(), "\"steps\" is not a list");
       }},
      {"end",
       [](Problem& p, const Event& e) {
         if (need_string(p, e, "how")) need_integer(p, e, "status", 0, 255);
       }},
  };
  return kChecks;
}

// How deep lists and objects nest in `text`, brackets in texts aside; the
// count stops once past kMostTranscriptNesting.
int nesting(std::string_view text) {
  // For {"a":[1,[2]]} the depth goes 1, 2, 3 and back to 0, and the result is 3.
  int depth = 0, deepest = 0;
  bool in_text = false, escaped = false;
  for (const char c : text) {
    if (in_text) {
      // The character after a backslash is skipped, so an escaped quote does not end the text and
      // a bracket after it is still not counted.
      if (escaped) {
        escaped = false;
      } else if (c == '\\') {
        escaped = true;
      } else if (c == '"') {
        in_text = false;
      }
    } else if (c == '"') {
      in_text = true;
    } else if (c == '[' || c == '{') {
      deepest = std::max(deepest, ++depth);
      if (deepest > kMostTranscriptNesting) return deepest;
    } else if (c == ']' || c == '}') {
      // Stray closing brackets can take this below zero. That does no harm: the parser refuses
      // such a line afterwards.
      --depth;
    }
  }
  return deepest;
}

// The event of a line that is not plain (see plain_line.h), by the JSON
// parser, or nothing with the problem noted.
std::optional<Event> parsed_event(Problem& p, const std::string& text, bool ended) {
  // Measured on the raw text, so a line nested too deep is refused before the parser builds
  // anything from it.
  if (!p.need(nesting(text) <= kMostTranscriptNesting,
              [] {
                return "lists or objects nested deeper than " +
                       std::to_string(kMostTranscriptNesting);
              })) {
    return std::nullopt;
  }
  // The last argument turns exceptions off: bad input comes back as a discarded value instead.
  Event e = Event::parse(text, nullptr, false);
  if (e.is_discarded()) {
    // Fails only for a last line without a line end that starts like an object, as when a file was
    // cut off. The first problem is the one kept, so in that case the general message after it
    // changes nothing.
    p.need(ended || text.empty() || text[0] != '{', "incomplete: the file ends inside this line");
    p.need(false, "not a JSON object");
    return std::nullopt;
  }
  return e;
}

// Checks one line as event number `expected` of its session (0 for a
// start); the event, or nothing with the problem noted.
std::optional<Event> checked_event(Problem& p, const std::string& text, bool ended, bool in_session,
                                   bool session_ended, size_t expected) {
  std::optional<Event> read = plain_event(text);
  if (!read) read = parsed_event(p, text, ended);
  if (!read) return std::nullopt;
  Event& e = *read;
  if (!p.need(e.is_object(), "not a JSON object") || !need_string(p, e, "event"))
    return std::nullopt;
  // A reference into the event, so the event must not be changed while `kind` is in use.
  const std::string& kind = e["event"].get_ref<const std::string&>();
  const auto check = checks().find(kind);
  if (!p.need(check != checks().end(), [&] { return "\"" + kind + "\" is no kind of event"; }) ||
      !p.need(kind == "start" || in_session,
              "not a transcript: it does not begin with a start event") ||
      !p.need(kind == "start" || !session_ended, "an event after the end of its session")) {
    return std::nullopt;
  }
  // The check returns nothing; what it found is in `p`.
  check->second(p, e);
  if (p.found()) return std::nullopt;
  const long number = kind == "start" ? 0 : static_cast<long>(expected);
  const Event* n = field(p, e, "n");
  if (n == nullptr || !p.need(n->is_number_integer() && n->get<long>() == number,
                              [&] {
                                return "event number " + std::to_string(number) +
                                       " expected here: a line was taken out, added or moved";
                              })) {
    return std::nullopt;
  }
  return read;
}

// The line as its chain sees it: a line end of "\r\n" (a file saved on
// another system) changes nothing.
std::string_view hashed(std::string_view text) {
  // read_line() cuts at "\n" and leaves a "\r" in the text. Dropping it here gives both kinds of
  // file the same hashes.
  if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
  return text;
}

// The problem of event `e` (read from `text`) with its session's chain
// (`previous`: the line before it), or empty; the chain's fields are taken
// out of `e`.
std::string chain_problem(const TranscriptSession& s, Event& e, std::string_view text,
                          std::string_view previous) {
  // An iterator into `e`: the erasing at the end has to come after its last use.
  const auto chain = e.find(kChainField);
  const bool chained = chain != e.end();
  const bool closed = e.contains(kClosingField);
  std::string problem;
  // A session without an id has no chain, so either chain field in it is itself a problem.
  if (s.id.empty()) {
    if (chained || closed) problem = "a chained line in a session whose start line has no id";
  } else if (!chained || !chain->is_string()) {
    problem = "the chain breaks here: the line has no \"chain\"";
  } else if (chain->get_ref<const std::string&>() != sha256_hex(previous)) {
    // Each line after the start carries the hash of the line before it, so a change to one line
    // shows up at the next one.
    problem = "the chain breaks here: the line before it was changed, or lines were cut or added";
  } else if (e["event"].get_ref<const std::string&>() == "end") {
    // The end line: `...,"closing":"<hash of the line before this field>"}`.
    const std::string tail_start = std::string(",\"") + kClosingField + "\":\"";
    // The length of the closing field at the end of the line: its start, the hash, then the quote
    // and brace that end the line.
    const size_t tail = tail_start.size() + kHashDigits + 2;
    // The size test comes first because the substr() positions are unsigned subtractions that
    // would wrap round on a shorter line.
    const bool formed = text.size() > tail && text.substr(text.size() - 2) == "\"}" &&
                        text.substr(text.size() - tail, tail_start.size()) == tail_start;
    // No line follows the end to vouch for it, so it carries a hash of itself. In
    // {"n":9,"closing":"H"} the hash H must be that of {"n":9}: the text before the field with the
    // brace put back. An end line with no closing field is not `formed` and fails here too.
    if (!formed || sha256_hex(std::string(text.substr(0, text.size() - tail)) + "}") !=
                       text.substr(text.size() - kHashDigits - 2, kHashDigits)) {
      problem = "the end line does not close the chain: it was changed";
    }
  } else if (closed) {
    problem = "\"closing\" in a line that is not the end";
  }
  // Done whether or not the chain held, so the event handed out carries neither field.
  e.erase(kChainField);
  e.erase(kClosingField);
  return problem;
}

}  // namespace

TranscriptReader::TranscriptReader(std::istream& in) : in_(in), block_(kBlockBytes) {}

// Puts the next line, without its "\n", in text_. A line may span several blocks, so pieces are
// appended until a line end, the end of the input or the length limit is met.
TranscriptReader::LineRead TranscriptReader::read_line() {
  text_.clear();
  line_ended_ = false;
  for (;;) {
    if (block_at_ == block_filled_) {
      block_at_ = 0;
      // Reads from the stream's buffer directly. A count of zero or less is taken as the end of
      // the input.
      block_filled_ = static_cast<size_t>(std::max<std::streamsize>(
          0, in_.rdbuf()->sgetn(block_.data(), static_cast<std::streamsize>(block_.size()))));
      // A last line without "\n" still counts as a line, with line_ended_ left false. A file that
      // ends in "\n" gives kEnd here, not one more empty line.
      if (block_filled_ == 0) return text_.empty() ? LineRead::kEnd : LineRead::kLine;
    }
    const char* begin = block_.data() + block_at_;
    const size_t left = block_filled_ - block_at_;
    const char* end = static_cast<const char*>(std::memchr(begin, '\n', left));
    const size_t taken = end != nullptr ? static_cast<size_t>(end - begin) : left;
    // Tested before appending, so text_ does not grow past the limit however long the line is. The
    // rest of the line stays unread; read_next() turns this into an error and reads no further.
    if (text_.size() + taken > kMaxTranscriptLine) return LineRead::kTooLong;
    text_.append(begin, taken);
    block_at_ += taken;
    if (end != nullptr) {
      // Steps over the "\n", which is not part of the text.
      ++block_at_;
      line_ended_ = true;
      return LineRead::kLine;
    }
  }
}

// Reads one line ahead into waiting_, or leaves it empty at the end or on an error. It also
// updates session_, so it may go past a start event only after next_session() has replaced
// session_.
void TranscriptReader::read_next() {
  // Cleared before the early return, so that after an error or the end both next_event() and
  // next_session() find nothing waiting.
  waiting_.reset();
  if (error_ || at_end_) return;
  Problem p;
  const int number = ++line_;
  const LineRead read = read_line();
  if (read == LineRead::kEnd) {
    at_end_ = true;
    // Input without a single line is an error. Once a session has started, the end is accepted
    // even with no "end" event.
    if (!started_) error_ = TranscriptError{number, "not a transcript: it holds no events"};
    return;
  }
  if (read == LineRead::kTooLong) {
    p.need(false, "longer than " + std::to_string(kMaxTranscriptLine) + " characters");
  }
  std::optional<Event> e;
  if (!p.found()) e = checked_event(p, text_, line_ended_, started_, session_ended_, expected_);
  if (e) {
    // A start line begins the next session: what follows it is read only
    // once next_session() has made that session the one under way.
    const std::string kind = (*e)["event"].get_ref<const std::string&>();
    if (kind == "start") {
      started_ = true;
      session_ended_ = false;
      expected_ = 0;
    } else {
      // Checks against the line before, so it has to run before previous_ is replaced below.
      const std::string problem = chain_problem(session_, *e, hashed(text_), previous_);
      // Just the first break of a session is kept, and it does not set error_: the events after it
      // are still handed out.
      if (!problem.empty() && !session_.chain_break) {
        session_.chain_break = TranscriptError{number, problem};
      }
      session_.last_line = number;
      if (kind == "end") {
        session_ended_ = true;
        session_.end_how = (*e)["how"].get<std::string>();
      }
      if (kind == "key" || kind == "mouse") {  // both counts checked above
        session_.idle_reads += (*e)["idle_reads"].get<long>() + (*e)["idle_polls"].get<long>();
      }
      // This can fail after the event itself passed; the block at the end then withdraws the event
      // already put in waiting_.
      p.need(session_.idle_reads <= kMostIdleInSession,
             "more empty reads in the session than days of waiting make");
    }
    // Runs for a start too: expected_ was set to 0 there, so the line after it must be number 1.
    ++expected_;
    // The start line is kept as well, because the first line after it carries its hash.
    previous_ = hashed(text_);
    waiting_ = TranscriptEvent{number, std::move(*e)};
  }
  if (p.found()) {
    error_ = TranscriptError{number, p.message()};
    waiting_.reset();
  }
}

bool TranscriptReader::next_session() {
  // Whatever the caller left unread is still read and checked, since the next start can be reached
  // only through those lines.
  while (next_event() != nullptr) {
  }  // the rest of the session under way
  // Only the first call has read no line yet. Later calls find the next start already waiting from
  // the read ahead.
  if (line_ == 0) read_next();
  // Nothing waits at the end of the input or after an error; error() tells the two apart. What
  // does wait here is a start: checked_event() refuses other events before the first one, and the
  // loop above took the rest.
  if (!waiting_) return false;
  const Event& e = waiting_->event;
  TranscriptSession s;
  if (e["exercise"].is_string()) s.exercise = parse_exercise_code(e["exercise"].get<std::string>());
  if (e.contains("scenario")) {
    s.scenario = read_scenario(e["scenario"].get<std::string>(), "scenario").scenario;
  }
  s.start_clock = e["clock"].get<double>();
  s.mouse = e["mouse"].get<bool>();
  s.id = e.value("session", "");
  if (e.contains("student") && e["student"].is_string())
    s.student = e["student"].get<std::string>();
  s.date = e.value("date", "");
  s.hints = e.value("hints", false);
  // The start is the session's last line so far; read_next() moves this on with each line it
  // accepts.
  s.last_line = waiting_->line;
  session_ = std::move(s);
  // Lets next_event() hand out this start once. With the flag down, a waiting start belongs to the
  // session to come.
  start_waiting_ = true;
  return true;
}

const TranscriptEvent* TranscriptReader::next_event() {
  if (!waiting_) return nullptr;
  if (waiting_->event["event"].get_ref<const std::string&>() == "start") {
    if (!start_waiting_) return nullptr;  // the next session's
    start_waiting_ = false;
  }
  // Moved out before read_next() refills waiting_. The pointer returned is to this one member, so
  // its event is replaced by the next call that hands one out.
  current_ = std::move(*waiting_);
  // session_ now already covers the line after the one returned, so its last_line and chain_break
  // can be ahead of the event the caller holds.
  read_next();
  return &current_;
}

Transcript read_transcript(std::istream& in) {
  Transcript t;
  TranscriptReader reader(in);
  while (reader.next_session()) {
    std::vector<TranscriptEvent> events;
    while (const TranscriptEvent* e = reader.next_event()) events.push_back(*e);
    // Taken after the events, because end_how, last_line and chain_break are filled in while the
    // lines are read.
    t.sessions.push_back(reader.session());
    t.sessions.back().events = std::move(events);
  }
  if (reader.error()) {
    t.error = reader.error();
    // An error anywhere drops the sessions read before it too. A broken chain is no such error and
    // stays noted in its session.
    t.sessions.clear();
  }
  return t;
}

}  // namespace vg
