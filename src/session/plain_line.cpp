#include "session/plain_line.h"

#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

namespace vg {

namespace {

// Whole numbers of more digits are left to the parser (which makes a
// decimal of one past 2^64).
constexpr size_t kMostWholeDigits = 18;
// Room made for the fields of an object before they are read: a key's
// line has seven.
constexpr size_t kFieldsAtOnce = 8;
// Longer decimals are left to the parser too.
constexpr size_t kLongestDecimal = 40;

class PlainReader {
 public:
  explicit PlainReader(std::string_view text) : at_(text.data()), end_(text.data() + text.size()) {}

  bool at_end() const { return at_ == end_; }
  bool eat(char c) {
    if (at_ == end_ || *at_ != c) return false;
    ++at_;
    return true;
  }

  // A text after its opening quote, up to and past its closing one.
  std::optional<std::string_view> text() {
    const char* begin = at_;
    for (; at_ != end_ && *at_ != '"'; ++at_) {
      const auto c = static_cast<unsigned char>(*at_);
      if (c < 0x20 || c > 0x7e || c == '\\') return std::nullopt;
    }
    if (at_ == end_) return std::nullopt;
    const std::string_view s(begin, static_cast<size_t>(at_ - begin));
    ++at_;
    return s;
  }

  // A value that is no object; in a list (`in_list`), no list either.
  std::optional<Event> value(bool in_list) {
    if (eat('"')) {
      const std::optional<std::string_view> s = text();
      if (!s) return std::nullopt;
      return Event(std::string(*s));
    }
    if (!in_list && eat('[')) return list();
    if (word("true")) return Event(true);
    if (word("false")) return Event(false);
    if (word("null")) return Event(nullptr);
    return number();
  }

 private:
  bool word(std::string_view w) {
    if (static_cast<size_t>(end_ - at_) < w.size() || std::string_view(at_, w.size()) != w) {
      return false;
    }
    at_ += w.size();
    return true;
  }

  // After the opening bracket.
  std::optional<Event> list() {
    Event items = Event::array();
    if (eat(']')) return items;
    do {
      std::optional<Event> item = value(true);
      if (!item) return std::nullopt;
      items.push_back(std::move(*item));
    } while (eat(','));
    if (!eat(']')) return std::nullopt;
    return items;
  }

  size_t digits() {
    const char* begin = at_;
    while (at_ != end_ && *at_ >= '0' && *at_ <= '9') ++at_;
    return static_cast<size_t>(at_ - begin);
  }

  // Digits, with a fraction or without; no sign, no exponent.
  std::optional<Event> number() {
    const char* begin = at_;
    const size_t whole = digits();
    if (whole == 0 || (whole > 1 && *begin == '0')) return std::nullopt;
    const bool fraction = eat('.');
    if (fraction && digits() == 0) return std::nullopt;
    if (at_ != end_ && (*at_ == 'e' || *at_ == 'E')) return std::nullopt;
    if (!fraction) {
      if (whole > kMostWholeDigits) return std::nullopt;
      uint64_t n = 0;
      std::from_chars(begin, at_, n);
      return Event(n);
    }
    // strtod, as the parser converts a decimal: the same double. Under a
    // locale whose decimal point is no point it stops short, and the line
    // is left to the parser.
    const size_t length = static_cast<size_t>(at_ - begin);
    char decimal[kLongestDecimal + 1];
    if (length > kLongestDecimal) return std::nullopt;
    std::memcpy(decimal, begin, length);
    decimal[length] = '\0';
    char* end = nullptr;
    const double d = std::strtod(decimal, &end);
    if (end != decimal + length) return std::nullopt;
    return Event(d);
  }

  const char* at_;
  const char* end_;
};

}  // namespace

std::optional<Event> plain_event(std::string_view text) {
  PlainReader r(text);
  if (!r.eat('{')) return std::nullopt;
  Event e = Event::object();
  e.get_ref<Event::object_t&>().reserve(kFieldsAtOnce);
  if (!r.eat('}')) {
    do {
      if (!r.eat('"')) return std::nullopt;
      const std::optional<std::string_view> name = r.text();
      if (!name || !r.eat(':')) return std::nullopt;
      std::optional<Event> v = r.value(false);
      // A name given twice is left to the parser's rule.
      if (!v || !e.emplace(std::string(*name), std::move(*v)).second) return std::nullopt;
    } while (r.eat(','));
    if (!r.eat('}')) return std::nullopt;
  }
  if (!r.at_end()) return std::nullopt;
  return e;
}

}  // namespace vg
