// Which typed keys the name entry takes into the name.
#include <gtest/gtest.h>

#include <string>

#include "screens/highscores.h"
#include "screens/screens_reset.h"

namespace {

constexpr int16_t kRoom = 150;  // a marker well inside the field

// Starts from an empty name, then feeds the keys straight in with room to spare, so no screen or
// timer is needed.
void TypeName(const std::string& name) {
  ResetScreensSubsystem();
  for (char c : name) ApplyNameKey(static_cast<uint8_t>(c), kRoom);
}

// The refused keys include the neighbours of both letter ranges: @ and [ around A to Z, the
// backquote and { around a to z. An off-by-one in a range check would let one of them in.
TEST(NameField, TakesBlanksHyphensDotsAndLettersOnly) {
  struct Case {
    uint16_t key;
    bool taken;
  };
  const Case cases[] = {
      {' ', true},
      {'-', true},
      {'.', true},
      {'A', true},
      {'Z', true},
      {'a', true},
      {'z', true},
      {'0', false},
      {'9', false},
      {'@', false},
      {'[', false},
      {'`', false},
      {'{', false},
      {'_', false},
      {',', false},
      {0x84, false},
      {0x81, false},
      {0xE1, false},
      {13, false},
      {27, false},
      {0, false},
      {kConsoleKeyLeft, false},
      {kConsoleKeyDown, false},
  };
  for (const Case& c : cases) {
    TypeName("ab");
    ApplyNameKey(c.key, kRoom);
    EXPECT_EQ(std::string(NameEntry.name),
              c.taken ? std::string("ab") + static_cast<char>(c.key) : "ab")
        << "key " << c.key;
    EXPECT_EQ(NameEntry.length, c.taken ? 3 : 2) << "key " << c.key;
  }
}

TEST(NameField, StopsAtTwentyCharacters) {
  // Nineteen letters, so the next key fills the last place and the one after it must be dropped.
  TypeName("iiiiiiiiiiiiiiiiiii");
  ApplyNameKey('i', kRoom);
  EXPECT_EQ(NameEntry.length, 20);
  ApplyNameKey('i', kRoom);
  EXPECT_EQ(NameEntry.length, 20);
  EXPECT_EQ(std::string(NameEntry.name), std::string(20, 'i'));
}

// The marker's x is passed in, so the border can be tested without drawing: 211 still takes a
// letter, 212 does not. The narrow i at 230 is refused too, as the marker decides and not the
// width of the new letter.
TEST(NameField, StopsWhenTheMarkerReachesTheEndOfTheField) {
  TypeName("WWWW");
  ApplyNameKey('W', 211);
  EXPECT_EQ(NameEntry.length, 5);
  ApplyNameKey('W', 212);
  ApplyNameKey('i', 230);
  EXPECT_EQ(std::string(NameEntry.name), "WWWWW");
}

TEST(NameField, BackspaceTakesTheLastCharacterBackAndIgnoresAnEmptyName) {
  ResetScreensSubsystem();
  // With an empty name the length must stay 0 and not step below the start of the name.
  ApplyNameKey(8, kRoom);
  EXPECT_EQ(NameEntry.length, 0);
  EXPECT_EQ(NameEntry.name[0], '\0');
  TypeName("Anna");
  ApplyNameKey(8, 230);  // works even with the field full
  EXPECT_EQ(std::string(NameEntry.name), "Ann");
  // The terminator has moved back with the length, so the next letter goes on from Ann.
  EXPECT_EQ(NameEntry.name[3], '\0');
  ApplyNameKey('e', kRoom);
  EXPECT_EQ(std::string(NameEntry.name), "Anne");
}

}  // namespace
