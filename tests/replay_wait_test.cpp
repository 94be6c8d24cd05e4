// A replay's recorded pauses: a loop that only waits for a key, or for a
// key or a click, takes the empty reads of a pause at once, and comes out
// where reading them one by one would: the same input at the same read, the
// same empty reads counted before it, the same clock.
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

ReplayInput press_after(double clock, long idle_reads, long idle_polls) {
  ReplayInput in;
  in.kind = ReplayInput::Kind::kMouse;
  in.buttons_changed = true;
  in.buttons = 1;
  in.clock = clock;
  in.idle_reads = idle_reads;
  in.idle_polls = idle_polls;
  return in;
}

// What a loop waiting for a key or a click is told, pass by pass: the key
// or the buttons, and the empty reads of each kind counted before each
// input.
struct Told {
  std::string key;
  int buttons = 0;
  long empty_key_reads = 0, quiet_mouse_requests = 0;
  bool operator==(const Told&) const = default;
};

class InputLog final : public InputObserver {
 public:
  std::vector<Told> told;
  void key_read(const std::string& key, const InputRead& read) override {
    told.push_back({key, 0, read.empty_key_reads, read.quiet_mouse_requests});
  }
  void pointer_read(const MouseDriver::Hardware& pointer, bool, bool,
                    const InputRead& read) override {
    told.push_back({"", pointer.buttons, read.empty_key_reads, read.quiet_mouse_requests});
  }
  void graphics_refused(const std::string&) override {}
};

template <typename Wait>
std::vector<Told> waited(const std::vector<ReplayInput>& inputs, int waits, Wait wait) {
  ReplayPlatform p(source_of(inputs), 100.0, true);
  InputLog log;
  p.set_input_observer(&log);
  MouseRegisters regs;
  for (int i = 0; i < waits; ++i) {
    regs.bx = 0;
    const std::string key = wait(p, regs);
    log.told.push_back({"returned " + key, regs.bx, 0, 0});
  }
  EXPECT_TRUE(p.all_taken());
  return log.told;
}

TEST(ReplayWait, PausesBeforeAKeyOrAClickTakenAtOnceEndWhereReadingThemPassByPassEnds) {
  struct Case {
    const char* what;
    std::vector<ReplayInput> inputs;
    int waits;
    bool as_recorded;  // the pauses are those such a loop records
  };
  const Case cases[] = {
      {"keys after pauses as a menu records them",
       {key_after("C", 101, 180, 181), key_after("D", 102, 1, 2), key_after("E", 103, 0, 1)},
       3,
       true},
      {"more mouse requests than key reads, and fewer",
       {key_after("1", 101, 5, 9), key_after("2", 102, 9, 5)},
       2,
       false},
      {"a click after a pause", {press_after(104, 40, 40)}, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto pressed = [](const MouseRegisters& r) { return r.bx != 0; };
    const std::vector<Told> pass_by_pass =
        waited(c.inputs, c.waits, [](Platform& p, MouseRegisters& regs) {
          std::string key;
          while (key.empty() && regs.bx == 0) {
            regs.ax = static_cast<int16_t>(MouseFunction::kReadPositionAndButtons);
            p.mouse_call(regs);
            key = p.read_key();
          }
          return key;
        });
    const std::vector<Told> at_once =
        waited(c.inputs, c.waits, [&](Platform& p, MouseRegisters& regs) {
          return p.wait_key_or_press(regs, true, pressed);
        });
    EXPECT_EQ(at_once, pass_by_pass);
    ASSERT_EQ(at_once.size(), c.inputs.size() * 2);
    for (size_t i = 0; c.as_recorded && i < c.inputs.size(); ++i) {
      EXPECT_EQ(at_once[2 * i].empty_key_reads, c.inputs[i].idle_reads);
      EXPECT_EQ(at_once[2 * i].quiet_mouse_requests, c.inputs[i].idle_polls);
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
