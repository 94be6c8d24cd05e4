// Memory of a long session and of replaying its transcript: the resident
// set of this process, read from /proc/self/status.
//
//   vg_session_memory record EVENTS [TRANSCRIPT]
//     a headless session of rounds of readings, replacements and bills until
//     EVENTS events are recorded, the transcript written to TRANSCRIPT (none
//     given: the lines are only counted); prints the resident set after the
//     first round and at the end, and the growth between them.
//   vg_session_memory replay TRANSCRIPT
//   vg_session_memory grade TRANSCRIPT
//     replays the file as --replay does, or grades it as --grade does;
//     prints its size and the peak resident set.
//
// bench/session_memory.sh runs both and gives the medians.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <sys/stat.h>

#include "backends/headless/headless_platform.h"
#include "control/run_session.h"
#include "main/session_commands.h"
#include "platform/program_end.h"

namespace {

// "VmRSS" or "VmHWM" of this process, in kB.
long status_kb(const char* field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  const size_t length = std::strlen(field);
  while (std::getline(status, line)) {
    if (line.compare(0, length, field) == 0 && line[length] == ':') {
      return std::atol(line.c_str() + length + 1);
    }
  }
  return -1;
}

// One round of work at the text menu: the oscilloscope at every node, an
// ohm-meter and a capacitor reading, a replacement, the bill.
void type_round(vg::HeadlessPlatform& p, int round) {
  const auto menu = [&p](const char* letter) {
    p.pause(2);
    p.type(letter);
    p.pause(2);
  };
  const auto typed = [&p](const std::string& keys) {
    for (char c : keys) {
      p.pause(3);
      p.type(std::string(1, c));
    }
  };
  menu("C");
  typed("0\r");
  for (int node = 1; node <= 11; ++node) typed(std::to_string(node) + "\r");
  typed("-\r");
  menu("D");
  typed(std::to_string(round % 8 + 1) + "\r-");
  menu("E");
  typed(std::to_string((round + 3) % 8 + 1) + "\r-");
  menu("I");
  typed("1" + std::to_string(round % 8 + 1) + "\r-");
  menu("L");
  typed(" ");
}

int record(long events, const char* file) {
  std::FILE* out = file != nullptr ? std::fopen(file, "w") : nullptr;
  if (file != nullptr && out == nullptr) {
    std::perror(file);
    return 1;
  }
  long lines = 0;
  vg::HeadlessPlatform p;
  vg::SessionSetup setup;
  setup.version = "bench";
  setup.interface_name = "headless";
  setup.exercise = vg::parse_exercise_code("3-K7QX2M");
  setup.stamp = {vg::new_session_id(), "A. Student", "2026-01-05", "+01:00"};
  setup.transcript = [&](std::string_view line) {
    ++lines;
    if (out != nullptr) {
      std::fwrite(line.data(), 1, line.size(), out);
      std::fputc('\n', out);
    }
  };
  p.type(" T");
  p.pause(2);
  p.type("G");
  p.pause(2);
  p.type("345");
  long first_round_kb = -1;
  int round = 0;
  p.before_read = [&] {
    if (!p.script_done()) return;
    // What the headless platform keeps of what it showed is the test's, not
    // the session's: let it go.
    p.scope_traces.clear();
    p.hints.clear();
    p.warnings.clear();
    p.printer_lines.clear();
    p.time_lines.clear();
    if (round == 1) first_round_kb = status_kb("VmRSS");
    if (lines >= events) throw vg::ProgramEnd{0};
    type_round(p, round++);
  };
  const vg::SessionRun run = vg::run_session(p, setup);
  if (out != nullptr) std::fclose(out);
  const long end_kb = status_kb("VmRSS");
  std::printf(
      "events %ld rounds %d rss_after_first_round_kb %ld rss_end_kb %ld growth_kb %ld "
      "hwm_kb %ld end %s\n",
      lines, round, first_round_kb, end_kb, end_kb - first_round_kb, status_kb("VmHWM"),
      run.how.c_str());
  return 0;
}

int replay(const char* file, bool grade) {
  struct stat st {};
  if (::stat(file, &st) != 0) {
    std::perror(file);
    return 1;
  }
  const long before_kb = status_kb("VmHWM");
  std::ostringstream out, err;
  const int status = grade ? vg::grade_files({file}, true, std::nullopt, out, err)
                           : vg::replay_file(file, out, err);
  // The replay's verdict; a grade's row is left out (its lists may be long).
  const std::string said = grade ? "" : out.str().substr(0, out.str().find('\n'));
  std::printf("file_kb %ld hwm_before_kb %ld hwm_kb %ld status %d %s\n",
              static_cast<long>(st.st_size / 1024), before_kb, status_kb("VmHWM"), status,
              said.c_str());
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 3 && std::strcmp(argv[1], "record") == 0) {
    return record(std::atol(argv[2]), argc >= 4 ? argv[3] : nullptr);
  }
  if (argc == 3 && std::strcmp(argv[1], "replay") == 0) return replay(argv[2], false);
  if (argc == 3 && std::strcmp(argv[1], "grade") == 0) return replay(argv[2], true);
  std::cerr << "usage: vg_session_memory record EVENTS [TRANSCRIPT] | replay TRANSCRIPT | grade "
               "TRANSCRIPT\n";
  return 2;
}
