#include "main/session_commands.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <cstdio>
#include <cstring>
#include <functional>
#include <random>
#include <sstream>
#include <streambuf>

#include "control/run_session.h"
#include "main/quoted_input.h"
#include "backends/headless/replay_platform.h"
#include "session/class_report.h"
#include "session/exercise.h"
#include "session/scenario.h"
#include "session/scenario_planting.h"
#include "session/grading.h"

namespace vg {

namespace {

int line_after(const TranscriptSession& session) { return session.last_line + 1; }

// A file's bytes as a stream that never throws: a failed read ends the
// stream and its error is kept, so that a folder or a failing disk gives one
// line and the other files are still read.
class FileBytes : public std::streambuf {
 public:
  explicit FileBytes(int fd) : fd_(fd) {}
  ~FileBytes() override { ::close(fd_); }
  FileBytes(const FileBytes&) = delete;
  FileBytes& operator=(const FileBytes&) = delete;
  int error() const { return error_; }

 protected:
  int_type underflow() override {
    for (;;) {
      const ssize_t n = ::read(fd_, bytes_, sizeof bytes_);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        if (n < 0) error_ = errno;
        return traits_type::eof();
      }
      setg(bytes_, bytes_, bytes_ + n);
      return traits_type::to_int_type(bytes_[0]);
    }
  }

 private:
  int fd_;
  int error_ = 0;
  char bytes_[64 * 1024];
};

// Opens and reads `file`; prints one "FILE: message" line and returns
// nothing when it cannot be read or is not a transcript. A FIFO is read
// once its writer comes, as any reader of it would.
// Opens `file` for reading; -1, with one "FILE: message" line, when it
// cannot be opened or is a folder (`what` names what it should have been).
int open_to_read(const std::string& file, const char* what, std::ostream& err) {
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    err << file << ": cannot be opened: " << std::strerror(errno) << "\n";
    return -1;
  }
  struct stat st {};
  if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
    ::close(fd);
    err << file << ": a folder, not " << what << "\n";
    return -1;
  }
  return fd;
}

// Reads `file` as a stream, handing each session to `each` with the reader
// at its start. False, with one "FILE: message" line on `err`, when the
// file cannot be read or is not a transcript: what `each` made of it is
// then not to be used.
bool each_session(const std::string& file, std::ostream& err,
                  const std::function<void(TranscriptReader&)>& each) {
  const int fd = open_to_read(file, "a transcript", err);
  if (fd < 0) return false;
  auto bytes = std::make_unique<FileBytes>(fd);
  std::istream in(bytes.get());
  TranscriptReader reader(in);
  while (reader.next_session()) each(reader);
  if (bytes->error() != 0) {  // what was read is cut short: its problems are no news
    err << file << ": cannot be read: " << std::strerror(bytes->error()) << "\n";
    return false;
  }
  if (const std::optional<TranscriptError>& error = reader.error()) {
    err << file << ":" << error->line << ": " << error->message << "\n";
    return false;
  }
  return true;
}

// The session under way in `reader`, replayed as it is read; each event
// read is also handed to `also`, when given.
ReplayOutcome replay_read(TranscriptReader& reader,
                          const std::function<void(const Event&)>& also = nullptr) {
  const TranscriptEvent start = *reader.next_event();
  if (also) also(start.event);
  return replay_events(reader.session(), start.event, [&]() -> const TranscriptEvent* {
    const TranscriptEvent* e = reader.next_event();
    if (e != nullptr && also) also(e->event);
    return e;
  });
}

// An event of a difference, cut to a few screen lines: a line of the file
// may be 64 KB long.
constexpr size_t kLongestShownEvent = 240;
std::string cut_line(const std::string& text) {
  if (text.size() <= kLongestShownEvent) return text;
  return text.substr(0, kLongestShownEvent) + "... (" + std::to_string(text.size()) +
         " characters)";
}

}  // namespace

std::optional<Scenario> load_scenario_file(const std::string& file, std::ostream& err) {
  const int fd = open_to_read(file, "a scenario file", err);
  if (fd < 0) return std::nullopt;
  std::string text;
  char block[4096];
  ssize_t got = 0;
  while (text.size() <= kMostScenarioBytes && (got = ::read(fd, block, sizeof block)) != 0) {
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) break;
    text.append(block, static_cast<size_t>(got));
  }
  const int read_error = got < 0 ? errno : 0;
  ::close(fd);
  if (read_error != 0) {
    err << file << ": cannot be read: " << std::strerror(read_error) << "\n";
    return std::nullopt;
  }
  if (text.size() > kMostScenarioBytes) {
    err << file << ": larger than " << kMostScenarioBytes / 1024
        << " KiB, so not a scenario file\n";
    return std::nullopt;
  }
  ScenarioRead read = read_scenario(text, file);
  for (const std::string& error : read.errors) err << error << "\n";
  return std::move(read.scenario);
}

