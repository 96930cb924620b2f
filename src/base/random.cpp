/*
 * Advances a shared state of four 16-bit words by a chain of carrying additions and scales the
 * first word to the caller's range.
 */
#include "base/random.h"

namespace {

constexpr uint16_t kInitialState[4] = {0x7F03, 0x8134, 0x48BC, 0x2347};

uint16_t s0 = kInitialState[0];
uint16_t s1 = kInitialState[1];
uint16_t s2 = kInitialState[2];
uint16_t s3 = kInitialState[3];

// A 16-bit add with carry in and carry out, as the 8086's ADC does it.
uint16_t AddWithCarry(uint16_t a, uint16_t b, unsigned& carry) {
  const uint32_t sum = uint32_t{a} + b + carry;
  carry = sum >> 16;
  return static_cast<uint16_t>(sum);
}

}  // namespace

uint16_t Random(uint16_t n) {
  unsigned carry = 0;
  // The range is added into the state too, so later results depend on the n of earlier calls.
  const uint16_t a = AddWithCarry(n, s0, carry);
  s1 = AddWithCarry(s1, a, carry);
  s2 = AddWithCarry(s2, s1, carry);
  s3 = AddWithCarry(s3, s2, carry);
  s0 = AddWithCarry(a, s3, carry);
  // s0 = 0x8000 with n = 6 gives 3; n = 0 gives 0.
  return static_cast<uint16_t>((uint32_t{s0} * n) >> 16);
}

void SeedRandom(uint8_t highByte) { s0 = static_cast<uint16_t>((s0 & 0x00FF) | (highByte << 8)); }

void ResetRandom() {
  s0 = kInitialState[0];
  s1 = kInitialState[1];
  s2 = kInitialState[2];
  s3 = kInitialState[3];
}
