#include "input/mouse_keys.h"

#include <gtest/gtest.h>

#include "app/trainer.h"
#include "backends/headless/headless_platform.h"

namespace vg {
namespace {

std::string trimmed(const HeadlessPlatform& p, int r) {
  std::string s = p.text.row_text(r);
  s.erase(s.find_last_not_of(' ') + 1);
  return s;
}

TEST(WaitKeyOrButton, WithMouseShowsBothPromptsAndEndsOnAKey) {
  HeadlessPlatform p(true);
  Trainer t(p);
  p.type("x");
  std::string shown;
  // The prompt row is blanked when the wait ends; look at it while waiting.
  t.console.cls();
  t.console.locate(24, 20);
  EXPECT_EQ(wait_key_or_button(t), "x");
  EXPECT_TRUE(t.mouse.active);
  EXPECT_EQ(trimmed(p, 24), "");
  EXPECT_EQ(t.console.row(), 24);
  EXPECT_EQ(t.console.col(), 1);
}

TEST(WaitKeyOrButton, PromptTexts) {
  for (bool mouse : {true, false}) {
    HeadlessPlatform p(mouse);
    Trainer t(p);
    t.console.cls();
    try {
      wait_key_or_button(t);  // nothing scripted: the wait is seen mid-way
      FAIL();
    } catch (const ScriptExhausted&) {
    }
    if (mouse) {
      EXPECT_EQ(trimmed(p, 24), std::string(19, ' ') + "[left mouse button] or [any key]");
    } else {
      EXPECT_EQ(p.text.row_text(24).substr(19, 15), std::string(15, ' '));
      EXPECT_EQ(trimmed(p, 24), "");
      EXPECT_EQ(trimmed(p, 25), "[any key]");
    }
  }
}

TEST(WaitKeyOrButton, WithoutMouseOnlyAKeyEndsItAndRow25IsBlanked) {
  HeadlessPlatform p(false);
  Trainer t(p);
  t.console.cls();
  p.mouse_event(0, 0, 1);  // no driver: a click is not seen
  p.type("-");
  EXPECT_EQ(wait_key_or_button(t), "-");
  EXPECT_EQ(trimmed(p, 25), "");
  EXPECT_FALSE(t.mouse.active);
}

TEST(WaitKeyOrButton, LeftButtonEndsAfterReleaseRightButtonDoesNot) {
  HeadlessPlatform p(true);
  Trainer t(p);
  t.console.cls();
  p.mouse_event(100, 80, 2);  // right button alone
  p.mouse_event(100, 80, 3);  // both
  p.mouse_event(100, 80, 0);
  p.mouse_event(100, 80, 1);  // left: ends the wait
  p.mouse_event(100, 80, 0);
  p.type("k");  // typed after the release: stays for the next read
  EXPECT_EQ(wait_key_or_button(t), "");
  EXPECT_EQ(t.mouse.regs.bx, 0);
  EXPECT_EQ(p.read_key(), "k");
}

TEST(WaitKeyOrButton, KeyWaitingWhenTheButtonGoesDown) {
  HeadlessPlatform p(true);
  Trainer t(p);
  t.console.cls();
  p.mouse_event(10, 10, 1);
  p.type("p");
  p.mouse_event(10, 10, 0);
  EXPECT_EQ(wait_key_or_button(t), "p");
  EXPECT_EQ(t.mouse.regs.bx, 0);  // returned after the release
}

TEST(MouseHide, OnlyADisplayedPointerIsHiddenByTheDriver) {
  HeadlessPlatform p(true);
  Trainer t(p);
  t.mouse.present = true;
  t.mouse.regs.ax = 77;
  mouse_hide(t);  // never shown: no request
  EXPECT_EQ(t.mouse.regs.ax, 77);
  EXPECT_EQ(t.mouse.pointer_state, PointerState::kHidden);
  mouse_call(t, MouseFunction::kShowPointer);
  t.mouse.pointer_state = PointerState::kDisplayed;
  EXPECT_TRUE(p.mouse.pointer_visible());
  mouse_hide(t);
  EXPECT_FALSE(p.mouse.pointer_visible());
}

// Showing and hiding the pointer answer nothing in BX, CX, DX: the position a
// caller read last stays in the block for the tests that follow.
TEST(MouseCall, ShowAndHideLeaveTheLastReadInTheBlock) {
  HeadlessPlatform p(true);
  Trainer t(p);
  t.mouse.present = true;
  mouse_call(t, MouseFunction::kReset);
  p.mouse_event(100, 88, 2);
  mouse_call(t, MouseFunction::kReadPositionAndButtons);
  ASSERT_EQ(t.mouse.regs.cx, 96);
  ASSERT_EQ(t.mouse.regs.dx, 88);
  ASSERT_EQ(t.mouse.regs.bx, 2);
  for (const MouseFunction function : {MouseFunction::kShowPointer, MouseFunction::kHidePointer}) {
    if (function == MouseFunction::kShowPointer) {
      mouse_call(t, MouseFunction::kShowPointer);
      t.mouse.pointer_state = PointerState::kDisplayed;
    } else {
      mouse_hide(t);
    }
    const int16_t ax = static_cast<int16_t>(function);
    EXPECT_EQ(t.mouse.regs.ax, ax);
    EXPECT_EQ(t.mouse.regs.bx, 2) << ax;
    EXPECT_EQ(t.mouse.regs.cx, 96) << ax;
    EXPECT_EQ(t.mouse.regs.dx, 88) << ax;
  }
  mouse_call(t, MouseFunction::kSetPointerPosition, 264, 120);  // a position passed in goes in
  mouse_call(t, MouseFunction::kReadPositionAndButtons);
  EXPECT_EQ(t.mouse.regs.cx, 264);
  EXPECT_EQ(t.mouse.regs.dx, 120);
}

TEST(MouseDriver, RangesPositionMotionAndNoDriver) {
  MouseDriver m(true);
  MouseRegisters r;
  r.ax = 0;
  m.call(r);
  EXPECT_NE(r.ax, 0);
  r = {7, 0, 264, 264};
  m.call(r);
  r = {8, 0, 88, 120};
  m.call(r);
  r = {4, 0, 264, 120};
  m.call(r);
  m.hardware_move(500, 10);  // held inside the ranges
  r = {3};
  m.call(r);
  EXPECT_EQ(r.cx, 264);
  EXPECT_EQ(r.dx, 88);
  r = {11};
  m.call(r);
  EXPECT_EQ(r.dx, -32);
  r = {11};
  m.call(r);
  EXPECT_EQ(r.cx, 0);
  EXPECT_EQ(r.dx, 0);

  MouseDriver none(false);
  r = {0};
  none.hardware_buttons(1);
  none.call(r);
  EXPECT_EQ(r.ax, 0);
  r = {3};
  none.call(r);
  EXPECT_EQ(r.bx, 0);
  r = {11};
  none.call(r);
  EXPECT_EQ(r.cx, 0);
  EXPECT_EQ(r.dx, 0);
}

}  // namespace
}  // namespace vg
