// The SDL window: key translation, the pictures it shows, where a pointer in
// the window lands on the screens, and closing it. Runs on SDL's dummy video
// driver with events pushed into SDL's queue.
#include <cstdlib>
#include <deque>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <SDL.h>
#include <gtest/gtest.h>

#include "machine/font.h"
#include "backends/window/graphics_window.h"
#include "render/picture_layout.h"
#include "render/screen_picture.h"
#include "backends/window/sdl_window.h"
#include "backends/window/software_gl.h"
#include "backends/window/window_keys.h"
#include "backends/window/window_platform.h"

namespace vg {
namespace {

std::string ext(int scan) { return keys::extended(scan); }

// ---- key presses and text input ----

struct KeyCase {
  const char* name;
  SDL_Scancode scancode;
  SDL_Keycode key;
  Uint16 modifiers;
  std::string text;
};

TEST(WindowKeys, KeyPressTexts) {
  const KeyCase cases[] = {
      {"Enter", SDL_SCANCODE_RETURN, SDLK_RETURN, 0, "\r"},
      {"keypad Enter", SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, 0, "\r"},
      {"Escape", SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, 0, "\x1b"},
      {"Backspace", SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE, 0, "\b"},
      {"Tab", SDL_SCANCODE_TAB, SDLK_TAB, 0, "\t"},
      // Keypad digits are digits with or without NumLock, whatever key the
      // layout reports for them.
      {"keypad 8, NumLock", SDL_SCANCODE_KP_8, SDLK_KP_8, KMOD_NUM, "8"},
      {"keypad 8 as up arrow", SDL_SCANCODE_KP_8, SDLK_UP, 0, "8"},
      {"keypad 5 without NumLock", SDL_SCANCODE_KP_5, SDLK_KP_5, 0, "5"},
      {"keypad 1", SDL_SCANCODE_KP_1, SDLK_END, 0, "1"},
      {"keypad 0", SDL_SCANCODE_KP_0, SDLK_INSERT, 0, "0"},
      {"keypad point without NumLock", SDL_SCANCODE_KP_PERIOD, SDLK_DELETE, 0, ext(83)},
      {"keypad point with NumLock", SDL_SCANCODE_KP_PERIOD, SDLK_KP_PERIOD, KMOD_NUM, ""},
      {"up", SDL_SCANCODE_UP, SDLK_UP, 0, ext(72)},
      {"down", SDL_SCANCODE_DOWN, SDLK_DOWN, 0, ext(80)},
      {"left", SDL_SCANCODE_LEFT, SDLK_LEFT, 0, ext(75)},
      {"right", SDL_SCANCODE_RIGHT, SDLK_RIGHT, KMOD_SHIFT, ext(77)},
      {"Home", SDL_SCANCODE_HOME, SDLK_HOME, 0, ext(71)},
      {"End", SDL_SCANCODE_END, SDLK_END, 0, ext(79)},
      {"PgUp", SDL_SCANCODE_PAGEUP, SDLK_PAGEUP, 0, ext(73)},
      {"PgDn", SDL_SCANCODE_PAGEDOWN, SDLK_PAGEDOWN, 0, ext(81)},
      {"Ins", SDL_SCANCODE_INSERT, SDLK_INSERT, 0, ext(82)},
      {"Del", SDL_SCANCODE_DELETE, SDLK_DELETE, 0, ext(83)},
      {"F1", SDL_SCANCODE_F1, SDLK_F1, 0, ext(59)},
      {"F5", SDL_SCANCODE_F5, SDLK_F5, 0, ext(63)},
      {"F10", SDL_SCANCODE_F10, SDLK_F10, 0, ext(68)},
      {"F11 has no code", SDL_SCANCODE_F11, SDLK_F11, 0, ""},
      // Characters come as text input, not from their key presses.
      {"letter", SDL_SCANCODE_A, SDLK_a, KMOD_SHIFT, ""},
      {"space", SDL_SCANCODE_SPACE, SDLK_SPACE, 0, ""},
      {"digit row", SDL_SCANCODE_8, SDLK_8, 0, ""},
      {"shift alone", SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, KMOD_LSHIFT, ""},
  };
  for (const KeyCase& c : cases) {
    EXPECT_EQ(key_press_text(c.scancode, c.key, c.modifiers), c.text) << c.name;
  }
}

SDL_Keysym keysym(SDL_Scancode scancode, SDL_Keycode key, Uint16 modifiers = 0) {
  SDL_Keysym k{};
  k.scancode = scancode;
  k.sym = key;
  k.mod = modifiers;
  return k;
}

TEST(WindowKeys, TextInputGivesPrintableCharacters) {
  KeyTranslator t;
  EXPECT_EQ(t.text_input("aZ 7-?"), (std::vector<std::string>{"a", "Z", " ", "7", "-", "?"}));
  EXPECT_EQ(t.text_input("\xc3\xa9"
                         "x"),
            (std::vector<std::string>{"x"}));  // e acute is dropped
}

TEST(WindowKeys, KeypadDigitWithNumLockGivesOneKey) {
  KeyTranslator t;
  EXPECT_EQ(t.key_press(keysym(SDL_SCANCODE_KP_4, SDLK_KP_4, KMOD_NUM)), "4");
  EXPECT_TRUE(t.text_input("4").empty());  // the text that follows the press
  // Without NumLock no text follows: the next press ends the wait for it, so
  // a 4 typed on the main keys afterwards still counts.
  EXPECT_EQ(t.key_press(keysym(SDL_SCANCODE_KP_4, SDLK_LEFT)), "4");
  EXPECT_EQ(t.key_press(keysym(SDL_SCANCODE_4, SDLK_4)), "");
  EXPECT_EQ(t.text_input("4"), (std::vector<std::string>{"4"}));
  // A different character after a keypad press is kept.
  EXPECT_EQ(t.key_press(keysym(SDL_SCANCODE_KP_2, SDLK_KP_2, KMOD_NUM)), "2");
  EXPECT_EQ(t.text_input("x"), (std::vector<std::string>{"x"}));
}

// ---- which OpenGL draws on the processor ----

TEST(WindowRenderer, KnowsTheOpenGlsThatRasteriseOnTheProcessor) {
  const std::pair<const char*, bool> cases[] = {
      {"llvmpipe (LLVM 15.0.6, 256 bits)", true},  // Mesa on a display with no graphics card
      {"softpipe", true},
      {"Software Rasterizer", true},  // Mesa's older swrast
      // Graphics cards; a Radeon's driver names LLVM too.
      {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0-18-amd64)", false},
      {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
      {"NVIDIA GeForce GTX 1060 6GB/PCIe/SSE2", false},
      {"", false},
  };
  for (const auto& [name, software] : cases) {
    EXPECT_EQ(names_software_rasterizer(name), software) << name;
  }
}

// ---- where the picture stands and what lies under a window point ----

TEST(WindowLayout, FitsTheMonitorShapeOrSquarePixels) {
  struct Case {
    int area_w, area_h, pic_w, pic_h;
    bool square;
    PictureRect rect;
  };
  const Case cases[] = {
      {640, 480, 640, 350, false, {0, 0, 640, 480}},
      {1000, 600, 640, 350, false, {100, 0, 800, 600}},  // bars left and right
      {800, 1000, 640, 400, false, {0, 200, 800, 600}},  // bars above and below
      {1280, 700, 640, 350, true, {0, 0, 1280, 700}},
      {1280, 1000, 640, 350, true, {0, 150, 1280, 700}},
      {1000, 400, 640, 400, true, {180, 0, 640, 400}},
  };
  for (const Case& c : cases) {
    const PictureRect r = fit_picture(c.area_w, c.area_h, c.pic_w, c.pic_h, c.square);
    EXPECT_EQ(r.x, c.rect.x) << c.area_w << "x" << c.area_h;
    EXPECT_EQ(r.y, c.rect.y) << c.area_w << "x" << c.area_h;
    EXPECT_EQ(r.width, c.rect.width) << c.area_w << "x" << c.area_h;
    EXPECT_EQ(r.height, c.rect.height) << c.area_w << "x" << c.area_h;
  }
}

TEST(WindowLayout, WholeScaleIsTheLargestMultipleTheShownSizeHolds) {
  struct Case {
    PictureRect rect;
    int pic_w, pic_h, x, y;
  };
  const Case cases[] = {
      {{0, 0, 640, 480}, 640, 350, 1, 1},  // 4:3 at its least: 480 rows hold 350 once
      {{0, 0, 1000, 750}, 640, 350, 1, 2}, {{0, 0, 1920, 1440}, 640, 350, 3, 4},
      {{0, 0, 1280, 700}, 640, 350, 2, 2},  // square pixels, a whole multiple
      {{0, 0, 300, 200}, 640, 350, 1, 1},   // never below one
  };
  for (const Case& c : cases) {
    const PicturePoint k = whole_scale(c.rect, c.pic_w, c.pic_h);
    EXPECT_EQ(k.x, c.x) << c.rect.width << "x" << c.rect.height;
    EXPECT_EQ(k.y, c.y) << c.rect.width << "x" << c.rect.height;
  }
}

// The driver coordinates of a window point, the way the window maps it.
PicturePoint window_to_driver(ScreenMode mode, int window_w, int window_h, bool square, int x,
                              int y) {
  const int w = picture_width(mode), h = picture_height(mode);
  return driver_point(mode,
                      picture_point(fit_picture(window_w, window_h, w, h, square), w, h, x, y));
}

TEST(WindowLayout, PointerLandsOnTheSameCellAtTwoWindowSizes) {
  // Text screen, row 14 column 34 (the mode menu's [T]ext): picture pixels
  // x 264..271, y 208..223; the driver reports x 264, y 104.
  struct Case {
    int window_w, window_h, x, y;
  };
  for (const Case& c :
       {Case{640, 480, 268, 260}, Case{1280, 960, 536, 520}, Case{1000, 600, 100 + 335, 325}}) {
    const PicturePoint p =
        window_to_driver(ScreenMode::kText, c.window_w, c.window_h, false, c.x, c.y);
    EXPECT_EQ(p.x, 8 * (34 - 1)) << c.window_w << "x" << c.window_h;
    EXPECT_EQ(p.y, 8 * (14 - 1)) << c.window_w << "x" << c.window_h;
  }
  // Graphics screen: the OHM cell (column 2 of the command row), pixel
  // (100, 300); at 4:3 one pixel row is 480/350 window rows.
  for (const Case& c : {Case{640, 480, 100, 412}, Case{1000, 600, 100 + 125, 515}}) {
    const PicturePoint p =
        window_to_driver(ScreenMode::kGraphics, c.window_w, c.window_h, false, c.x, c.y);
    EXPECT_EQ(p.x / 40, 2) << c.window_w << "x" << c.window_h;
    EXPECT_EQ(p.y / 28, 10) << c.window_w << "x"
                            << c.window_h;  // the pointer band above the cursor row
  }
  // Square pixels: the picture's own shape.
  const PicturePoint sq = window_to_driver(ScreenMode::kGraphics, 1280, 700, true, 201, 601);
  EXPECT_EQ(sq.x, 100);
  EXPECT_EQ(sq.y, 300);
}

// Points off the picture lie just beyond its edge, where the driver's
// pointer cannot go, on both screens.
TEST(WindowLayout, PointsOffThePictureLieJustBeyondItsEdge) {
  const PictureRect r = fit_picture(1000, 600, 640, 350, false);  // x 100..899
  const struct {
    int x, y, picture_x, picture_y, text_x, text_y;
  } cases[] = {
      {20, 300, -1, 175, -8, 96},      // the left bar
      {899, 599, 639, 349, 632, 192},  // the last pixel of the picture
      {900, 599, 640, 349, 640, 192},  // the right bar
      {5000, -40, 640, -1, 640, -8},   // a captured pointer far off
      {100, 0, 0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    const PicturePoint p = picture_point(r, 640, 350, c.x, c.y);
    EXPECT_EQ(p.x, c.picture_x) << c.x << "," << c.y;
    EXPECT_EQ(p.y, c.picture_y) << c.x << "," << c.y;
    const PicturePoint t = window_to_driver(ScreenMode::kText, 1000, 600, false, c.x, c.y);
    EXPECT_EQ(t.x, c.text_x) << c.x << "," << c.y;
    EXPECT_EQ(t.y, c.text_y) << c.x << "," << c.y;
  }
}

// ---- the pictures ----

TEST(WindowPicture, TextScreenInGlyphsWithCursorAndPointer) {
  TextScreen text;
  text.put(3, 5, 'A');
  ScreenOverlay overlay;
  Picture plain = text_picture(text, overlay);
  ASSERT_EQ(plain.width, 640);
  ASSERT_EQ(plain.height, 400);
  const uint8_t* glyph = glyph_8x16('A');
  for (int line = 0; line < 16; ++line) {
    for (int bit = 0; bit < 8; ++bit) {
      const bool on = glyph[line] & (0x80 >> bit);
      EXPECT_EQ(plain.at(32 + bit, 32 + line), on ? kTextForeground : kTextBackground)
          << line << "," << bit;
    }
  }
  // The cursor in row 3, column 5: the cell's two bottom pixel rows inverted.
  overlay.cursor_visible = true;
  overlay.cursor_row = 3;
  overlay.cursor_col = 5;
  Picture with_cursor = text_picture(text, overlay);
  for (int y = 0; y < 400; ++y) {
    for (int x = 0; x < 640; ++x) {
      const bool in_cursor = x >= 32 && x < 40 && y >= 46 && y < 48;
      ASSERT_EQ(with_cursor.at(x, y), in_cursor ? plain.at(x, y) ^ 0x00FFFFFF : plain.at(x, y))
          << x << "," << y;
    }
  }
  // The pointer at driver (32, 16) is the cell of row 3, column 5, inverted.
  overlay = {};
  overlay.pointer_visible = true;
  overlay.pointer_x = 32;
  overlay.pointer_y = 16;
  Picture with_pointer = text_picture(text, overlay);
  EXPECT_EQ(with_pointer.at(32, 32), plain.at(32, 32) ^ 0x00FFFFFF);
  EXPECT_EQ(with_pointer.at(39, 47), plain.at(39, 47) ^ 0x00FFFFFF);
  EXPECT_EQ(with_pointer.at(40, 47), plain.at(40, 47));
  EXPECT_EQ(with_pointer.at(39, 48), plain.at(39, 48));
  EXPECT_EQ(with_pointer.at(31, 31), plain.at(31, 31));
}

TEST(WindowPicture, CursorAfterAFullLineStaysInColumn80) {
  TextScreen text;
  ScreenOverlay overlay;
  overlay.cursor_visible = true;
  overlay.cursor_row = 25;
  overlay.cursor_col = 81;
  const Picture p = text_picture(text, overlay);
  EXPECT_EQ(p.at(639, 399), kTextBackground ^ 0x00FFFFFF);
  EXPECT_EQ(p.at(632, 398), kTextBackground ^ 0x00FFFFFF);
  EXPECT_EQ(p.at(631, 399), kTextBackground);
}

TEST(WindowPicture, GraphicsScreenInItsColours) {
  Framebuffer screen;
  screen.clear(0);
  screen.set(10, 10, 15);
  screen.set(639, 349, 10);
  const Picture p = graphics_picture(screen, ScreenOverlay{});
  ASSERT_EQ(p.width, 640);
  ASSERT_EQ(p.height, 350);
  EXPECT_EQ(p.at(0, 0), 0xFF00AAAAu);    // attribute 0 shows cyan
  EXPECT_EQ(p.at(10, 10), 0xFF000000u);  // attribute 15 black
  EXPECT_EQ(p.at(639, 349), ega_argb(10));
}

// ---- the window itself, on SDL's dummy video driver ----

class WindowSdl : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
      GTEST_SKIP() << "SDL cannot start: " << SDL_GetError();
    initialised_ = true;
  }
  void TearDown() override {
    if (initialised_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  static void drain() {
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  }
  static void push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
  static void push_key(SDL_Scancode scancode, SDL_Keycode key, Uint16 modifiers = 0) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    e.key.keysym = keysym(scancode, key, modifiers);
    push(e);
  }
  static void push_text(const char* text) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    SDL_strlcpy(e.text.text, text, sizeof e.text.text);
    push(e);
  }
  static void push_motion(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    push(e);
  }
  static void push_button(bool down, Uint8 button, int x, int y) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = button;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x;
    e.button.y = y;
    push(e);
  }
  static void push_close() {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_CLOSE;
    push(e);
  }

