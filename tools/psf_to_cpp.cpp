// Build-time converter: reads gzip-compressed PSF1 console fonts and writes a
// C++ source with one 256-entry glyph table per font, indexed by Latin-1
// character code, and the accessor function that returns a glyph.
//
//   psf_to_cpp OUTPUT.cpp FONT.psf.gz FUNCTION HEIGHT [FONT.psf.gz FUNCTION HEIGHT ...]
//
// A PSF1 font with a Unicode table may hold its glyphs in any order; the
// table tells which code points each glyph shows, and it is what places the
// glyphs at their character codes here. Codes the font has no glyph for stay
// blank. Exits non-zero with a message on any malformed input.
#include <zlib.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr uint8_t kMagic0 = 0x36, kMagic1 = 0x04;
constexpr uint8_t kMode512 = 0x01, kModeHasTab = 0x02, kModeSeq = 0x04;
constexpr uint16_t kSequenceStart = 0xFFFE, kEntryEnd = 0xFFFF;

bool read_gzip(const std::string& path, std::vector<uint8_t>& data) {
  gzFile file = gzopen(path.c_str(), "rb");
  if (file == nullptr) return false;
  std::array<uint8_t, 4096> buffer;
  int n;
  while ((n = gzread(file, buffer.data(), buffer.size())) > 0) {
    data.insert(data.end(), buffer.begin(), buffer.begin() + n);
  }
  bool ok = n == 0;
  gzclose(file);
  return ok;
}

struct Font {
  int height = 0;
  std::array<std::vector<uint8_t>, 256> by_code;  // empty: no glyph
};

// Parses the PSF1 data; `error` says what is wrong when it returns false.
bool parse_psf1(const std::vector<uint8_t>& data, Font& font, std::string& error) {
  if (data.size() < 4 || data[0] != kMagic0 || data[1] != kMagic1) {
    error = "not a PSF1 font";
    return false;
  }
  const uint8_t mode = data[2];
  font.height = data[3];
  const size_t count = (mode & kMode512) ? 512 : 256;
  const size_t glyph_bytes = static_cast<size_t>(font.height);
  const size_t table_start = 4 + count * glyph_bytes;
  if (data.size() < table_start) {
    error = "glyph data is cut short";
    return false;
  }
  auto glyph = [&](size_t index) {
    auto first = data.begin() + static_cast<long>(4 + index * glyph_bytes);
    return std::vector<uint8_t>(first, first + static_cast<long>(glyph_bytes));
  };

  if (!(mode & (kModeHasTab | kModeSeq))) {
    // No table: glyph index is the character code.
    for (size_t c = 0; c < 256; ++c) font.by_code[c] = glyph(c);
    return true;
  }

  size_t pos = table_start;
  for (size_t index = 0; index < count; ++index) {
    bool in_sequence = false;  // code points after 0xFFFE form one combined character
    while (true) {
      if (pos + 2 > data.size()) {
        error = "Unicode table is cut short";
        return false;
      }
      const uint16_t u = static_cast<uint16_t>(data[pos] | (data[pos + 1] << 8));
      pos += 2;
      if (u == kEntryEnd) break;
      if (u == kSequenceStart) {
        in_sequence = true;
        continue;
      }
      // The first glyph listed for a code wins, as the console does.
      if (!in_sequence && u < 256 && font.by_code[u].empty()) font.by_code[u] = glyph(index);
    }
  }
  return true;
}

void write_table(std::ostream& out, const Font& font, const std::string& function,
                 const std::string& source) {
  const std::string table = "k_" + function;
  out << "// " << function << ": from " << source << "\n";
  out << "const uint8_t " << table << "[256][" << font.height << "] = {\n";
  for (size_t c = 0; c < 256; ++c) {
    out << "    {";
    for (int row = 0; row < font.height; ++row) {
      const unsigned bits = font.by_code[c].empty() ? 0 : font.by_code[c][static_cast<size_t>(row)];
      char hex[8];
      std::snprintf(hex, sizeof hex, "0x%02x", bits);
      out << (row ? ", " : "") << hex;
    }
    out << "},  // " << c << "\n";
  }
  out << "};\n\n";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 5 || (argc - 2) % 3 != 0) {
    std::cerr << "usage: psf_to_cpp OUTPUT.cpp FONT.psf.gz FUNCTION HEIGHT [...]\n";
    return 2;
  }
  const std::string output = argv[1];
  std::string body;
  std::string accessors;
  for (int i = 2; i < argc; i += 3) {
    const std::string path = argv[i], function = argv[i + 1];
    const int height = std::stoi(argv[i + 2]);
    std::vector<uint8_t> data;
    if (!read_gzip(path, data)) {
      std::cerr << "psf_to_cpp: cannot read " << path << "\n";
      return 1;
    }
    Font font;
    std::string error;
    if (!parse_psf1(data, font, error)) {
      std::cerr << "psf_to_cpp: " << path << ": " << error << "\n";
      return 1;
    }
    if (font.height != height) {
      std::cerr << "psf_to_cpp: " << path << ": glyphs are " << font.height << " rows high, not "
                << height << "\n";
      return 1;
    }
    for (int c = 32; c < 127; ++c) {
      if (font.by_code[static_cast<size_t>(c)].empty()) {
        std::cerr << "psf_to_cpp: " << path << ": no glyph for ASCII " << c << "\n";
        return 1;
      }
    }
    std::ostringstream table;
    write_table(table, font, function, path);
    body += table.str();
    accessors +=
        "const uint8_t* " + function + "(unsigned char c) { return k_" + function + "[c]; }\n";
  }

  std::ofstream out(output);
  out << "// Generated at build time by psf_to_cpp from the console fonts; do not edit.\n"
      << "#include \"machine/font.h\"\n\n"
      << "namespace vg {\nnamespace {\n\n"
      << body << "}  // namespace\n\n"
      << accessors << "\n}  // namespace vg\n";
  out.close();
  if (!out) {
    std::cerr << "psf_to_cpp: cannot write " << output << "\n";
    return 1;
  }
  return 0;
}
