#pragma once
// SHA-256 (FIPS 180-4), for the transcript's chain of lines: each line holds
// the hash of the line before it, so that a line changed, cut or added by
// hand shows where it was. Where the processor has SHA instructions (x86-64)
// the blocks go through them; elsewhere, the page among them, through the
// standard's rounds written out.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace vg {

class Sha256 {
 public:
  Sha256();
  void add(std::string_view bytes);
  // The digest of everything added; the hash is not to be used after.
  std::array<uint8_t, 32> digest();

 private:
  // `count` whole blocks of 64 bytes; by the processor's SHA instructions
  // where it has them (the same digest).
  void blocks(const uint8_t* bytes, size_t count);

  std::array<uint32_t, 8> state_;
  std::array<uint8_t, 64> pending_{};
  size_t pending_size_ = 0;
  uint64_t total_bytes_ = 0;
};

// The digest of `bytes` in 64 lowercase hexadecimal digits.
std::string sha256_hex(std::string_view bytes);

}  // namespace vg