  bool initialised_ = false;
};

TEST_F(WindowSdl, OpensTitledWithTheMonitorShape) {
  std::string error;
  auto window = SdlWindow::open(false, 640, 400, error);
  ASSERT_NE(window, nullptr) << error;
  EXPECT_STREQ(SDL_GetWindowTitle(window->handle()), "VOLTAGRIFFIN");
  EXPECT_TRUE(SDL_GetWindowFlags(window->handle()) & SDL_WINDOW_RESIZABLE);
  int w = 0, h = 0;
  SDL_GetWindowSize(window->handle(), &w, &h);
  EXPECT_EQ(w * 3, h * 4);
  auto square = SdlWindow::open(true, 640, 350, error);
  ASSERT_NE(square, nullptr) << error;
  SDL_GetWindowSize(square->handle(), &w, &h);
  EXPECT_EQ(w * 350, h * 640);
}

// What the window shows, read back from its renderer.
Picture shown_pixels(SdlWindow& window) {
  SDL_Renderer* renderer = SDL_GetRenderer(window.handle());
  Picture shown;
  SDL_GetRendererOutputSize(renderer, &shown.width, &shown.height);
  shown.pixels.resize(static_cast<size_t>(shown.width) * shown.height);
  EXPECT_EQ(SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, shown.pixels.data(),
                                 shown.width * static_cast<int>(sizeof(uint32_t))),
            0)
      << SDL_GetError();
  return shown;
}