namespace {

// What grade_row reads of the events, kept as they come: the planting, the
// diagnoses and the menu entries whole, a measurement without the lines it
// showed (it is only counted), a bill whole until the next one (only the
// last bill's total is graded; an earlier bill stays, without its lines);
// nothing of the other kinds.
class GradedEvents {
 public:
  explicit GradedEvents(std::vector<Event>& kept) : kept_(kept) {}

  void add(const Event& e) {
    const std::string kind = e.value("event", "");
    if (kind == "measurement") {
      Event counted = Event::object();
      for (auto field = e.begin(); field != e.end(); ++field) {
        if (field.key() != "lines") counted[field.key()] = *field;
      }
      kept_.push_back(std::move(counted));
    } else if (kind == "bill") {
      if (last_bill_) kept_[*last_bill_]["lines"] = Event::array();
      last_bill_ = kept_.size();
      kept_.push_back(e);
    } else if (kind == "planting" || kind == "diagnosis" || kind == "exercise-entry") {
      kept_.push_back(e);
    }
  }

 private:
  std::vector<Event>& kept_;
  std::optional<size_t> last_bill_;
};

}  // namespace

ReplayOutcome replay_events(const TranscriptSession& session, const Event& start,
                            const NextEvent& next) {
  ReplayOutcome outcome;
  ReplayCheck check;
  // The input handed to the replay last, as `next` gave it: it stands until
  // `next` is called again, which the replay does only once it took it.
  const TranscriptEvent* last_input = nullptr;
  const InputSource inputs = [&]() -> std::optional<ReplayInput> {
    while (const TranscriptEvent* r = next()) {
      check.recorded(*r);
      if (std::optional<ReplayInput> input = replay_input(r->event)) {
        last_input = r;
        return input;
      }
    }
    return std::nullopt;
  };
  ReplayPlatform platform(inputs, session.start_clock, session.mouse);
  SessionSetup setup;
  setup.exercise = session.exercise;
  setup.scenario = session.scenario;
  setup.hints = session.hints;
  setup.start = start;  // the session's own first line
  GradedEvents graded(outcome.graded);
  setup.on_start = [&check, &graded](Trainer& t) {
    t.session.events.set_observer([&check, &graded, &t](const Event& e) {
      check.computed(e);
      // After a practice round began, the exercise is graded as it stood.
      if (!t.session.exercise_end) graded.add(e);
    });
  };
  const SessionRun run = run_session(platform, setup);
  run.trainer->session.events.set_observer(nullptr);
  // The one input the replay holds, not taken, kept before the rest is read.
  std::optional<TranscriptEvent> untaken;
  if (!platform.all_taken()) untaken = *last_input;
  check.computed_end();
  // What the program did not read of the record is still compared.
  while (const TranscriptEvent* r = next()) check.recorded(*r);
  const std::string& how = run.how;

  outcome.circuit = run.trainer->circuit;
  outcome.bill = run.trainer->bill;
  outcome.end_clock = platform.clock().local_seconds();
  outcome.exercise_end = run.trainer->session.exercise_end;
  outcome.difference = check.finish(line_after(session));
  if (outcome.difference) return outcome;

  if (untaken) {
    outcome.difference = Difference{
        untaken->line, shown_event(untaken->event),
        run.stuck ? "the program never reads it" : "the program had ended (" + how + ")", ""};
  } else if (session.end_how) {
    const std::string& recorded_how = *session.end_how;
    if ((recorded_how == "quit") != (how == "quit") ||
        (recorded_how == "error") != (how == "error")) {
      outcome.difference = Difference{session.last_line, "the session ends: " + recorded_how,
                                      "the session ends: " + how, ""};
    }
  }
  return outcome;
}

ReplayOutcome replay_session(const TranscriptSession& session) {
  size_t at = 1;  // after the start event
  return replay_events(session, session.events.front().event, [&]() -> const TranscriptEvent* {
    return at < session.events.size() ? &session.events[at++] : nullptr;
  });
}

unsigned system_random_bits() {
  static std::random_device device;
  return device();
}

