/*
 * Computes SHA-256 over text that may come in pieces. add cuts the pieces into blocks of 64 bytes,
 * keeps the rest in pending_ and passes whole blocks on to one of two routines, chosen by what the
 * processor offers. digest pads the rest in place and hashes it into the state, so it comes last
 * and once; sha256_hex runs the whole sequence for a single text.
 */
#include "base/sha256.h"

#include <algorithm>
#include <cstring>

#if defined(__x86_64__) && !defined(__EMSCRIPTEN__)
#include <cpuid.h>
#include <immintrin.h>
#define VG_SHA_INSTRUCTIONS 1
#endif

namespace vg {

namespace {

// The portable rounds read these one at a time, the instruction path four at a time from 4 *
// group, so both depend on the order.
constexpr std::array<uint32_t, 64> kRound = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2};

// n must lie from 1 to 31: with 0 the left shift would be by 32, which is undefined.
constexpr uint32_t rotr(uint32_t x, int n) { return (x >> n) | (x << (32 - n)); }

// One block of 64 bytes into `state`, by the standard's rounds.
void block_by_rounds(std::array<uint32_t, 8>& state, const uint8_t* bytes) {
  std::array<uint32_t, 64> w{};
  for (int i = 0; i < 16; ++i) {
    // Built by shifts, so the byte order of the machine does not matter: 61 62 63 80 gives
    // 0x61626380.
    w[i] = static_cast<uint32_t>(bytes[4 * i]) << 24 |
           static_cast<uint32_t>(bytes[4 * i + 1]) << 16 |
           static_cast<uint32_t>(bytes[4 * i + 2]) << 8 | static_cast<uint32_t>(bytes[4 * i + 3]);
  }
  for (int i = 16; i < 64; ++i) {
    const uint32_t s0 = rotr(w[i - 15], 7) ^ rotr(w[i - 15], 18) ^ (w[i - 15] >> 3);
    const uint32_t s1 = rotr(w[i - 2], 17) ^ rotr(w[i - 2], 19) ^ (w[i - 2] >> 10);
    w[i] = w[i - 16] + s0 + w[i - 7] + s1;
  }
  uint32_t a = state[0], b = state[1], c = state[2], d = state[3];
  uint32_t e = state[4], f = state[5], g = state[6], h = state[7];
  for (int i = 0; i < 64; ++i) {
    const uint32_t s1 = rotr(e, 6) ^ rotr(e, 11) ^ rotr(e, 25);
    const uint32_t choice = (e & f) ^ (~e & g);
    const uint32_t t1 = h + s1 + choice + kRound[i] + w[i];
    const uint32_t s0 = rotr(a, 2) ^ rotr(a, 13) ^ rotr(a, 22);
    const uint32_t majority = (a & b) ^ (a & c) ^ (b & c);
    const uint32_t t2 = s0 + majority;
    // The order matters: each line takes its neighbour's value from before this round, so the
    // moves run from h down to a.
    h = g;
    g = f;
    f = e;
    e = d + t1;
    d = c;
    c = b;
    b = a;
    a = t1 + t2;
  }
  state[0] += a;
  state[1] += b;
  state[2] += c;
  state[3] += d;
  state[4] += e;
  state[5] += f;
  state[6] += g;
  state[7] += h;
}

#ifdef VG_SHA_INSTRUCTIONS
// `count` blocks by the processor's SHA instructions: the same rounds, two
// at a time (sha256rnds2 on the state held as ABEF and CDGH), the message
// schedule four words at a time (sha256msg1 and sha256msg2).
__attribute__((target("sha,ssse3,sse4.1"))) void blocks_by_instructions(
    std::array<uint32_t, 8>& state, const uint8_t* bytes, size_t count) {
  const __m128i big_endian = _mm_set_epi64x(0x0c0d0e0f08090a0bLL, 0x0405060700010203LL);
  // The load puts a in the lowest lane, but the instructions want a, b, e, f and c, d, g, h from
  // the highest lane down. Swapping the pairs of one half and reversing the other lets one align
  // and one blend gather them.
  const __m128i dcba =
      _mm_shuffle_epi32(_mm_loadu_si128(reinterpret_cast<__m128i*>(&state[0])), 0xB1);
  const __m128i hgfe =
      _mm_shuffle_epi32(_mm_loadu_si128(reinterpret_cast<__m128i*>(&state[4])), 0x1B);
  __m128i abef = _mm_alignr_epi8(dcba, hgfe, 8);
  __m128i cdgh = _mm_blend_epi16(hgfe, dcba, 0xF0);
  for (; count > 0; --count, bytes += 64) {
    const __m128i abef_before = abef, cdgh_before = cdgh;
    __m128i w[4];  // the schedule's last sixteen words, four to a register
    for (int group = 0; group < 16; ++group) {
      // From group 4 on, this register still holds the words sixteen back, which the schedule
      // needs before they are overwritten.
      __m128i& words = w[group & 3];
      if (group < 4) {
        words = _mm_shuffle_epi8(
            _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + 16 * group)), big_endian);
      } else {
        words = _mm_sha256msg1_epu32(words, w[(group - 3) & 3]);
        // Adds the w[i - 7] terms: for group 4, words 9 to 12 go to words 16 to 19.
        words = _mm_add_epi32(words, _mm_alignr_epi8(w[(group - 1) & 3], w[(group - 2) & 3], 4));
        words = _mm_sha256msg2_epu32(words, w[(group - 1) & 3]);
      }
      const __m128i added = _mm_add_epi32(
          words, _mm_loadu_si128(reinterpret_cast<const __m128i*>(&kRound[4 * group])));
      // Each call does two rounds with the two low lanes of added and returns the new a, b, e, f,
      // while the old ones become c, d, g, h. So the result goes into the other variable, and
      // after the second call both names fit again.
      cdgh = _mm_sha256rnds2_epu32(cdgh, abef, added);
      abef = _mm_sha256rnds2_epu32(abef, cdgh, _mm_shuffle_epi32(added, 0x0E));
    }
    abef = _mm_add_epi32(abef, abef_before);
    cdgh = _mm_add_epi32(cdgh, cdgh_before);
  }
  // Undoes the packing, so that state_ holds a to h in plain order, as the portable rounds leave
  // it.
  const __m128i feba = _mm_shuffle_epi32(abef, 0x1B);
  const __m128i dchg = _mm_shuffle_epi32(cdgh, 0xB1);
  _mm_storeu_si128(reinterpret_cast<__m128i*>(&state[0]), _mm_blend_epi16(feba, dchg, 0xF0));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(&state[4]), _mm_alignr_epi8(dchg, feba, 8));
}