// How dark a shown pixel is, 0 (the white ground) to 1 (black).
double darkness(uint32_t argb) { return 1.0 - (argb & 0xFF) / 255.0; }

// Black lines one pixel thick on white, every 23rd row and column: at sizes
// that are no whole multiple of them, nearest-pixel scaling alone would make
// some 1 and some 2 screen pixels thick.
Picture line_picture() {
  Picture picture{640, 350, std::vector<uint32_t>(640 * 350, 0xFFFFFFFF)};
  for (int y = 0; y < 350; ++y) {
    for (int x = 0; x < 640; ++x) {
      if (x % 23 == 11 || y % 23 == 11)
        picture.pixels[static_cast<size_t>(y) * 640 + x] = 0xFF000000;
    }
  }
  return picture;
}

TEST_F(WindowSdl, ScalingKeepsEveryLineAsThickAsTheOthers) {
  std::string error;
  auto window = SdlWindow::open(false, 640, 350, error);
  ASSERT_NE(window, nullptr) << error;
  for (const auto& [w, h] : {std::pair{1000, 750}, std::pair{700, 525}, std::pair{1456, 1092}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    SDL_SetWindowSize(window->handle(), w, h);
    drain();
    window->show(line_picture());
    const Picture shown = shown_pixels(*window);
    ASSERT_EQ(shown.width, w);
    // Down a column between the vertical lines, and along a row between the
    // horizontal ones: the ink of each line, in screen pixels.
    const int between_x = w * 17 / 640, between_y = h * 17 / 350;
    std::vector<double> row_ink, column_ink;
    double ink = 0;
    for (int y = 0; y < h; ++y) {
      const double d = darkness(shown.at(between_x, y));
      if (d == 0 && ink > 0) row_ink.push_back(std::exchange(ink, 0));
      ink += d;
    }
    for (int x = 0; x < w; ++x) {
      const double d = darkness(shown.at(x, between_y));
      if (d == 0 && ink > 0) column_ink.push_back(std::exchange(ink, 0));
      ink += d;
    }
    ASSERT_EQ(row_ink.size(), 15u);  // rows 11, 34, ..., 333
    ASSERT_EQ(column_ink.size(), 28u);
    // Nearest pixels alone are off by 0.4 or more on some lines; smoothing
    // leaves each line within a fifth of a pixel of its share.
    for (double line : row_ink) EXPECT_NEAR(line, h / 350.0, 0.2);
    for (double line : column_ink) EXPECT_NEAR(line, w / 640.0, 0.2);
  }
}

TEST_F(WindowSdl, WholeMultiplesShowEveryPixelAsASharpBlock) {
  std::string error;
  auto window = SdlWindow::open(true, 640, 350, error);
  ASSERT_NE(window, nullptr) << error;
  SDL_SetWindowSize(window->handle(), 1280, 700);
  drain();
  const Picture picture = line_picture();
  window->show(picture);
  const Picture shown = shown_pixels(*window);
  ASSERT_EQ(shown.width, 1280);
  ASSERT_EQ(shown.height, 700);
  int differ = 0;
  for (int y = 0; y < 700; ++y) {
    for (int x = 0; x < 1280; ++x) differ += shown.at(x, y) != picture.at(x / 2, y / 2);
  }
  EXPECT_EQ(differ, 0);
}

TEST_F(WindowSdl, NeverSmallerThanOnePicturePixelAScreenPixel) {
  std::string error;
  for (const auto& [square, base_h, least_h] :
       {std::tuple{false, 350, 480}, std::tuple{true, 350, 350}, std::tuple{false, 400, 480}}) {
    auto window = SdlWindow::open(square, 640, base_h, error);
    ASSERT_NE(window, nullptr) << error;
    int w = 0, h = 0;
    SDL_GetWindowMinimumSize(window->handle(), &w, &h);
    EXPECT_EQ(w, 640);
    EXPECT_EQ(h, least_h);
    SDL_SetWindowSize(window->handle(), 320, 240);
    SDL_GetWindowSize(window->handle(), &w, &h);
    EXPECT_GE(w, 640);
    EXPECT_GE(h, least_h);
  }
}

TEST_F(WindowSdl, PointerEventsLandOnTheirCellAtTwoWindowSizes) {
  std::string error;
  auto window = SdlWindow::open(false, 640, 400, error);
  ASSERT_NE(window, nullptr) << error;
  MouseDriver mouse;  // on the text screen
  std::deque<std::string> keys;
  struct Case {
    int window_w, window_h, x, y;
  };
  for (const Case& c : {Case{640, 480, 268, 260}, Case{1000, 600, 435, 325}}) {
    SDL_SetWindowSize(window->handle(), c.window_w, c.window_h);
    drain();
    push_motion(0, 0);
    window->take_events(0, ScreenMode::kText, keys, mouse);
    ASSERT_EQ(mouse.x(), 0);
    push_motion(c.x, c.y);
    window->take_events(0, ScreenMode::kText, keys, mouse);
    EXPECT_EQ(mouse.x(), 8 * (34 - 1)) << c.window_w << "x" << c.window_h;
    EXPECT_EQ(mouse.y(), 8 * (14 - 1)) << c.window_w << "x" << c.window_h;
  }
  EXPECT_TRUE(keys.empty());
}

TEST_F(WindowSdl, QuickClickIsSeenPressedThenReleased) {
  std::string error;
  auto window = SdlWindow::open(false, 640, 350, error);
  ASSERT_NE(window, nullptr) << error;
  SDL_SetWindowSize(window->handle(), 640, 480);
  drain();
  MouseDriver mouse;
  mouse.set_graphics_screen(true);
  std::deque<std::string> keys;
  // Press and release arrive together, as a synthetic click sends them.
  push_button(true, SDL_BUTTON_LEFT, 100, 412);
  push_button(false, SDL_BUTTON_LEFT, 100, 412);
  window->take_events(0, ScreenMode::kGraphics, keys, mouse);
  EXPECT_EQ(mouse.buttons(), 1);
  EXPECT_EQ(mouse.x(), 100);
  EXPECT_EQ(mouse.y() / 28, 10);
  // Reads right after the press still see it; the release comes later.
  window->take_events(0, ScreenMode::kGraphics, keys, mouse);
  EXPECT_EQ(mouse.buttons(), 1);
  int reads = 0;
  while (mouse.buttons() != 0 && reads < 100) {
    window->take_events(10, ScreenMode::kGraphics, keys, mouse);
    ++reads;
  }
  EXPECT_EQ(mouse.buttons(), 0);
  // The right button is bit 1.
  push_button(true, SDL_BUTTON_RIGHT, 100, 412);
  for (reads = 0; mouse.buttons() == 0 && reads < 100; ++reads) {
    window->take_events(10, ScreenMode::kGraphics, keys, mouse);
  }
  EXPECT_EQ(mouse.buttons(), 2);
}

TEST_F(WindowSdl, PlatformReadsKeysInOrder) {
  PlatformOptions options;
  std::string error;
  auto platform = make_window_platform(options, error);
  ASSERT_NE(platform, nullptr) << error;
  drain();
  push_key(SDL_SCANCODE_RETURN, SDLK_RETURN);
  push_key(SDL_SCANCODE_KP_4, SDLK_KP_4, KMOD_NUM);
  push_text("4");  // NumLock's text of the keypad 4
  push_key(SDL_SCANCODE_KP_9, SDLK_PAGEUP);
  push_key(SDL_SCANCODE_UP, SDLK_UP);
  push_key(SDL_SCANCODE_Q, SDLK_q);
  push_text("q");
  push_key(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE);
  push_key(SDL_SCANCODE_F2, SDLK_F2);
  const std::string expected[] = {"\r", "4", "9", ext(72), "q", "\x1b", ext(60)};
  for (const std::string& key : expected) EXPECT_EQ(platform->read_key(), key);
  EXPECT_EQ(platform->read_key(), "");
  EXPECT_FALSE(platform->text.changed);  // the read showed the screen
}

TEST_F(WindowSdl, PlatformMouseOnTheTextScreen) {
  PlatformOptions options;
  std::string error;
  auto platform = make_window_platform(options, error);
  ASSERT_NE(platform, nullptr) << error;
  drain();
  MouseRegisters regs;
  regs.ax = 0;
  platform->mouse_call(regs);
  EXPECT_EQ(regs.ax, -1);  // a driver is installed
  push_motion(268, 260);   // row 14, column 34 in the 640x480 window
  push_button(true, SDL_BUTTON_LEFT, 268, 260);
  regs.ax = 3;
  platform->mouse_call(regs);
  EXPECT_EQ(regs.bx, 1);
  EXPECT_EQ(regs.cx, 264);
  EXPECT_EQ(regs.dx, 104);
}

TEST_F(WindowSdl, ClosingTheWholeTrainerEndsTheProgramFromAnyRead) {
  PlatformOptions options;
  std::string error;
  {
    auto platform = make_window_platform(options, error);
    ASSERT_NE(platform, nullptr) << error;
    drain();
    push_key(SDL_SCANCODE_A, SDLK_a);
    push_text("a");
    push_close();
    try {
      platform->read_key();
      FAIL() << "no end";
    } catch (const ProgramEnd& end) {
      EXPECT_EQ(end.status, 0);
    }
  }
  {
    auto platform = make_window_platform(options, error);
    ASSERT_NE(platform, nullptr) << error;
    drain();
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    push(quit);
    MouseRegisters regs;
    regs.ax = 3;
    EXPECT_THROW(platform->mouse_call(regs), ProgramEnd);  // a loop that only reads the mouse
  }
}

TEST_F(WindowSdl, ClosingTheGraphicsWindowIsEscape) {
  std::string error;
  auto window = open_graphics_window(false, error);
  ASSERT_NE(window, nullptr) << error;
  drain();
  Framebuffer screen;
  MouseDriver mouse;
  mouse.set_graphics_screen(true);
  std::deque<std::string> keys;
  push_key(SDL_SCANCODE_KP_6, SDLK_RIGHT);
  push_close();
  window->poll(screen, mouse, keys, 0);
  EXPECT_EQ(keys, (std::deque<std::string>{"6", "\x1b"}));
  EXPECT_FALSE(screen.changed);  // shown
}

TEST_F(WindowSdl, GraphicsWindowPointerInScreenPixels) {
  std::string error;
  auto window = open_graphics_window(false, error);
  ASSERT_NE(window, nullptr) << error;
  drain();
  Framebuffer screen;
  MouseDriver mouse;
  mouse.set_graphics_screen(true);
  std::deque<std::string> keys;
  push_motion(320, 240);  // the middle of the 640x480 window
  window->poll(screen, mouse, keys, 0);
  EXPECT_EQ(mouse.x(), 320);
  EXPECT_EQ(mouse.y(), 175);
  push_motion(639, 479);
  window->poll(screen, mouse, keys, 0);
  EXPECT_EQ(mouse.x(), 639);
  EXPECT_EQ(mouse.y(), 349);
  EXPECT_TRUE(keys.empty());
}

}  // namespace
}  // namespace vg
