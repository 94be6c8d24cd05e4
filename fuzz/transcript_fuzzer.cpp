// Coverage-guided fuzzing of the transcript reader and of the replay of what
// it accepts. A transcript is a file anyone may hand to --replay or --grade.
// Any crash, sanitizer report or failed check below is a finding.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include "main/session_commands.h"
#include "fuzz_check.h"

namespace {

// Replays stay short enough for the fuzzer to try many.
constexpr size_t kMostInputs = 300;
constexpr long kMostIdle = 20000;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::istringstream in(text);
  const vg::Transcript t = vg::read_transcript(in);
  long lines = 1;
  for (char c : text) lines += c == '\n';
  if (t.error) {
    check(t.sessions.empty());
    check(t.error->line >= 1 && t.error->line <= lines + 1);
    check(!t.error->message.empty());
    return 0;
  }
  check(!t.sessions.empty());
  for (const vg::TranscriptSession& s : t.sessions) {
    check(!s.events.empty() && s.events[0].event["event"] == "start");
    if (s.events.size() > kMostInputs || s.idle_reads > kMostIdle) continue;
    const vg::ReplayOutcome o = vg::replay_session(s);
    if (o.difference) check(o.difference->line >= 1 && o.difference->line <= lines + 1);
  }
  return 0;
}
