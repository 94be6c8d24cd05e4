#include "backends/terminal/key_decoder.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/platform.h"

namespace vg {
namespace {

std::vector<std::string> keys_of(std::string_view bytes) {
  KeyDecoder d;
  d.feed(bytes);
  std::vector<std::string> out;
  while (auto in = d.next(true)) {
    if (in->kind == TerminalInput::Kind::kKey) out.push_back(in->key);
  }
  return out;
}

TEST(KeyDecoder, KeysAsTheTrainerReadsThem) {
  const struct {
    const char* bytes;
    std::string key;
  } cases[] = {
      {"a", "a"},
      {"\r", "\r"},
      {"\n", "\r"},
      {"\x7f", "\b"},
      {"\x1b", "\x1b"},
      {"\x1b[A", keys::extended(72)},
      {"\x1b[B", keys::extended(80)},
      {"\x1b[D", keys::extended(75)},
      {"\x1b[C", keys::extended(77)},
      {"\x1bOA", keys::extended(72)},
      {"\x1b[H", keys::extended(71)},
      {"\x1b[1~", keys::extended(71)},
      {"\x1b[4~", keys::extended(79)},
      {"\x1b[5~", keys::extended(73)},
      {"\x1b[6~", keys::extended(81)},
      {"\x1b[2~", keys::extended(82)},
      {"\x1b[3~", keys::extended(83)},
      {"\x1bOP", keys::extended(59)},
      {"\x1b[15~", keys::extended(63)},
      {"\x1b[21~", keys::extended(68)},
      {"\x1bOq", "1"},  // keypad 1 in application mode
      {"\x1bOM", "\r"},
      {"\x1b[E", "5"},
  };
  for (const auto& c : cases) {
    const auto got = keys_of(c.bytes);
    ASSERT_EQ(got.size(), 1u) << c.bytes + 1;
    EXPECT_EQ(got[0], c.key) << c.bytes + 1;
  }
}

TEST(KeyDecoder, IncompleteSequenceWaitsUnlessFlushed) {
  KeyDecoder d;
  d.feed("\x1b[");
  EXPECT_FALSE(d.next(false).has_value());
  d.feed("A");
  auto in = d.next(false);
  ASSERT_TRUE(in.has_value());
  EXPECT_EQ(in->key, keys::extended(72));
  d.feed("\x1b");
  EXPECT_FALSE(d.next(false).has_value());
  in = d.next(true);
  ASSERT_TRUE(in.has_value());
  EXPECT_EQ(in->key, "\x1b");
  EXPECT_EQ(keys_of("\x1bx"), (std::vector<std::string>{"\x1b", "x"}));
}

TEST(KeyDecoder, SgrAndX10MouseReports) {
  KeyDecoder d;
  d.feed("\x1b[<0;34;12M\x1b[<32;35;14M\x1b[<0;35;14m\x1b[<2;1;1M");
  auto press = d.next(false);
  ASSERT_TRUE(press && press->kind == TerminalInput::Kind::kMouse);
  EXPECT_EQ(press->col, 34);
  EXPECT_EQ(press->row, 12);
  EXPECT_EQ(press->buttons, 1);
  auto drag = d.next(false);
  EXPECT_EQ(drag->col, 35);
  EXPECT_EQ(drag->buttons, 1);
  auto release = d.next(false);
  EXPECT_EQ(release->buttons, 0);
  auto right = d.next(false);
  EXPECT_EQ(right->buttons, 2);
  d.feed(std::string("\x1b[M") + char(32 + 0) + char(32 + 10) + char(32 + 5));
  auto x10 = d.next(false);
  ASSERT_TRUE(x10 && x10->kind == TerminalInput::Kind::kMouse);
  EXPECT_EQ(x10->col, 10);
  EXPECT_EQ(x10->row, 5);
  EXPECT_EQ(x10->buttons, 2 | 1);
}

// Reports of cells off the screen, from a larger terminal or a hostile
// sender: the cell just beyond the 80x25 screen's right or lower edge, and
// no overflow on the way.
TEST(KeyDecoder, MouseCellsOffTheScreenAreClamped) {
  const struct {
    std::string bytes;
    int col, row;
  } cases[] = {
      {"\x1b[<35;268435457;5M", 81, 5},
      {"\x1b[<0;99999999999999999999;99999999999999999999M", 81, 26},
      {"\x1b[<0;-5;-2147483648M", 1, 1},
      {"\x1b[<0;0;0m", 1, 1},
      {"\x1b[<0;80;25M", 80, 25},
      {"\x1b[<0;81;26M", 81, 26},
      {std::string("\x1b[M") + char(32) + char(5) + char(255), 1, 26},  // X10 below 32 and past 223
  };
  for (const auto& c : cases) {
    KeyDecoder d;
    d.feed(c.bytes);
    const auto in = d.next(true);
    ASSERT_TRUE(in && in->kind == TerminalInput::Kind::kMouse) << c.bytes.substr(1);
    EXPECT_EQ(in->col, c.col) << c.bytes.substr(1);
    EXPECT_EQ(in->row, c.row) << c.bytes.substr(1);
    EXPECT_EQ(in->pointer_x(), 8 * (c.col - 1));
    EXPECT_FALSE(d.pending());
  }
}

// A long run of sequences with no key is dropped whole, in one read.
TEST(KeyDecoder, ManyUnknownSequencesThenAKey) {
  std::string bytes;
  for (int i = 0; i < 100000; ++i) bytes += "\x1bOz";
  bytes += "a";
  EXPECT_EQ(keys_of(bytes), std::vector<std::string>{"a"});
}

// Motion reports of a mouse moved while the trainer was busy, as one burst:
// wherever a read cuts it, the next read completes the report, and no key
// comes of it while the bytes keep coming within the escape delay.
TEST(KeyDecoder, BurstOfMotionReportsCutAtAnyReadGivesNoKey) {
  std::string burst;
  for (int i = 0; burst.size() < 400; ++i) {
    burst += "\x1b[<35;" + std::to_string(10 + i % 70) + ";" + std::to_string(1 + i % 25) + "M";
  }
  for (size_t cut = 0; cut <= burst.size(); ++cut) {
    KeyDecoder d;
    int reports = 0;
    auto drain = [&](long long now_ms) {
      while (auto in = d.next_at(now_ms)) {
        EXPECT_EQ(in->kind, TerminalInput::Kind::kMouse) << "cut at " << cut << ": " << in->key;
        ++reports;
      }
    };
    d.feed(std::string_view(burst).substr(0, cut), 1000);
    drain(1000);
    drain(1000 + KeyDecoder::kEscapeDelayMs - 1);  // the rest is still on its way
    d.feed(std::string_view(burst).substr(cut), 1000 + KeyDecoder::kEscapeDelayMs - 1);
    drain(1000 + KeyDecoder::kEscapeDelayMs);
    drain(5000);
    EXPECT_EQ(reports, static_cast<int>(std::count(burst.begin(), burst.end(), 'M'))) << cut;
    EXPECT_FALSE(d.pending());
  }
}

// What waits for its rest becomes keys once the escape delay passed
// without a byte: a lone ESC is Escape, an ESC [ is Escape and '['.
TEST(KeyDecoder, IncompleteSequenceIsKeysAfterTheEscapeDelay) {
  const struct {
    const char* bytes;
    std::vector<std::string> keys;
  } cases[] = {
      {"\x1b", {"\x1b"}},
      {"\x1b[", {"\x1b", "["}},
      {"\x1b[<35;12", {"\x1b", "[", "<", "3", "5", ";", "1", "2"}},
      {"\x1bO", {"\x1b", "O"}},
  };
  for (const auto& c : cases) {
    KeyDecoder d;
    d.feed(c.bytes, 100);
    EXPECT_FALSE(d.next_at(100 + KeyDecoder::kEscapeDelayMs - 1)) << c.bytes + 1;
    EXPECT_EQ(d.escape_wait_ms(100 + KeyDecoder::kEscapeDelayMs - 1), 1);
    EXPECT_EQ(d.escape_wait_ms(100 + KeyDecoder::kEscapeDelayMs), 0);
    std::vector<std::string> got;
    while (auto in = d.next_at(100 + KeyDecoder::kEscapeDelayMs)) got.push_back(in->key);
    EXPECT_EQ(got, c.keys) << c.bytes + 1;
  }
}

// A sequence longer than any key's is dropped up to its final byte, however
// it is cut, and what follows it is read.
TEST(KeyDecoder, OverlongSequenceIsDroppedToItsEnd) {
  const std::string bytes = "\x1b[" + std::string(100000, '1') + ";2~a";
  for (const size_t piece : {size_t{1}, size_t{7}, size_t{64}, size_t{4096}, bytes.size()}) {
    KeyDecoder d;
    std::vector<std::string> got;
    for (size_t at = 0; at < bytes.size(); at += piece) {
      d.feed(std::string_view(bytes).substr(at, piece));
      while (auto in = d.next(false)) got.push_back(in->key);
    }
    EXPECT_EQ(got, std::vector<std::string>{"a"}) << piece;
    EXPECT_FALSE(d.pending());
  }
}

}  // namespace
}  // namespace vg