namespace {

std::string printed(const char* format, double value) {
  char text[32];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

int no_planting(const NewExercises& request, std::ostream& err) {
  err << "voltagriffin: no planting of level " << request.level << " in " << kAvoidingTries
      << " seeds leaves the excluded parts good\n";
  return 1;
}

int print_matched_exercises(const NewExercises& request, const std::function<uint32_t()>& next_seed,
                            std::ostream& out, std::ostream& err) {
  const MatchedCodes found = matched_codes(request.level, request.count, request.excluded,
                                           next_seed, kAvoidingTries, request.draws);
  if (found.no_planting) return no_planting(request, err);
  for (const RatedCode& r : found.codes) {
    out << exercise_code_text(r.code) << "  difficulty " << printed("%g", r.minutes) << " min\n";
  }
  if (static_cast<int>(found.codes.size()) == request.count) return 0;
  err << "voltagriffin: only " << found.codes.size() << " of " << request.count
      << " codes of level " << request.level << " within a factor of "
      << printed("%.2f", kMatchedFactor) << " in difficulty, in " << found.draws << " draws\n";
  return 1;
}

}  // namespace

int print_new_exercises(const NewExercises& request, unsigned (*random_bits)(), std::ostream& out,
                        std::ostream& err) {
  // A seed given draws the codes' seeds from it (the SplitMix64 sequence,
  // which spreads neighbouring seeds apart).
  uint64_t state = request.seed.value_or(0);
  const auto next_seed = [&]() -> uint32_t {
    if (!request.seed) return random_bits() & ((1u << 30) - 1);
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return static_cast<uint32_t>(z ^ (z >> 31)) & ((1u << 30) - 1);
  };
  if (request.matched) return print_matched_exercises(request, next_seed, out, err);
  for (int i = 0; i < request.count; ++i) {
    const std::optional<ExerciseCode> code =
        code_avoiding(request.level, request.excluded, next_seed(), kAvoidingTries);
    if (!code) return no_planting(request, err);
    out << exercise_code_text(*code) << "\n";
  }
  return 0;
}

std::optional<PartSet> parse_part_list(std::string_view list, std::string& error) {
  PartSet parts;
  for (;;) {
    const size_t comma = list.find(',');
    const std::string_view name = list.substr(0, comma);
    const std::optional<PartId> part = part_named(name);
    if (!part) {
      error = std::string(name.substr(0, 60)) + ": " + parts_allowed(name);
      return std::nullopt;
    }
    parts.set(part_index(*part));
    if (comma == std::string_view::npos) return parts;
    list.remove_prefix(comma + 1);
  }
}

int print_answer_key(const std::string& code, std::ostream& out, std::ostream& err) {
  // A value that is no code but names a file is a scenario.
  struct stat st {};
  if (!parse_exercise_code(code) && ::stat(code.c_str(), &st) == 0) {
    const std::optional<Scenario> scenario = load_scenario_file(code, err);
    if (!scenario) return 1;
    out << scenario_answer_key_text(*scenario);
    return 0;
  }
  const std::optional<ExerciseCode> exercise = parse_exercise_code(code);
  if (!exercise) {
    err << "voltagriffin: " << in_quotes(code) << " is not an exercise code: a code is "
        << kExerciseCodeForm << "\n";
    return 2;
  }
  out << answer_key_text(*exercise);
  return 0;
}

int replay_file(const std::string& file, std::ostream& out, std::ostream& err) {
  // What the replay finds is told once the whole file is read: a file that
  // is no transcript gives only the line that says so.
  std::ostringstream found;
  bool sound = true, unchained = false;
  const bool read = each_session(file, err, [&](TranscriptReader& reader) {
    if (!sound) return;  // the rest is only read to the end
    const ReplayOutcome outcome = replay_read(reader);
    // The record first (its chain, its end), then what the replay gives.
    const TranscriptSession& session = reader.session();
    if (session.chain_break) {
      found << file << ":" << session.chain_break->line << ": " << session.chain_break->message
            << "\n";
      sound = false;
    }
    if (!session.ended()) {
      found << file << ":" << line_after(session)
            << ": unfinished: the session has no end line (the file was cut, or the program "
               "killed)\n";
      sound = false;
    }
    if (outcome.difference) {
      const Difference& d = *outcome.difference;
      found << file << ":" << d.line << ": differs" << (d.where.empty() ? "" : " (" + d.where + ")")
            << "\n  recorded: " << cut_line(d.recorded) << "\n  computed: " << cut_line(d.computed)
            << "\n";
      sound = false;
    }
    unchained = unchained || session.id.empty();
  });
  if (!read) return 1;
  out << found.str();
  if (!sound) return 1;
  out << (unchained ? "verified, unchained: its lines carry no chain, so only the replay's "
                      "outputs were checked\n"
                    : "verified\n");
  return 0;
}

std::string record_text(const TranscriptSession& session) {
  if (session.chain_break) return "broken at line " + std::to_string(session.chain_break->line);
  if (session.id.empty()) return "unchained";
  return session.ended() ? "chained" : "unfinished";
}

GradeRow grade_session(std::string name, const TranscriptSession& session,
                       const ReplayOutcome& outcome, const std::optional<ExerciseCode>& expected) {
  const ExerciseEnd* end = outcome.exercise_end ? &*outcome.exercise_end : nullptr;
  GradeInput in;
  in.file = std::move(name);
  in.exercise = session.exercise;
  in.scenario = session.scenario ? &*session.scenario : nullptr;
  in.expected = expected;
  in.verified = !outcome.difference && !session.chain_break;
  in.record = record_text(session);
  in.student = session.student;
  in.date = session.date;
  in.end_how = session.end_how.value_or("");
  in.circuit = end ? &end->circuit : &outcome.circuit;
  in.bill = end ? &end->bill : &outcome.bill;
  in.end_clock = end ? end->clock : outcome.end_clock;
  in.events = outcome.graded;
  in.amplifier_works = amplifier_works(*in.circuit);
  in.practice_round = end != nullptr;
  return grade_row(in);
}

std::vector<GradedFile> grade_each(const std::vector<std::string>& files,
                                   const std::optional<ExerciseCode>& expected, ThreadPool& pool,
                                   bool timelines) {
  std::vector<GradedFile> graded(files.size());
  pool.run(files.size(), [&](size_t i) {
    const std::string& file = files[i];
    GradedFile& g = graded[i];
    std::ostringstream err;
    int number = 0;
    const bool read = each_session(file, err, [&](TranscriptReader& reader) {
      std::optional<TimelineBuilder> timeline;
      if (timelines) timeline.emplace(reader.session());
      const ReplayOutcome outcome = replay_read(reader, [&timeline](const Event& e) {
        if (timeline) timeline->add(e);
      });
      const std::string name = ++number == 1 ? file : file + "#" + std::to_string(number);
      g.rows.push_back(grade_session(name, reader.session(), outcome, expected));
      if (timeline) g.timelines.push_back(timeline->done());
    });
    if (!read) g = GradedFile{{}, {}, err.str()};
  });
  return graded;
}

int grade_files(const std::vector<std::string>& files, bool csv,
                const std::optional<ExerciseCode>& expected, std::ostream& out, std::ostream& err,
                ThreadPool& pool) {
  std::vector<GradeRow> rows;
  int status = 0;
  for (GradedFile& file : grade_each(files, expected, pool)) {
    err << file.error;
    if (!file.error.empty()) status = 1;
    for (GradeRow& row : file.rows) rows.push_back(std::move(row));
  }
  out << (csv ? grade_csv(rows) : grade_table(rows));
  return status;
}

namespace {

// True when `file` exists and begins as a transcript does (a JSON object),
// so that a report given a student's file by mistake does not replace it.
bool holds_a_transcript(const std::string& file) {
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) return false;
  struct stat st {};
  char first = 0;
  const bool transcript =
      ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::read(fd, &first, 1) == 1 && first == '{';
  ::close(fd);
  return transcript;
}

// Writes `text` to `file` whole: into a new file beside it, then renamed
// over it. An error message, or empty when written.
std::string write_whole(const std::string& file, const std::string& text) {
  const std::string beside = file + ".part-" + std::to_string(::getpid());
  const int fd = ::open(beside.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) return std::strerror(errno);
  size_t done = 0;
  int error = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      error = errno;
      break;
    }
    done += static_cast<size_t>(n);
  }
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error == 0 && ::rename(beside.c_str(), file.c_str()) != 0) error = errno;
  if (error != 0) ::unlink(beside.c_str());
  return error == 0 ? std::string() : std::strerror(error);
}

}  // namespace

int report_files(const std::string& report, const std::vector<std::string>& files,
                 const std::optional<ExerciseCode>& expected, const std::string& generated,
                 std::ostream& out, std::ostream& err, ThreadPool& pool) {
  if (holds_a_transcript(report)) {
    err << "voltagriffin: " << in_quotes(report)
        << " holds a transcript; the report is not written over it\n";
    return 1;
  }
  std::vector<ReportSession> sessions;
  int status = 0;
  for (GradedFile& file : grade_each(files, expected, pool, true)) {
    err << file.error;
    if (!file.error.empty()) status = 1;
    for (size_t i = 0; i < file.rows.size(); ++i) {
      sessions.push_back({std::move(file.rows[i]), std::move(file.timelines[i])});
    }
  }
  if (const std::string error = write_whole(report, class_report_html(sessions, generated));
      !error.empty()) {
    err << report << ": cannot be written: " << error << "\n";
    return 1;
  }
  out << "wrote " << report << ": " << sessions.size()
      << (sessions.size() == 1 ? " session\n" : " sessions\n");
  return status;
}

std::string local_time_text() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  char text[64] = "";
  if (::localtime_r(&now, &local) != nullptr) {
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M %Z", &local);
  }
  return text;
}

}  // namespace vg
