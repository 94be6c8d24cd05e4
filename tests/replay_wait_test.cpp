// A replay's recorded pauses: a loop that only waits for a key takes the
// empty reads of a pause at once, and comes out where reading them one by
// one would: the same key at the same read, the same empty reads counted
// before it, the same clock.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "backends/headless/replay_platform.h"

namespace vg {
namespace {

// What the platform tells of each key it reads.
struct HeardKey {
  std::string key;
  InputRead read;
};

class KeyLog final : public InputObserver {
 public:
  std::vector<HeardKey> keys;
  void key_read(const std::string& key, const InputRead& read) override {
    keys.push_back({key, read});
  }
  void pointer_read(const MouseDriver::Hardware&, bool, bool, const InputRead&) override {}
  void graphics_refused(const std::string&) override {}
};

InputSource source_of(std::vector<ReplayInput> inputs) {
  return [inputs = std::move(inputs), at = size_t{0}]() mutable -> std::optional<ReplayInput> {
    if (at >= inputs.size()) return std::nullopt;
    return inputs[at++];
  };
}

ReplayInput key_after(const std::string& key, double clock, long idle_reads, long idle_polls) {
  ReplayInput in;
  in.key = key;
  in.clock = clock;
  in.idle_reads = idle_reads;
  in.idle_polls = idle_polls;
  return in;
}

// The keys a replay of `inputs` hands to `wait`, with what the platform
// told of each.
template <typename Wait>
std::vector<HeardKey> heard(const std::vector<ReplayInput>& inputs, Wait wait) {
  ReplayPlatform p(source_of(inputs), 100.0, false);
  KeyLog log;
  p.set_input_observer(&log);
  for (size_t i = 0; i < inputs.size(); ++i) {
    const std::string key = wait(p);
    EXPECT_EQ(key, inputs[i].key);
    EXPECT_EQ(p.clock().local_seconds(), inputs[i].clock);
  }
  EXPECT_TRUE(p.all_taken());
  return log.keys;
}

TEST(ReplayWait, APauseTakenAtOnceEndsWhereReadingItReadByReadEnds) {
  struct Case {
    const char* what;
    std::vector<ReplayInput> inputs;
  };
  const Case cases[] = {
      {"no pause", {key_after("A", 101, 0, 0), key_after("B", 102, 0, 0)}},
      {"a pause of one read", {key_after("A", 101, 1, 0)}},
      {"pauses of odd and even lengths",
       {key_after("1", 101, 5, 0), key_after("\r", 103, 180, 0), key_after("2", 104, 2, 0)}},
      {"a pause with mouse requests recorded in it", {key_after("Q", 110, 7, 9)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<HeardKey> one_by_one = heard(c.inputs, [](Platform& p) {
      for (;;) {
        std::string key = p.read_key();
        if (!key.empty()) return key;
      }
    });
    const std::vector<HeardKey> at_once = heard(c.inputs, [](Platform& p) { return p.wait_key(); });
    ASSERT_EQ(at_once.size(), c.inputs.size());
    ASSERT_EQ(one_by_one.size(), at_once.size());
    for (size_t i = 0; i < at_once.size(); ++i) {
      EXPECT_EQ(at_once[i].key, one_by_one[i].key);
      EXPECT_EQ(at_once[i].read.empty_key_reads, c.inputs[i].idle_reads);
      EXPECT_EQ(at_once[i].read.empty_key_reads, one_by_one[i].read.empty_key_reads);
      EXPECT_EQ(at_once[i].read.seconds, one_by_one[i].read.seconds);
    }
  }
}

// A pause before a pointer report is no pause for a key: the loop reads on
// past it, as it would read by read, until the replay gives up.
TEST(ReplayWait, AKeyWaitBeforeAPointerReportStillEndsAsStuck) {
  ReplayInput report;
  report.kind = ReplayInput::Kind::kMouse;
  report.moved = true;
  report.clock = 101;
  report.idle_reads = 50;
  ReplayPlatform p(source_of({report}), 100.0, true);
  try {
    p.wait_key();
    ADD_FAILURE() << "a key was read";
  } catch (const ReplayEnd& end) {
    EXPECT_TRUE(end.stuck);
  }
  EXPECT_FALSE(p.all_taken());
}

}  // namespace
}  // namespace vg
