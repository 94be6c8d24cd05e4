#include "platform/terminal/key_decoder.h"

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

}  // namespace
}  // namespace vg
