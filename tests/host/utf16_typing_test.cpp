/*
 * Feeds UTF-16 units one at a time, as a window delivers typed text, and checks the code page 437
 * bytes that come out, including for surrogates that lack their partner.
 */
#include "host/windows/utf16_typing.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// One converter serves the whole sequence, because a high surrogate has to be remembered until the
// next unit arrives.
std::string Typed(const std::vector<uint16_t>& units) {
  Utf16Typing typing;
  std::string text;
  for (uint16_t unit : units) text += typing.Take(unit);
  return text;
}

TEST(Utf16TypingTest, CharactersBecomeCodePage437) {
  EXPECT_EQ(Typed({u'M', u'\u00FC', u'l', u'l', u'e', u'r'}), "M\x81ller");
  EXPECT_EQ(Typed({u'\u00DF', u'\u00C4', u'\u00D6', u'\u00DC', u'\u00E9'}), "\xE1\x8E\x99\x9A\x82");
  EXPECT_EQ(Typed({u'\u03B1', u'\u00B0'}), "\xE0\xF8") << "Greek alpha and the degree sign";
}

TEST(Utf16TypingTest, WhatTheCodePageLacksDropsOut) {
  EXPECT_EQ(Typed({u'\r', u'\b', 0x1B, u'\t'}), "") << "control characters are keys, not text";
  EXPECT_EQ(Typed({u'\u20AC', u'a'}), "a") << "the euro sign";
  // U+1F6B2, a bicycle: a surrogate pair whose character the code page lacks.
  EXPECT_EQ(Typed({0xD83D, 0xDEB2, u'b'}), "b");
}

TEST(Utf16TypingTest, LoneSurrogatesAreDroppedWithoutSwallowingTheNextCharacter) {
  EXPECT_EQ(Typed({0xDEB2, u'x'}), "x") << "a low surrogate alone";
  EXPECT_EQ(Typed({0xD83D, u'y'}), "y") << "a high surrogate followed by a plain character";
  // The second high surrogate replaces the first as the one waiting, and the pair it forms has no
  // place in the code page.
  EXPECT_EQ(Typed({0xD83D, 0xD83D, 0xDEB2, u'z'}), "z") << "two highs, then a pair";
}

}  // namespace