// The processor's SHA extensions (leaf 7), and SSE4.1 (leaf 1) beside them.
bool has_sha_instructions() {
  unsigned a = 0, b = 0, c = 0, d = 0;
  // The call returns 0 when the processor lacks the leaf, which counts as having no SHA
  // instructions.
  if (__get_cpuid_count(7, 0, &a, &b, &c, &d) == 0 || (b & bit_SHA) == 0) return false;
  return __get_cpuid(1, &a, &b, &c, &d) != 0 && (c & bit_SSE4_1) != 0;
}
// Reads as false until start-up has set it, so a hash made earlier by another static initialiser
// takes the portable rounds and gets the same digest.
const bool kHasShaInstructions = has_sha_instructions();
#endif

}  // namespace

Sha256::Sha256()
    : state_{0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
             0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19} {}

void Sha256::blocks(const uint8_t* bytes, size_t count) {
#ifdef VG_SHA_INSTRUCTIONS
  if (kHasShaInstructions) {
    blocks_by_instructions(state_, bytes, count);
    return;
  }
#endif
  for (size_t i = 0; i < count; ++i) block_by_rounds(state_, bytes + 64 * i);
}

void Sha256::add(std::string_view text) {
  // Counted before the early return below, since the padding needs the length of everything added.
  total_bytes_ += text.size();
  const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
  size_t size = text.size();
  if (pending_size_ > 0) {  // a block begun by the bytes added before
    // With 60 bytes pending and 10 added, 4 complete the block and 6 go on.
    const size_t taken = std::min(size, pending_.size() - pending_size_);
    std::memcpy(pending_.data() + pending_size_, bytes, taken);
    pending_size_ += taken;
    bytes += taken;
    size -= taken;
    // Going on with a block still short would set pending_size_ to 0 and lose its bytes.
    if (pending_size_ < pending_.size()) return;
    blocks(pending_.data(), 1);
    pending_size_ = 0;
  }
  // Whole blocks are hashed straight from the caller's bytes: 150 give two blocks and a rest of
  // 22. The rest stays under 64, which leaves digest room for its 0x80.
  blocks(bytes, size / 64);
  std::memcpy(pending_.data(), bytes + size / 64 * 64, size % 64);
  pending_size_ = size % 64;
}

std::array<uint8_t, 32> Sha256::digest() {
  const uint64_t bits = total_bytes_ * 8;
  // The padding: one bit, zeros to 56 bytes of the last block, the length.
  pending_[pending_size_++] = 0x80;
  // The length needs the last 8 bytes. With 55 bytes pending, 0x80 makes 56 and the length still
  // fits; with 56 it makes 57, so zeros fill this block and the length goes into another.
  if (pending_size_ > 56) {
    while (pending_size_ < 64) pending_[pending_size_++] = 0;
    blocks(pending_.data(), 1);
    pending_size_ = 0;
  }
  while (pending_size_ < 56) pending_[pending_size_++] = 0;
  // Highest byte first, as the standard orders the length; this fills bytes 56 to 63.
  for (int i = 7; i >= 0; --i) pending_[pending_size_++] = static_cast<uint8_t>(bits >> (8 * i));
  blocks(pending_.data(), 1);
  pending_size_ = 0;
  std::array<uint8_t, 32> out{};
  for (int i = 0; i < 8; ++i) {
    for (int j = 0; j < 4; ++j) out[4 * i + j] = static_cast<uint8_t>(state_[i] >> (24 - 8 * j));
  }
  return out;
}

std::string sha256_hex(std::string_view bytes) {
  Sha256 hash;
  hash.add(bytes);
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text;
  for (const uint8_t b : hash.digest()) {
    text.push_back(kDigits[b >> 4]);
    text.push_back(kDigits[b & 15]);
  }
  return text;
}

}  // namespace vg
