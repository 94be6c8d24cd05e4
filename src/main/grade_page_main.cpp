// The grading page (grade.html): the transcripts an instructor drops on it
// graded in the browser by the same reading, replay and grading as
// --grade, nothing sent anywhere. The page hands over one request as JSON
// and takes one answer as JSON.
#include <emscripten.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "main/quoted_input.h"
#include "main/session_commands.h"
#include "session/class_report.h"
#include "session/events.h"
#include "session/exercise_code.h"
#include "session/grading.h"
#include "session/session_timeline.h"
#include "session/transcript_reader.h"

namespace {

// {"expected": CODE or "", "generated": the page's time, "files": [{"name":
// NAME, "text": TEXT}, ...]} to {"table": --grade's table, "csv": --grade
// --csv's lines, "report": --report's class report, "errors": [one line per
// file that is no transcript, as --grade prints it]}.
std::string grade_request(const std::string& request_text) {
  vg::Event answer = {{"table", ""}, {"csv", ""}, {"report", ""}, {"errors", vg::Event::array()}};
  const vg::Event request = vg::Event::parse(request_text, nullptr, false);
  if (request.is_discarded() || !request.is_object() || !request.contains("files") ||
      !request["files"].is_array()) {
    answer["errors"].push_back("the page's request is not one the grader reads");
    return vg::event_line(answer);
  }
  std::optional<vg::ExerciseCode> expected;
  const std::string code = request.value("expected", "");
  if (!code.empty()) {
    expected = vg::parse_exercise_code(code);
    if (!expected) {
      answer["errors"].push_back(vg::in_quotes(code) + " is not an exercise code: a code is " +
                                 std::string(vg::kExerciseCodeForm));
      return vg::event_line(answer);
    }
  }
  std::vector<vg::GradeRow> rows;
  std::vector<vg::ReportSession> sessions;
  for (const vg::Event& file : request["files"]) {
    const std::string name = file.value("name", "");
    std::istringstream in(file.value("text", ""));
    const vg::Transcript transcript = vg::read_transcript(in);
    if (transcript.error) {
      answer["errors"].push_back(name + ":" + std::to_string(transcript.error->line) + ": " +
                                 transcript.error->message);
      continue;
    }
    int number = 0;
    for (const vg::TranscriptSession& session : transcript.sessions) {
      const std::string row_name = ++number == 1 ? name : name + "#" + std::to_string(number);
      rows.push_back(vg::grade_session(row_name, session, vg::replay_session(session), expected));
      sessions.push_back({rows.back(), vg::session_timeline(session)});
    }
  }
  answer["table"] = vg::grade_table(rows);
  answer["csv"] = vg::grade_csv(rows);
  answer["report"] = vg::class_report_html(sessions, request.value("generated", ""));
  return vg::event_line(answer);
}

}  // namespace

// The answer stays valid until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* vg_grade_transcripts(const char* request) {
  static std::string answer;
  answer = grade_request(request);
  return answer.c_str();
}
