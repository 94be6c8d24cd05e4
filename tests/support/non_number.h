#pragma once
// Finding a non-number ("nan", "inf") printed on a screen row, as the soak
// and the fuzzer look for it. What the student typed is echoed by line entry,
// so words that the typed keys themselves spell are not counted.
#include <cctype>
#include <string>

namespace vg::testing {

// What line entry echoes of the keys typed: printable characters, Backspace
// taking one back, Escape the whole line, Enter ending it. Upper-cased.
class EchoModel {
 public:
  void key(const std::string& key) {
    if (key.size() != 1) return;
    const unsigned char c = static_cast<unsigned char>(key[0]);
    if (c == 13) {
      echoed_ += line_ + '\r';
      line_.clear();
    } else if (c == 8 || c == 127) {
      if (!line_.empty()) line_.pop_back();
    } else if (c == 27) {
      line_.clear();
    } else if (c >= 32 && c <= 126) {
      line_ += static_cast<char>(std::toupper(c));
    }
  }
  bool spelled(const std::string& upper_word) const {
    return echoed_.find(upper_word) != std::string::npos ||
           line_.find(upper_word) != std::string::npos;
  }
  void clear() {
    echoed_.clear();
    line_.clear();
  }

 private:
  std::string echoed_, line_;
};

// "nan" or "inf" standing as a word of their own ("nano" is a prefix, not a
// finding) that the typed keys did not spell.
inline bool shows_non_number(const std::string& row, const EchoModel& typed) {
  for (const char* word : {"nan", "inf", "NAN", "INF"}) {
    for (size_t at = row.find(word); at != std::string::npos; at = row.find(word, at + 1)) {
      const char next = at + 3 < row.size() ? row[at + 3] : ' ';
      if (std::isalpha(static_cast<unsigned char>(next))) continue;
      std::string upper_word = word;
      for (char& c : upper_word) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      if (!typed.spelled(upper_word)) return true;
    }
  }
  return false;
}

}  // namespace vg::testing
