/*
 * Joins the C++ side to the browser: JavaScript bodies are embedded as functions, and thin
 * wrappers in vg::page give them C++ types. Text and pixels go out as an address in the module's
 * memory, with a size or a closing NUL; text comes back in buffers the wrappers own. The
 * EM_ASYNC_JS functions suspend their C++ caller until a promise settles, so the browser runs
 * meanwhile. A text of unknown length takes two calls, one for its size and one for the copy.
 */
#include "backends/web/web_page.h"

#include <emscripten.h>

#include <vector>

// Each function hands over to the page's own object, vgPage (web/page.js).

// clang-format off
EM_JS(int, vg_page_take_event, (int* numbers, char* key, int key_size, char* code, int code_size), {
  const e = vgPage.takeEvent();
  if (!e) return 0;
  HEAP32[(numbers >> 2) + 0] = e.x | 0;
  HEAP32[(numbers >> 2) + 1] = e.y | 0;
  HEAP32[(numbers >> 2) + 2] = e.width | 0;
  HEAP32[(numbers >> 2) + 3] = e.height | 0;
  HEAP32[(numbers >> 2) + 4] = e.button | 0;
  HEAP32[(numbers >> 2) + 5] = e.down ? 1 : 0;
  stringToUTF8(e.key || "", key, key_size);
  stringToUTF8(e.code || "", code, code_size);
  return e.kind;
});

EM_ASYNC_JS(void, vg_page_wait, (int timeout_ms), { await vgPage.waitForEvent(timeout_ms); });

// slice copies the pixels, so the page may keep them after the caller's buffer is reused;
// subarray, used for the texts below, is only a view and is decoded at once.
EM_JS(void, vg_page_show_picture, (int canvas, const uint8_t* rgba, int width, int height), {
  vgPage.showPicture(canvas, HEAPU8.slice(rgba, rgba + width * height * 4), width, height);
});

EM_JS(void, vg_page_hide_scope, (), { vgPage.hideScope(); });

// Each byte becomes the character with the same code, which is Latin-1; a UTF-8 text would come
// out garbled here.
EM_JS(void, vg_page_show_text, (const uint8_t* text, int size), {
  vgPage.showText(String.fromCharCode.apply(null, HEAPU8.subarray(text, text + size)));
});

EM_JS(void, vg_page_print_line, (const uint8_t* line, int size), {
  vgPage.printLine(String.fromCharCode.apply(null, HEAPU8.subarray(line, line + size)));
});

// Decoded as UTF-8, unlike the screen's and the printer's text.
EM_JS(void, vg_page_transcript_line, (const char* line, int size), {
  vgPage.transcriptLine(new TextDecoder().decode(HEAPU8.subarray(line, line + size)));
});

EM_JS(void, vg_page_flash, (), { vgPage.flash(); });

EM_JS(void, vg_page_show_hint, (const uint8_t* hint, int size), {
  vgPage.showHint(String.fromCharCode.apply(null, HEAPU8.subarray(hint, hint + size)));
});

EM_JS(void, vg_page_show_warning, (const char* warning, int size), {
  vgPage.showWarning(new TextDecoder().decode(HEAPU8.subarray(warning, warning + size)));
});

EM_JS(void, vg_page_show_hint_button, (int shown), { vgPage.showHintButton(shown !== 0); });

// 13:30:15.250 gives 46800 + 1800 + 15 + 0.25 = 48615.25; the value falls back to 0 at midnight,
// so it cannot measure spans of time.
EM_JS(double, vg_page_local_seconds, (), {
  const now = new Date();
  return now.getHours() * 3600 + now.getMinutes() * 60 + now.getSeconds() +
         now.getMilliseconds() / 1000;
});

EM_JS(double, vg_page_milliseconds, (), { return performance.now(); });

EM_JS(int, vg_page_mouse_wanted, (), { return vgPage.options.mouse ? 1 : 0; });

EM_JS(void, vg_page_exercise, (char* code, int size), {
  stringToUTF8(vgPage.options.exercise || "", code, size);
});

EM_JS(int, vg_page_scenario_named, (), { return vgPage.options.scenario ? 1 : 0; });
EM_JS(void, vg_page_scenario_name, (char* name, int size), {
  stringToUTF8(vgPage.options.scenario || "", name, size);
});
// The bytes of the scenario's text once fetched; the copy then takes them.
EM_ASYNC_JS(int, vg_page_scenario_size, (), {
  return lengthBytesUTF8(await vgPage.scenarioText());
});
// Writes to `text` only after the await; the buffer is still there because the C++ caller stays
// suspended until then.
EM_ASYNC_JS(void, vg_page_scenario_copy, (char* text, int size), {
  stringToUTF8(await vgPage.scenarioText(), text, size);
});
EM_ASYNC_JS(void, vg_page_student, (char* name, int size), {
  stringToUTF8(await vgPage.student(), name, size);
});
EM_ASYNC_JS(int, vg_page_resumed_size, (), {
  return lengthBytesUTF8(await vgPage.resumedText());
});
EM_ASYNC_JS(void, vg_page_resumed_copy, (char* text, int size), {
  stringToUTF8(await vgPage.resumedText(), text, size);
});
EM_JS(void, vg_page_resumed, (), { vgPage.resumed(); });
EM_JS(void, vg_page_not_resumed, (const char* why), { vgPage.notResumed(UTF8ToString(why)); });
EM_JS(int, vg_page_grades_wanted, (), { return vgPage.gradesWanted() ? 1 : 0; });
// The text must be valid JSON, since JSON.parse throws on anything else.
EM_JS(void, vg_page_grade, (const char* json), { vgPage.graded(JSON.parse(UTF8ToString(json))); });
EM_JS(void, vg_page_say, (const char* text), { vgPage.say(UTF8ToString(text)); });

