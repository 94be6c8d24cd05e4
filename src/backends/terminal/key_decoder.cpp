#include "backends/terminal/key_decoder.h"

#include <algorithm>
#include <vector>

#include "platform/platform.h"

namespace vg {

namespace {

TerminalInput key_input(std::string key) { return {TerminalInput::Kind::kKey, std::move(key)}; }
TerminalInput extended_input(int scan) { return key_input(keys::extended(scan)); }

// The cursor and function keys that both ESC O and ESC [ end with one letter.
std::optional<TerminalInput> cursor_or_function_key(char c) {
  switch (c) {
    case 'A': return extended_input(keys::kUp);
    case 'B': return extended_input(keys::kDown);
    case 'C': return extended_input(keys::kRight);
    case 'D': return extended_input(keys::kLeft);
    case 'H': return extended_input(keys::kHome);
    case 'F': return extended_input(keys::kEnd);
    case 'P':
    case 'Q':
    case 'R':
    case 'S': return extended_input(keys::kF1 + (c - 'P'));
    default: return std::nullopt;
  }
}

// A parameter's value: an optional minus and the digits it starts with, held
// within +-kParameterLimit however many digits come; 0 when it has none.
constexpr int kParameterLimit = 1 << 20;

int parameter_value(std::string_view text) {
  size_t i = 0;
  const bool negative = !text.empty() && text[0] == '-';
  if (negative) ++i;
  int value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    value = std::min(value * 10 + (text[i] - '0'), kParameterLimit);
  }
  return negative ? -value : value;
}

std::vector<int> parameters(std::string_view text) {
  std::vector<int> values;
  size_t start = 0;
  while (start <= text.size()) {
    const size_t end = std::min(text.find(';', start), text.size());
    values.push_back(parameter_value(text.substr(start, end - start)));
    start = end + 1;
  }
  return values;
}

// A reported cell outside the screen (a larger terminal, or a hostile report)
// counts as the cell just beyond the screen's edge on that side (column 81,
// row 26), where the driver's pointer cannot go; before column or row 1 as 1.
int screen_column(int col) { return std::clamp(col, 1, TextScreen::kColumns + 1); }
int screen_row(int row) { return std::clamp(row, 1, TextScreen::kRows + 1); }

int dos_button_bit(int terminal_button) {
  switch (terminal_button & 3) {
    case 0: return 1;  // left
    case 1: return 4;  // middle
    case 2: return 2;  // right
    default: return 0;
  }
}

// The bytes between ESC [ and a sequence's final byte: parameters (0x30 to
// 0x3F) and intermediates (0x20 to 0x2F).
constexpr std::string_view kSequenceMiddle = " !\"#$%&'()*+,-./0123456789:;<=>?";

}  // namespace

std::optional<TerminalInput> KeyDecoder::next(bool flush) {
  // A sequence the trainer has no key for is dropped, and the next one read.
  while (true) {
    const size_t before = buffer_.size();
    auto in = decode(flush);
    if (in || buffer_.empty() || buffer_.size() == before) return in;
  }
}

int KeyDecoder::escape_wait_ms(long long now_ms) const {
  const long long left = last_byte_ms_ + kEscapeDelayMs - now_ms;
  return static_cast<int>(std::clamp<long long>(left, 0, kEscapeDelayMs));
}

std::optional<TerminalInput> KeyDecoder::decode(bool flush) {
  if (dropping_sequence_) {
    const size_t end = buffer_.find_first_not_of(kSequenceMiddle);
    buffer_.erase(0, end == std::string::npos ? buffer_.size() : end + 1);
    dropping_sequence_ = end == std::string::npos;
    return std::nullopt;
  }
  if (buffer_.empty()) return std::nullopt;
  const unsigned char first = static_cast<unsigned char>(buffer_[0]);
  if (first != 27) {
    buffer_.erase(0, 1);
    if (first == '\n' || first == '\r') return key_input(std::string(1, keys::kEnter));
    if (first == 127) return key_input(std::string(1, keys::kBackspace));
    return key_input(std::string(1, static_cast<char>(first)));
  }
  if (buffer_.size() == 1) {
    if (!flush) return std::nullopt;
    buffer_.clear();
    return key_input(std::string(1, keys::kEscape));
  }
  if (buffer_[1] == '[') return csi(flush);
  if (buffer_[1] == 'O') return ss3(flush);
  // ESC followed by anything else: Escape, and the rest stays for the next read.
  buffer_.erase(0, 1);
  return key_input(std::string(1, keys::kEscape));
}

