#include "session/exercise_code.h"

namespace vg {

namespace {

constexpr std::string_view kAlphabet = "23456789ABCDEFGHJKLMNPQRSTUVWXYZ";
constexpr int kSeedCharacters = 6;

}  // namespace

std::string exercise_code_text(const ExerciseCode& code) {
  std::string text = std::to_string(code.level) + "-";
  for (int i = kSeedCharacters - 1; i >= 0; --i) text += kAlphabet[(code.seed >> (5 * i)) & 31u];
  return text;
}

std::optional<ExerciseCode> parse_exercise_code(std::string_view text) {
  if (text.size() != 2 + kSeedCharacters || text[1] != '-') return std::nullopt;
  if (text[0] < '1' || text[0] > '4') return std::nullopt;
  ExerciseCode code;
  code.level = text[0] - '0';
  for (char c : text.substr(2)) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    const size_t at = kAlphabet.find(c);
    if (at == std::string_view::npos) return std::nullopt;
    code.seed = (code.seed << 5) | static_cast<uint32_t>(at);
  }
  return code;
}

}  // namespace vg
