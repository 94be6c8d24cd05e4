#include "backends/terminal/key_decoder.h"

#include <gtest/gtest.h>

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
  const struct { const char* bytes; std::string key; } cases[] = {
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
// sender: the nearest cell on the 80x25 screen, and no overflow on the way.
TEST(KeyDecoder, MouseCellsOffTheScreenAreClamped) {
  const struct { std::string bytes; int col, row; } cases[] = {
      {"\x1b[<35;268435457;5M", 80, 5},
      {"\x1b[<0;99999999999999999999;99999999999999999999M", 80, 25},
      {"\x1b[<0;-5;-2147483648M", 1, 1},
      {"\x1b[<0;0;0m", 1, 1},
      {"\x1b[<0;81;26M", 80, 25},
      {std::string("\x1b[M") + char(32) + char(5) + char(255), 1, 25},  // X10 below 32 and past 223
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

}  // namespace
}  // namespace vg
