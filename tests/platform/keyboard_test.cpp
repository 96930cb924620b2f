/*
 * Feeds scan codes and typed characters to the emulated PC and checks them at one of two ends: a
 * recording handler hooked to interrupt 9, or the key buffer in the BIOS data area, read word by
 * word or through DOS. Sending only queues a byte; it is delivered by a later Idle, port access or
 * enabling of interrupts, which is why the tests idle before they look. The handler is a plain
 * function without a context, so it shares its log with the tests through a global that SetUp
 * clears.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <cstdint>
#include <vector>

#include "pc_fixture.h"

namespace platform_test {
namespace {

// Both words hold offsets into the same BIOS data area; the buffer is empty when they are equal.
constexpr uint16_t kBufferHead = 0x1A;
constexpr uint16_t kBufferTail = 0x1C;

// A keyboard handler of the game's kind, recording what it sees.
struct HandlerLog {
  std::vector<uint8_t> bytes;
  std::vector<bool> interruptsEnabled;
  // When false, the handler leaves out the end of interrupt, which holds back the next byte.
  bool acknowledge = true;
  int depth = 0;
  // Stays at 1 unless a second byte interrupts the handler before it has returned.
  int deepest = 0;
};
HandlerLog handlerLog;

void RecordingHandler(pc::InterruptFrame&) {
  handlerLog.depth += 1;
  if (handlerLog.depth > handlerLog.deepest) handlerLog.deepest = handlerLog.depth;
  handlerLog.interruptsEnabled.push_back(pc::InterruptsEnabled());
  handlerLog.bytes.push_back(pc::In(0x60));
  pc::In(kInputStatus);  // a port access inside the handler is a window too
  // Sent while depth still counts this call, so that a byte delivered from within the Out would
  // show up as a deepest of 2.
  if (handlerLog.acknowledge) pc::Out(0x20, 0x20);
  handlerLog.depth -= 1;
}

class KeyboardTest : public PcTest {
 protected:
  void SetUp() override {
    PcTest::SetUp();
    handlerLog = HandlerLog{};
  }
  void InstallRecordingHandler() { pc::DosSetVector(9, RecordingHandler); }
  // Every key word in the BIOS buffer, taken out of it.
  std::vector<uint16_t> DrainBiosBuffer() {
    std::vector<uint16_t> words;
    uint16_t head = pc::ReadBiosWord(kBufferHead);
    // The bound of 32 ends the loop even if the pointers never meet.
    while (head != pc::ReadBiosWord(kBufferTail) && words.size() < 32) {
      words.push_back(pc::ReadBiosWord(head));
      // The ring runs from 0x1E up to 0x3E, sixteen words: after the word at 0x3C the head returns
      // to 0x1E.
      head = static_cast<uint16_t>(head + 2 == 0x3E ? 0x1E : head + 2);
      pc::WriteBiosWord(kBufferHead, head);
    }
    return words;
  }
};

TEST_F(KeyboardTest, GameHandlerSeesEveryByteInOrderWithInterruptsOff) {
  InstallRecordingHandler();
  for (uint8_t byte : std::initializer_list<uint8_t>{0xE0, 0x4B, 0xE0, 0xCB, 0x01}) {
    pc::KeyboardSendScanCode(byte);
  }
  // One Idle for each byte sent.
  for (int i = 0; i < 5; ++i) pc::Idle();
  EXPECT_EQ(handlerLog.bytes, (std::vector<uint8_t>{0xE0, 0x4B, 0xE0, 0xCB, 0x01}));
  EXPECT_EQ(handlerLog.interruptsEnabled, std::vector<bool>(5, false));
  EXPECT_EQ(handlerLog.deepest, 1);
  EXPECT_TRUE(pc::InterruptsEnabled());
}

TEST_F(KeyboardTest, NoInterruptWithoutAnEndOfInterrupt) {
  InstallRecordingHandler();
  handlerLog.acknowledge = false;
  pc::KeyboardSendScanCode(0x1E);
  pc::KeyboardSendScanCode(0x9E);
  for (int i = 0; i < 10; ++i) pc::Idle();
  // The release 0x9E stays queued through all ten Idles because the first interrupt was never
  // acknowledged.
  EXPECT_EQ(handlerLog.bytes, std::vector<uint8_t>{0x1E});
  pc::Out(0x20, 0x0B);  // another command to the interrupt controller
  EXPECT_EQ(handlerLog.bytes, std::vector<uint8_t>{0x1E});
  pc::Out(0x20, 0x20);  // the end of interrupt, late
  // No Idle comes between, so the waiting byte must arrive within the Out itself.
  EXPECT_EQ(handlerLog.bytes, (std::vector<uint8_t>{0x1E, 0x9E}));
}

TEST_F(KeyboardTest, KeysWaitWhileInterruptsAreDisabled) {
  InstallRecordingHandler();
  pc::Cli();
  pc::KeyboardSendScanCode(0x39);
  pc::Idle();
  pc::In(kInputStatus);
  pc::Out(0x3C8, 0);
  EXPECT_TRUE(handlerLog.bytes.empty());
  pc::Sti();
  // Sti delivers the waiting key before it returns.
  EXPECT_EQ(handlerLog.bytes, std::vector<uint8_t>{0x39});

  uint16_t flags = pc::SaveFlagsAndDisable();
  pc::KeyboardSendScanCode(0xB9);
  pc::In(kInputStatus);
  EXPECT_EQ(handlerLog.bytes.size(), 1u);
  // The flags were saved with interrupts on, so restoring them turns interrupts on again and lets
  // 0xB9 through.
  pc::RestoreFlags(flags);
  EXPECT_EQ(handlerLog.bytes, (std::vector<uint8_t>{0x39, 0xB9}));
}

TEST_F(KeyboardTest, RestoringDisabledFlagsKeepsKeysWaiting) {
  InstallRecordingHandler();
  pc::Cli();
  // Saved after Cli, these flags say disabled; restoring them must not act like Sti.
  uint16_t flags = pc::SaveFlagsAndDisable();
  pc::KeyboardSendScanCode(0x10);
  pc::RestoreFlags(flags);
  pc::Idle();
  EXPECT_FALSE(pc::InterruptsEnabled());
  EXPECT_TRUE(handlerLog.bytes.empty());
}

TEST_F(KeyboardTest, KeysSentDuringARetraceArriveWithinThatWait) {
  InstallRecordingHandler();
  host.onRetrace = [](uint64_t frame, const pc::Screen&) {
    // Power-on has already begun frame 0, so the first wait ends at frame 1 and the second at
    // frame 2, where the key is sent.
    if (frame == 2) pc::KeyboardSendScanCode(0x1C);
  };
  WaitRetraceStart();
  EXPECT_TRUE(handlerLog.bytes.empty());
  WaitRetraceStart();
  EXPECT_EQ(handlerLog.bytes, std::vector<uint8_t>{0x1C});
}

TEST_F(KeyboardTest, PortSixtyKeepsShowingTheLastByte) {
  pc::Cli();
  // With interrupts off no handler takes the byte, and reading the port does not use it up.
  pc::KeyboardSendScanCode(0x2C);
  EXPECT_EQ(pc::In(0x60), 0x2C);
  EXPECT_EQ(pc::In(0x60), 0x2C);
}

struct BiosKeyCase {
  const char* keys;
  std::vector<uint8_t> bytes;
  // Scan code in the high byte, character in the low one: Enter is 0x1C0D, and an arrow has
  // character 0.
  std::vector<uint16_t> words;
};

void PrintTo(const BiosKeyCase& c, std::ostream* os) { *os << c.keys; }

class BiosHandlerTest : public KeyboardTest, public ::testing::WithParamInterface<BiosKeyCase> {};

TEST_P(BiosHandlerTest, BiosHandlerFillsTheBufferWithKeyWords) {
  for (uint8_t byte : GetParam().bytes) pc::KeyboardSendScanCode(byte);
  for (size_t i = 0; i < GetParam().bytes.size(); ++i) pc::Idle();
  EXPECT_EQ(DrainBiosBuffer(), GetParam().words) << GetParam().keys;
}

// Releases add no word. In the prefixed row eight bytes leave one word: the 0xE0 prefixes and the
// fake shift 0x2A and 0xAA vanish, and 0x4B gives 0x4B00.
INSTANTIATE_TEST_SUITE_P(
    Keys, BiosHandlerTest,
    ::testing::Values(
        BiosKeyCase{"Enter down and up", {0x1C, 0x9C}, {0x1C0D}},
        BiosKeyCase{"Esc, Backspace, Tab", {0x01, 0x0E, 0x0F}, {0x011B, 0x0E08, 0x0F09}},
        BiosKeyCase{"keypad arrows", {0x48, 0x4B, 0x4D, 0x50}, {0x4800, 0x4B00, 0x4D00, 0x5000}},
        BiosKeyCase{"cursor block left with its prefix and fake shift",
                    {0xE0, 0x2A, 0xE0, 0x4B, 0xE0, 0xCB, 0xE0, 0xAA},
                    {0x4B00}},
        BiosKeyCase{"letters and Space give no character", {0x1E, 0x9E, 0x39, 0xB9}, {}}));

TEST_F(KeyboardTest, TypedTextKeepsItsOrderWithTheKeys) {
  pc::KeyboardSendScanCode(0x1E);
  pc::KeyboardTypeCharacter('a');
  pc::KeyboardSendScanCode(0x9E);
  pc::KeyboardTypeCharacter(0x84);  // ä
  pc::KeyboardSendScanCode(0x1C);
  for (int i = 0; i < 5; ++i) pc::Idle();
  // Typed characters carry scan code 0, so 'a' is the word 0x0061. The letter's own scan codes
  // 0x1E and 0x9E add nothing, otherwise it would appear twice.
  EXPECT_EQ(DrainBiosBuffer(), (std::vector<uint16_t>{'a', 0x84, 0x1C0D}));
}

TEST_F(KeyboardTest, TypedTextIsLostUnderTheGamesHandler) {
  InstallRecordingHandler();
  pc::KeyboardTypeCharacter('x');
  pc::KeyboardSendScanCode(0x2D);
  for (int i = 0; i < 3; ++i) pc::Idle();
  EXPECT_TRUE(DrainBiosBuffer().empty());
  EXPECT_EQ(handlerLog.bytes, std::vector<uint8_t>{0x2D});
}

TEST_F(KeyboardTest, AFullBufferDropsTheKey) {
  for (int i = 0; i < 20; ++i) pc::KeyboardTypeCharacter(static_cast<uint8_t>('A' + i));
  pc::Idle();
  std::vector<uint16_t> words = DrainBiosBuffer();
  ASSERT_EQ(words.size(), 15u);  // sixteen words, one always free
  EXPECT_EQ(words.front(), 'A');
  // The oldest keys are kept: 'A' to 'O' are fifteen characters, and the five after them are
  // dropped.
  EXPECT_EQ(words.back(), 'O');
}

TEST_F(KeyboardTest, BufferPointersOutsideTheRingEmptyIt) {
  pc::KeyboardTypeCharacter('q');
  pc::Idle();
  pc::WriteBiosWord(kBufferHead, 0x1234);
  uint8_t character = 0;
  // The bad head costs the waiting 'q', but the buffer must work again for the 'r' that follows.
  EXPECT_FALSE(pc::DosDirectConsoleInput(character));
  pc::KeyboardTypeCharacter('r');
  pc::Idle();
  ASSERT_TRUE(pc::DosDirectConsoleInput(character));
  EXPECT_EQ(character, 'r');
}

TEST_F(KeyboardTest, BiosWordsAreBoundedToTheDataArea) {
  pc::WriteBiosWord(0xFF, 0xBEEF);
  // Only the low byte 0xEF fits at 0xFF, the last byte of the area; the high byte is dropped and
  // reads back as 0.
  EXPECT_EQ(pc::ReadBiosWord(0xFF), 0x00EF);
  pc::WriteBiosWord(0xFFFF, 0x1234);
  EXPECT_EQ(pc::ReadBiosWord(0xFFFF), 0);
  EXPECT_EQ(pc::ReadBiosWord(0x00), 0);  // nothing wrapped round to the start
}

TEST_F(KeyboardTest, DirectConsoleInputGivesExtendedKeysInTwoCalls) {
  pc::KeyboardTypeCharacter('Z');
  pc::KeyboardSendScanCode(0xE0);
  pc::KeyboardSendScanCode(0x4D);
  pc::KeyboardSendScanCode(0x01);
  for (int i = 0; i < 4; ++i) pc::Idle();
  std::vector<uint8_t> got;
  uint8_t character = 0;
  while (pc::DosDirectConsoleInput(character) && got.size() < 10) got.push_back(character);
  // The arrow's word 0x4D00 comes out as 0x00 and then 0x4D, while Esc, 0x011B, gives just its
  // character 0x1B.
  EXPECT_EQ(got, (std::vector<uint8_t>{'Z', 0x00, 0x4D, 0x1B}));
  EXPECT_FALSE(pc::DosDirectConsoleInput(character));
}

TEST_F(KeyboardTest, EmptyingTheBufferTheGamesWayDiscardsWaitingKeys) {
  pc::KeyboardTypeCharacter('k');
  pc::Idle();
  pc::WriteBiosWord(kBufferHead, pc::ReadBiosWord(kBufferTail));
  uint8_t character = 0;
  EXPECT_FALSE(pc::DosDirectConsoleInput(character));
}

}  // namespace
}  // namespace platform_test