EM_ASYNC_JS(void, vg_page_wait_for_start_again, (int status), {
  await vgPage.ended(status);
});
// clang-format on

namespace vg::page {

namespace {

// Key and code names are short ("ArrowLeft", "NumpadEnter"); a longer one
// is cut and then matches nothing.
constexpr int kNameSize = 32;

// 0xAARRGGBB to the bytes red, green, blue, alpha of a canvas.
uint32_t canvas_pixel(uint32_t argb) {
  // Swaps red and blue and leaves alpha and green in place: 0xFF112233 becomes 0xFF332211, which
  // little-endian memory holds as the bytes 11 22 33 FF.
  return (argb & 0xFF00FF00u) | ((argb >> 16) & 0xFFu) | ((argb & 0xFFu) << 16);
}

}  // namespace

// Leaves `event` untouched when it returns false; otherwise every field is overwritten, so one
// object can serve a whole loop.
bool take_event(InputEvent& event) {
  int numbers[6] = {};
  char key[kNameSize] = {}, code[kNameSize] = {};
  // `numbers` is filled by position: x, y, width, height, button, down. The order here and in the
  // JavaScript body must stay the same.
  const int kind = vg_page_take_event(numbers, key, kNameSize, code, kNameSize);
  if (kind == 0) return false;
  // The page's number is cast unchecked, so it must follow the order of Kind: 1 key, 2 move, 3
  // button. 0 already means an empty queue.
  event.kind = static_cast<InputEvent::Kind>(kind);
  event.x = numbers[0];
  event.y = numbers[1];
  // A canvas without a size counts as one pixel wide and high, so the shown size is always
  // positive.
  event.width = numbers[2] > 0 ? numbers[2] : 1;
  event.height = numbers[3] > 0 ? numbers[3] : 1;
  event.button = numbers[4];
  event.down = numbers[5] != 0;
  event.key = key;
  event.code = code;
  return true;
}

void wait(int timeout_ms) { vg_page_wait(timeout_ms); }

void show_picture(Canvas canvas, const Picture& picture) {
  // Kept between calls so that a picture of the same size needs no new allocation.
  static std::vector<uint32_t> rgba;
  rgba.resize(picture.pixels.size());
  for (size_t i = 0; i < rgba.size(); ++i) rgba[i] = canvas_pixel(picture.pixels[i]);
  vg_page_show_picture(static_cast<int>(canvas), reinterpret_cast<const uint8_t*>(rgba.data()),
                       picture.width, picture.height);
}

void hide_scope() { vg_page_hide_scope(); }

void show_text(std::string_view text) {
  // The size goes along because a string_view need not end in NUL.
  vg_page_show_text(reinterpret_cast<const uint8_t*>(text.data()), static_cast<int>(text.size()));
}

void print_line(std::string_view line) {
  vg_page_print_line(reinterpret_cast<const uint8_t*>(line.data()), static_cast<int>(line.size()));
}

void transcript_line(std::string_view line) {
  vg_page_transcript_line(line.data(), static_cast<int>(line.size()));
}

void flash() { vg_page_flash(); }
void show_hint(std::string_view hint) {
  vg_page_show_hint(reinterpret_cast<const uint8_t*>(hint.data()), static_cast<int>(hint.size()));
}
void show_warning(std::string_view warning) {
  vg_page_show_warning(warning.data(), static_cast<int>(warning.size()));
}

void show_hint_button(bool shown) { vg_page_show_hint_button(shown ? 1 : 0); }
double local_seconds() { return vg_page_local_seconds(); }
double milliseconds() { return vg_page_milliseconds(); }
bool mouse_wanted() { return vg_page_mouse_wanted() != 0; }
std::string exercise() {
  // Zeroed, and stringToUTF8 closes what it writes with a NUL, so a code longer than 31 bytes is
  // cut.
  char code[kNameSize] = {};
  vg_page_exercise(code, kNameSize);
  return code;
}
std::string scenario_name() {
  if (vg_page_scenario_named() == 0) return {};
  char name[80] = {};
  vg_page_scenario_name(name, sizeof name);
  return name;
}
std::string scenario_text() {
  // stringToUTF8 counts the closing NUL in its size: a text of 5 bytes needs a buffer of 6, and
  // pop_back takes the NUL off again. An empty text gives 1, then "".
  std::string text(static_cast<size_t>(vg_page_scenario_size()) + 1, '\0');
  vg_page_scenario_copy(text.data(), static_cast<int>(text.size()));
  text.pop_back();
  return text;
}
std::string student() {
  // The extra byte is for the NUL, so a name of exactly kMostStudentBytes bytes still fits.
  char name[kMostStudentBytes + 1] = {};
  vg_page_student(name, sizeof name);
  return name;
}
std::string resumed_transcript() {
  // Sized like the scenario's text; both calls must see the same transcript, as a longer one at
  // the second call would be cut.
  std::string text(static_cast<size_t>(vg_page_resumed_size()) + 1, '\0');
  vg_page_resumed_copy(text.data(), static_cast<int>(text.size()));
  text.pop_back();
  return text;
}
void resumed() { vg_page_resumed(); }
// These pass c_str() without a size, so the page reads up to the first NUL.
void not_resumed(const std::string& why) { vg_page_not_resumed(why.c_str()); }
bool grades_wanted() { return vg_page_grades_wanted() != 0; }
void grade(const std::string& json) { vg_page_grade(json.c_str()); }
void say(const std::string& text) { vg_page_say(text.c_str()); }
void wait_for_start_again(int status) { vg_page_wait_for_start_again(status); }

}  // namespace vg::page
