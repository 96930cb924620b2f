/*
 * Feeds small scripts to ParseInputScript and checks the events or the error text that comes back.
 * A script is read line by line, each event line starting with its frame number, and the resulting
 * events are ordered by frame. A failure gives a message with file name and line number and leaves
 * the event list empty. FormatInputEvent is the way back: what it writes must parse to the same
 * event, with text held as code page 437 bytes on the event side and as UTF-8 in the script.
 */
#include "host/core/input_script.h"

#include <gtest/gtest.h>

namespace {

TEST(InputScript, ReadsEveryKindOfEvent) {
  const std::string text =
      "# a ride to the first subscriber\n"
      "\n"
      "10 key down left\n"
      "  12 key up LEFT   # trailing comment\n"
      "20 key tap enter\n"
      "30 text M\xC3\xBCller  #1\r\n"
      "40 pad connect\n"
      "41 pad x -0.5\n"
      "42 pad y 1\n"
      "43 pad button 2 down\n"
      "44 pad button 1 up\n"
      "45 pad disconnect\n";
  InputScript script = ParseInputScript(text, "ride.txt");
  ASSERT_EQ(script.error, "");
  // Ten event lines give eleven events, because the tap becomes a press and a release; the comment
  // and the blank line give none.
  ASSERT_EQ(script.events.size(), 11u);
  const auto& e = script.events;
  EXPECT_EQ(e[0].frame, 10u);
  EXPECT_EQ(e[0].kind, InputKind::kKeyDown);
  // The true marks the key as one sent with the 0xE0 prefix, which sets the cursor key apart from
  // the keypad key with the same code 0x4B.
  EXPECT_EQ(e[0].key, (KeyCode{0x4B, true}));
  EXPECT_EQ(e[1].kind, InputKind::kKeyUp);
  EXPECT_EQ(e[1].frame, 12u);
  EXPECT_EQ(e[2].frame, 20u);
  EXPECT_EQ(e[2].kind, InputKind::kKeyDown);
  // The release of a tap comes one frame after its press, here 21 after 20.
  EXPECT_EQ(e[3].frame, 21u);
  EXPECT_EQ(e[3].kind, InputKind::kKeyUp);
  EXPECT_EQ(e[3].key, (KeyCode{0x1C, false}));
  EXPECT_EQ(e[4].kind, InputKind::kText);
  // The two UTF-8 bytes of the umlaut become the single byte 0x81. Inside a text event the double
  // blank and the "#1" belong to the text, while "\r\n" is cut off; on the key line above, "#"
  // starts a comment.
  EXPECT_EQ(e[4].text, "M\x81ller  #1");
  EXPECT_EQ(e[5].kind, InputKind::kPadConnect);
  EXPECT_TRUE(e[5].on);
  EXPECT_EQ(e[6].kind, InputKind::kPadAxis);
  EXPECT_EQ(e[6].axis, 0);
  // An exact comparison is fine here, as -0.5 has an exact binary form.
  EXPECT_EQ(e[6].value, -0.5);
  EXPECT_EQ(e[7].axis, 1);
  EXPECT_EQ(e[7].value, 1.0);
  EXPECT_EQ(e[8].kind, InputKind::kPadButton);
  // Scripts count pad buttons from 1, events from 0, so "button 2" arrives as 1.
  EXPECT_EQ(e[8].button, 1);
  EXPECT_TRUE(e[8].on);
  EXPECT_EQ(e[9].button, 0);
  EXPECT_FALSE(e[9].on);
  EXPECT_EQ(e[10].kind, InputKind::kPadConnect);
  EXPECT_FALSE(e[10].on);
}

// The sort by frame has to be stable. The tap's release falls on frame 6 and precedes "b" and "d"
// of that frame, because its line stands before theirs.
TEST(InputScript, EventsComeInFrameOrderAndKeepTheirFileOrderWithinAFrame) {
  InputScript script = ParseInputScript(
      "5 key tap a\n"
      "6 key down b\n"
      "2 key down c\n"
      "6 key down d\n",
      "order.txt");
  ASSERT_EQ(script.error, "");
  std::vector<std::pair<uint64_t, std::string>> seen;
  for (const InputEvent& event : script.events) {
    // A release is written with "^" before the key name, so one string shows both key and
    // direction.
    seen.push_back(
        {event.frame, (event.kind == InputKind::kKeyUp ? "^" : "") + KeyNameOf(event.key)});
  }
  const std::vector<std::pair<uint64_t, std::string>> expected = {
      {2, "c"}, {5, "a"}, {6, "^a"}, {6, "b"}, {6, "d"}};
  EXPECT_EQ(seen, expected);
}

struct ErrorCase {
  std::string text;
  std::string error;
};

class InputScriptErrors : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(InputScriptErrors, NameTheFileAndTheLine) {
  InputScript script = ParseInputScript(GetParam().text, "in.txt");
  EXPECT_EQ(script.error, GetParam().error);
  EXPECT_TRUE(script.events.empty());
}

// Comments and blank lines count as lines, so the positions match what an editor shows. "nan" has
// its own row because a check for less than -1 or greater than 1 is false for it and would let it
// through. The euro sign's literal is split before the "5", since a hex escape would otherwise
// swallow that digit.
INSTANTIATE_TEST_SUITE_P(
    Table, InputScriptErrors,
    ::testing::Values(
        ErrorCase{"x key down a\n", "in.txt:1: 'x' is not a frame number"},
        ErrorCase{"-1 key down a\n", "in.txt:1: '-1' is not a frame number"},
        ErrorCase{"# ok\n3 key down a\n4\n", "in.txt:3: missing event after the frame number"},
        ErrorCase{"1 key press a\n", "in.txt:1: unknown key action 'press' (down, up or tap)"},
        ErrorCase{"1 key down shift\n", "in.txt:1: unknown key name 'shift'"},
        ErrorCase{"1 key down\n", "in.txt:1: expected: FRAME key down|up|tap NAME"},
        ErrorCase{"1 key down a b\n", "in.txt:1: expected: FRAME key down|up|tap NAME"},
        ErrorCase{"1 mouse click\n", "in.txt:1: unknown event 'mouse' (key, text or pad)"},
        ErrorCase{"1 text\n", "in.txt:1: text needs a string after one blank"},
        ErrorCase{"1 text \n", "in.txt:1: text needs a string after one blank"},
        ErrorCase{"\n\n1 text \xE2\x82\xAC"
                  "5\n",
                  "in.txt:3: text holds characters that code page 437 does not have"},
        ErrorCase{"1 pad x 1.5\n", "in.txt:1: pad axis value must lie in -1..1"},
        ErrorCase{"1 pad y left\n", "in.txt:1: pad axis value must lie in -1..1"},
        ErrorCase{"1 pad y nan\n", "in.txt:1: pad axis value must lie in -1..1"},
        ErrorCase{"1 pad button 5 down\n", "in.txt:1: pad button must be 1..4"},
        ErrorCase{"1 pad button 1 pressed\n", "in.txt:1: pad button needs down or up"},
        ErrorCase{"1 pad shake\n",
                  "in.txt:1: expected: FRAME pad x|y VALUE, pad button N down|up, pad "
                  "connect|disconnect"}));

// Every way a line can end, and blanks of every kind before the first word:
// the same two events, the error on the line a reader counts.
TEST(InputScript, EveryLineEndingAndLeadingBlankReadsTheSame) {
  struct Case {
    const char* what;
    std::string text;
  };
  const Case cases[] = {
      {"LF", "# a\n100 key tap enter\n"},
      {"CR LF", "# a\r\n100 key tap enter\r\n"},
      {"CR CR LF", "# a\r\r\n100 key tap enter\r\r\n"},
      {"CR alone", "# a\r100 key tap enter\r"},
      {"no ending at the end", "# a\n100 key tap enter"},
      {"form feed before a comment", "\f# a\n100 key tap enter\n"},
      {"vertical tab and CR on blank lines", "\v\n\r\n \t\f\v\r\n100 key tap enter\n"},
      {"form feed between words", "100\fkey\vtap\tenter\f\n"},
  };
  for (const Case& c : cases) {
    InputScript script = ParseInputScript(c.text, "in.txt");
    ASSERT_EQ(script.error, "") << c.what;
    ASSERT_EQ(script.events.size(), 2u) << c.what;
    EXPECT_EQ(script.events[0].frame, 100u) << c.what;
    // The second event being a release shows that the whole tap was read, not just its frame
    // number.
    EXPECT_EQ(script.events[1].kind, InputKind::kKeyUp) << c.what;
  }
  EXPECT_EQ(ParseInputScript("1 key tap a\r\r\n\r\n2 key tap b\r3 key tap ?\n", "in.txt").error,
            "in.txt:4: unknown key name '?'");
  InputScript text = ParseInputScript("7 text ab \r\r\n", "in.txt");
  ASSERT_EQ(text.events.size(), 1u);
  EXPECT_EQ(text.events[0].text, "ab ") << "the line's ending is not part of the text";
}

// A message shows the bytes a terminal would act on as \xHH: escape
// sequences, other control characters, a NUL, broken UTF-8; letters pass.
TEST(InputScript, MessagesShowUnprintableBytesEscaped) {
  struct Case {
    std::string text;
    std::string fileName;
    std::string error;
  };
  // The length 15 is passed because a plain literal would end at the NUL. Being valid UTF-8 is not
  // enough to be shown: C2 9B encodes a control character and E2 80 AE a change of writing
  // direction, so both come out as escapes, while the umlaut stays. The last row shows that the
  // file name is treated like the script's own words.
  const Case cases[] = {
      {"1 key down \x1b]0;owned\x07\n", "in.txt",
       "in.txt:1: unknown key name '\\x1b]0;owned\\x07'"},
      {std::string("1 key down a\0b\n", 15), "in.txt", "in.txt:1: unknown key name 'a\\x00b'"},
      {"\x9b"
       "2J key down a\n",
       "in.txt", "in.txt:1: '\\x9b2J' is not a frame number"},
      {"1 pr\xC3\xBC"
       "fen\n",
       "in.txt",
       "in.txt:1: unknown event 'pr\xC3\xBC"
       "fen' (key, text or pad)"},
      {"1 key tap \xC2\x9B"
       "2J\n",
       "in.txt", "in.txt:1: unknown key name '\\xc2\\x9b2J'"},
      {"1 key tap \xE2\x80\xAE"
       "a\n",
       "in.txt", "in.txt:1: unknown key name '\\xe2\\x80\\xaea'"},
      {"x\n", "s\x1b[2J.txt", "s\\x1b[2J.txt:1: 'x' is not a frame number"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ParseInputScript(c.text, c.fileName).error, c.error);
  }
}

// All fields are compared for each kind, so those a kind does not use must come back with their
// default values.
TEST(InputScript, EveryFormattedEventReadsBackTheSame) {
  InputEvent key;
  key.frame = 7;
  key.kind = InputKind::kKeyUp;
  // Code 0x36 has no name, so this key has to survive as the hex form that KeyNameOf gives it.
  key.key = {0x36, false};
  InputEvent text;
  text.frame = 8;
  text.kind = InputKind::kText;
  // The blanks at both ends must survive, and the bytes 0x81 and 0xE1 must go out as UTF-8 and
  // come back as the same code page 437 bytes.
  text.text = " Gr\x81\xE1 Gott ";
  InputEvent axis;
  axis.frame = 9;
  axis.kind = InputKind::kPadAxis;
  axis.axis = 1;
  // Thirteen decimals, compared exactly below, would expose a formatter that rounds to fewer
  // digits.
  axis.value = -0.1234567890123;
  InputEvent button;
  button.frame = 10;
  button.kind = InputKind::kPadButton;
  // The highest button: index 3 corresponds to 4 in the script, the end of the allowed 1..4.
  button.button = 3;
  button.on = true;
  InputEvent connect;
  connect.frame = 11;
  connect.kind = InputKind::kPadConnect;
  connect.on = false;
  for (const InputEvent& event : {key, text, axis, button, connect}) {
    const std::string line = FormatInputEvent(event);
    InputScript back = ParseInputScript(line + "\n", "line");
    ASSERT_EQ(back.error, "") << line;
    ASSERT_EQ(back.events.size(), 1u) << line;
    const InputEvent& read = back.events[0];
    EXPECT_EQ(read.frame, event.frame) << line;
    EXPECT_EQ(read.kind, event.kind) << line;
    EXPECT_EQ(read.key, event.key) << line;
    EXPECT_EQ(read.text, event.text) << line;
    EXPECT_EQ(read.axis, event.axis) << line;
    EXPECT_EQ(read.value, event.value) << line;
    EXPECT_EQ(read.button, event.button) << line;
    EXPECT_EQ(read.on, event.on) << line;
  }
  EXPECT_EQ(FormatInputEvent(axis), "9 pad y -0.1234567890123");
}

}  // namespace