std::optional<TerminalInput> KeyDecoder::ss3(bool flush) {
  if (buffer_.size() < 3) {
    if (!flush) return std::nullopt;
    buffer_.erase(0, 1);
    return key_input(std::string(1, keys::kEscape));
  }
  const char c = buffer_[2];
  buffer_.erase(0, 3);
  if (c >= 'p' && c <= 'y') return key_input(std::string(1, static_cast<char>('0' + (c - 'p'))));
  if (auto key = cursor_or_function_key(c)) return key;
  switch (c) {
    case 'M': return key_input(std::string(1, keys::kEnter));
    case 'j': return key_input("*");
    case 'k': return key_input("+");
    case 'm': return key_input("-");
    case 'n': return key_input(".");
    case 'o': return key_input("/");
    default: return std::nullopt;  // unknown: dropped
  }
}

std::optional<TerminalInput> KeyDecoder::x10_mouse(bool flush) {
  if (buffer_.size() < 6) {
    if (!flush) return std::nullopt;
    buffer_.clear();
    return std::nullopt;
  }
  const int b = static_cast<unsigned char>(buffer_[3]) - 32;
  TerminalInput in;
  in.kind = TerminalInput::Kind::kMouse;
  in.col = screen_column(static_cast<unsigned char>(buffer_[4]) - 32);
  in.row = screen_row(static_cast<unsigned char>(buffer_[5]) - 32);
  buffer_.erase(0, 6);
  if ((b & 64) == 0 && (b & 32) == 0) {
    if ((b & 3) == 3) {
      buttons_ = 0;
    } else {
      buttons_ |= dos_button_bit(b);
    }
  }
  in.buttons = buttons_;
  return in;
}

std::optional<TerminalInput> KeyDecoder::csi(bool flush) {
  if (buffer_.size() >= 3 && buffer_[2] == 'M') return x10_mouse(flush);
  size_t end = 2;
  auto is_final = [](char c) {
    return static_cast<unsigned char>(c) >= 0x40 && static_cast<unsigned char>(c) <= 0x7E;
  };
  while (end < buffer_.size() && end < kLongestSequence && !is_final(buffer_[end])) ++end;
  if (end >= kLongestSequence) {  // no end in sight: dropped, to its final byte
    buffer_.erase(0, end);
    dropping_sequence_ = true;
    return std::nullopt;
  }
  if (end >= buffer_.size()) {
    if (!flush) return std::nullopt;
    buffer_.erase(0, 1);
    return key_input(std::string(1, keys::kEscape));
  }
  const char final_byte = buffer_[end];
  std::string body = buffer_.substr(2, end - 2);
  buffer_.erase(0, end + 1);

  if (!body.empty() && body[0] == '<') {  // SGR mouse report
    const std::vector<int> p = parameters(std::string_view(body).substr(1));
    if (p.size() < 3) return std::nullopt;
    const int b = p[0];
    TerminalInput in;
    in.kind = TerminalInput::Kind::kMouse;
    in.col = screen_column(p[1]);
    in.row = screen_row(p[2]);
    if ((b & 64) == 0 && (b & 32) == 0) {
      if (final_byte == 'M') {
        buttons_ |= dos_button_bit(b);
      } else {
        buttons_ &= ~dos_button_bit(b);
      }
    }
    in.buttons = buttons_;
    return in;
  }

  const std::vector<int> p = parameters(body);
  if (auto key = cursor_or_function_key(final_byte)) return key;
  switch (final_byte) {
    case 'E': return key_input("5");  // keypad centre without NumLock
    case '~':
      switch (p.empty() ? 0 : p[0]) {
        case 1:
        case 7: return extended_input(keys::kHome);
        case 2: return extended_input(keys::kInsert);
        case 3: return extended_input(keys::kDelete);
        case 4:
        case 8: return extended_input(keys::kEnd);
        case 5: return extended_input(keys::kPageUp);
        case 6: return extended_input(keys::kPageDown);
        case 11:
        case 12:
        case 13:
        case 14:
        case 15: return extended_input(keys::kF1 + p[0] - 11);
        case 17:
        case 18:
        case 19:
        case 20:
        case 21: return extended_input(keys::kF1 + 5 + p[0] - 17);
        default: break;
      }
      break;
    default: break;
  }
  return std::nullopt;  // a sequence the trainer has no key for
}

}  // namespace vg
