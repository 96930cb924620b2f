/*
 * Drives a PadPort with raw stick, d-pad and button changes and compares the input events it
 * appends, written as script lines. The port remembers the stick, the held d-pad and the last
 * position sent, so the outcome of a call depends on those before it. Connecting starts from a
 * centred state.
 */
#include "host/desktop/pad_port.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Empties the list as well, so that the next comparison sees only newer events.
std::string Lines(std::vector<InputEvent>& events) {
  std::string text;
  for (const InputEvent& event : events) text += FormatInputEvent(event) + "\n";
  events.clear();
  return text;
}

TEST(PadPortTest, ConnectingSendsBothPositionsAndMovesArriveInSteps) {
  PadPort pad;
  std::vector<InputEvent> events;
  pad.Connect(events);
  EXPECT_EQ(Lines(events), "0 pad connect\n0 pad x 0\n0 pad y 0\n");
  struct Case {
    int raw;
    const char* sent;  // "" when the position stays
  };
  // One pad runs through the rows in order. 32768 raw units make 1, so a 1/256 step is 128 units:
  // 64 rounds up to 0.00390625, 63 down to 0.
  const Case cases[] = {
      {-16384, "0 pad x -0.5\n"},
      {-16384, ""},
      {-16383, ""},  // the same 1/256 step
      {32767, "0 pad x 1\n"},
      {-32768, "0 pad x -1\n"},
      {64, "0 pad x 0.00390625\n"},
      {63, "0 pad x 0\n"},
  };
  for (const Case& c : cases) {
    pad.MoveStick(0, c.raw, events);
    EXPECT_EQ(Lines(events), c.sent) << c.raw;
  }
}

TEST(PadPortTest, TheDpadWinsWhileHeldAndLetsTheStickBackAfter) {
  PadPort pad;
  std::vector<InputEvent> events;
  pad.Connect(events);
  events.clear();
  pad.MoveStick(1, 8192, events);
  EXPECT_EQ(Lines(events), "0 pad y 0.25\n");
  pad.HoldDpad(1, -1, events);
  EXPECT_EQ(Lines(events), "0 pad y -1\n");
  pad.MoveStick(1, -8192, events);
  EXPECT_EQ(Lines(events), "") << "the stick moves behind the held d-pad";
  // Letting go sends where the stick is now, -8192 / 32768 = -0.25, not the 0.25 from before.
  pad.HoldDpad(1, 0, events);
  EXPECT_EQ(Lines(events), "0 pad y -0.25\n");
}

TEST(PadPortTest, ButtonsAndAReconnectStartAfresh) {
  PadPort pad;
  std::vector<InputEvent> events;
  pad.Connect(events);
  pad.PressButton(0, true, events);
  pad.PressButton(1, true, events);
  pad.PressButton(0, false, events);
  pad.HoldDpad(0, 1, events);
  EXPECT_EQ(Lines(events),
            "0 pad connect\n0 pad x 0\n0 pad y 0\n0 pad button 1 down\n0 pad button 2 down\n"
            "0 pad button 1 up\n0 pad x 1\n");
  pad.Disconnect(events);
  EXPECT_EQ(Lines(events), "0 pad disconnect\n");
  pad.Connect(events);
  EXPECT_EQ(Lines(events), "0 pad connect\n0 pad x 0\n0 pad y 0\n")
      << "the d-pad held before is forgotten";
}

}  // namespace
