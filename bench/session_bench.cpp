// Speed of replay and grading: a transcript of about an hour of work (some
// 2,000 inputs, each after the empty reads a student's pauses make at 10 ms
// a read) replayed whole, and 30 and 1,000 such transcripts graded; the
// chain's hash of one line.
#include <benchmark/benchmark.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "base/sha256.h"
#include "main/session_commands.h"
#include "support/recorded_session.h"

namespace {

using vg::testing::RecordedSession;

// Keys with a pause of `idle` empty reads before each.
void typed(vg::HeadlessPlatform& p, const std::string& keys, int idle) {
  for (char c : keys) {
    p.pause(idle);
    p.type(std::string(1, c));
  }
}

// An hour of work on exercise `code`: switching on, then rounds of scope,
// ohm-meter and capacitor readings, a replacement and the bill, with a visit
// to the graphics screen every few rounds.
std::string hour_of_work(const std::string& code, int idle) {
  RecordedSession s(vg::parse_exercise_code(code));
  vg::HeadlessPlatform& p = s.p;
  typed(p, " T", idle);
  auto menu = [&](const std::string& letter) {
    p.pause(idle);
    p.type(letter);
    p.pause(2);
  };
  menu("G");
  typed(p, "345", idle);
  for (int round = 0; round < 40; ++round) {
    menu("C");
    typed(p, "0\r", idle);
    for (int node = 1; node <= 11; ++node) typed(p, std::to_string(node) + "\r", idle);
    typed(p, "-\r", idle);
    menu("D");
    typed(p, std::to_string(round % 8 + 1) + "\r-", idle);
    menu("E");
    typed(p, std::to_string((round + 3) % 8 + 1) + "\r-", idle);
    menu("I");
    typed(p, "1" + std::to_string(round % 8 + 1) + "\r-", idle);
    menu("L");
    typed(p, " ", idle);
    if (round % 8 == 7) {
      menu("N");
      typed(p, "G", idle);
      typed(p, "44444444\r", idle);  // ADJ, leave it at once
      typed(p, "5", idle);
      p.key(std::string(1, vg::keys::kEscape));
      typed(p, "T", idle);
      p.pause(2);
    }
  }
  menu("N");
  typed(p, "Q", idle);
  s.run();
  return s.transcript;
}

vg::TranscriptSession session_of(const std::string& text) {
  std::istringstream in(text);
  return vg::read_transcript(in).sessions.at(0);
}

// The chain's hash of one transcript line of some 180 bytes (a reading's),
// as reading and writing a transcript take it for each line.
void BM_ChainHashOfALine(benchmark::State& state) {
  std::string line(180, 'x');
  size_t i = 0;
  for (auto _ : state) {
    line[i++ % line.size()] ^= 1;
    benchmark::DoNotOptimize(vg::sha256_hex(line));
  }
}
BENCHMARK(BM_ChainHashOfALine);

// Reading the same transcript alone: its lines parsed, checked and chained.
void BM_ReadHourOfWork(benchmark::State& state) {
  const std::string text = hour_of_work("3-K7QX2M", 0);
  for (auto _ : state) {
    std::istringstream in(text);
    const vg::Transcript t = vg::read_transcript(in);
    if (t.error) state.SkipWithError("the transcript does not read");
    benchmark::DoNotOptimize(t.sessions.size());
  }
}
BENCHMARK(BM_ReadHourOfWork)->Unit(benchmark::kMillisecond);

void BM_ReplayHourOfWork(benchmark::State& state) {
  const std::string text = hour_of_work("3-K7QX2M", static_cast<int>(state.range(0)));
  const vg::TranscriptSession session = session_of(text);
  long inputs = 0;
  for (const vg::TranscriptEvent& e : session.events) inputs += vg::is_input(e.event);
  for (auto _ : state) {
    std::istringstream in(text);
    const vg::Transcript t = vg::read_transcript(in);
    const vg::ReplayOutcome o = vg::replay_session(t.sessions.at(0));
    if (o.difference) state.SkipWithError("the transcript does not replay as verified");
    benchmark::DoNotOptimize(o.bill);
  }
  state.counters["inputs"] = static_cast<double>(inputs);
  state.counters["empty_reads"] = static_cast<double>(session.idle_reads);
}
// Idle reads before each input: none, and 180 (a key every 1.8 s).
BENCHMARK(BM_ReplayHourOfWork)->Arg(0)->Arg(180)->Unit(benchmark::kMillisecond);

// Thirty transcripts of an hour's work each, written once: ten students on
// each of three codes.
const std::vector<std::string>& thirty_transcripts() {
  static const std::vector<std::string> files = [] {
    std::vector<std::string> names;
    const std::string codes[] = {"3-K7QX2M", "2-ABCDEF", "4-ZZZZZZ"};
    for (int i = 0; i < 30; ++i) {
      const std::string name = "/tmp/vg_bench_student_" + std::to_string(i) + ".jsonl";
      std::ofstream(name) << hour_of_work(codes[i % 3], 180);
      names.push_back(name);
    }
    return names;
  }();
  return files;
}

void BM_GradeThirtyTranscripts(benchmark::State& state) {
  const std::vector<std::string>& files = thirty_transcripts();
  for (auto _ : state) {
    std::ostringstream out, err;
    if (vg::grade_files(files, false, std::nullopt, out, err) != 0) {
      state.SkipWithError("a transcript failed");
    }
    benchmark::DoNotOptimize(out.str());
  }
}
BENCHMARK(BM_GradeThirtyTranscripts)->Unit(benchmark::kMillisecond);

// A class of 1,000: the thirty transcripts over and over, each file read,
// replayed and graded anew, on a pool of state.range(0) threads (0: the
// program's own pool, one thread per processor, as --grade runs). Compare 1
// and 0 pinned to the same set of CPUs.
void BM_GradeThousandTranscripts(benchmark::State& state) {
  const std::vector<std::string>& thirty = thirty_transcripts();
  std::vector<std::string> files;
  for (int i = 0; i < 1000; ++i) files.push_back(thirty[i % thirty.size()]);
  std::optional<vg::ThreadPool> own;
  if (state.range(0) > 0) own.emplace(static_cast<unsigned>(state.range(0)));
  vg::ThreadPool& pool = own ? *own : vg::shared_pool();
  for (auto _ : state) {
    std::ostringstream out, err;
    if (vg::grade_files(files, false, std::nullopt, out, err, pool) != 0) {
      state.SkipWithError("a transcript failed");
    }
    benchmark::DoNotOptimize(out.str());
  }
  state.counters["threads"] = pool.threads();
}
BENCHMARK(BM_GradeThousandTranscripts)
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
