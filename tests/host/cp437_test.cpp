/*
 * Checks the conversion between UTF-8 and the one-byte code page 437 in both directions. Literal
 * pairs must convert there and back without loss, input that has no place in the code page must
 * vanish and be counted, and a sweep then sends byte values from 0x20 up through both functions.
 */
#include "host/core/cp437.h"

#include <gtest/gtest.h>

namespace {

TEST(Cp437, GermanLettersBecomeTheirCodePageBytes) {
  struct Case {
    const char* utf8;
    const char* cp437;
  };
  const Case cases[] = {
      {"\xC3\xA4", "\x84"},
      {"\xC3\xB6", "\x94"},
      {"\xC3\xBC", "\x81"},
      {"\xC3\x9F", "\xE1"},
      {"\xC3\x84", "\x8E"},
      {"\xC3\x96", "\x99"},
      {"\xC3\x9C", "\x9A"},
      {"M\xC3\xBCller", "M\x81ller"},
      {"Stra\xC3\x9F"
       "e 7",
       "Stra\xE1"
       "e 7"},
      {"\xE2\x96\x91", "\xB0"},  // light shade
      {"\xC2\xA0", "\xFF"},      // no-break space
  };
  for (const Case& c : cases) {
    // Starts at -1 so that the check for 0 also proves the call writes the count.
    int dropped = -1;
    EXPECT_EQ(Utf8ToCp437(c.utf8, &dropped), c.cp437) << c.utf8;
    EXPECT_EQ(dropped, 0) << c.utf8;
    EXPECT_EQ(Cp437ToUtf8(c.cp437), c.utf8) << c.utf8;
  }
}

TEST(Cp437, CharactersTheCodePageLacksAreDropped) {
  struct Case {
    std::string utf8;
    std::string cp437;
    int dropped;
  };
  // A well-formed character counts once whatever its length, so the three-byte euro sign adds 1.
  // The bytes of a malformed sequence count singly, so the surrogate half adds 3.
  const Case cases[] = {
      {"a\xE2\x82\xAC"
       "b",
       "ab", 1},                    // euro sign
      {"\xF0\x9F\x98\x80", "", 1},  // an emoji
      {"x\ty\n", "xy", 2},          // control characters
      {"\xC3", "", 1},              // cut-off sequence
      {"\xC3\x28", "(", 1},         // bad continuation byte
      {"\xC0\xAF", "", 2},          // overlong slash
      {"\xED\xA0\x80z", "z", 3},    // a surrogate half
  };
  for (const Case& c : cases) {
    int dropped = -1;
    EXPECT_EQ(Utf8ToCp437(c.utf8, &dropped), c.cp437);
    EXPECT_EQ(dropped, c.dropped);
  }
}

TEST(Cp437, EveryUpperByteSurvivesTheRoundTrip) {
  // The counter is an int because one byte wide it would wrap after 0xFF and the loop would not
  // end.
  for (int byte = 0x20; byte <= 0xFF; ++byte) {
    if (byte == 0x7F) continue;
    const std::string one(1, static_cast<char>(byte));
    EXPECT_EQ(Utf8ToCp437(Cp437ToUtf8(one)), one) << byte;
  }
}

}  // namespace
