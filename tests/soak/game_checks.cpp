/*
 * Checks the trace of a played game, and the highscore file it leaves, against the game's rules,
 * and describes each breach in a sentence; an empty list means none was found. The trace is cut
 * into stretches of one screen, and both the check of the screen order and the reckoning of the
 * scores walk these stretches, reading results from the last line of each. The reckoned table is
 * then compared with the scores in the file's bytes. Nothing is kept from one call to the next.
 */
#include "soak/game_checks.h"

#include <algorithm>
#include <map>
#include <set>
#include <utility>

namespace soak {

namespace {

// A name field of 21 bytes and a score of 2 make an entry of 23, so the file of eight entries has
// 184 bytes.
constexpr size_t kEntrySize = 23;
constexpr size_t kEntries = 8;
constexpr size_t kNameField = 21;
constexpr long long kFinished = 99;  // progress once the finish is passed

// Which screen may follow which, over the attract cycle and a ride's end.
const std::multimap<std::string, std::string>& LegalSuccessors() {
  // A screen with several possible followers has several entries. "exit" has none, so whatever
  // comes after it is a fault.
  static const std::multimap<std::string, std::string> successors = {
      {"banner", "title"},         {"title", "highscores"},
      {"title", "instructions0"},  {"title", "exit"},
      {"highscores", "title"},     {"instructions0", "instructions1"},
      {"instructions0", "ride"},   {"instructions1", "instructions2"},
      {"instructions1", "ride"},   {"instructions2", "ride"},
      {"ride", "crash"},           {"ride", "result"},
      {"ride", "title"},           {"crash", "result"},
      {"result", "nameEntry"},     {"result", "highscores"},
      {"nameEntry", "highscores"},
  };
  return successors;
}

// A screen without entries gives an empty range and so false, which also catches unknown names.
bool IsLegal(const std::string& from, const std::string& to) {
  const auto range = LegalSuccessors().equal_range(from);
  return std::any_of(range.first, range.second,
                     [&](const auto& pair) { return pair.second == to; });
}

std::string At(const std::vector<testing_trace::TraceLine>& trace, size_t line) {
  return " (frame " + std::to_string(trace[line].Number("frame")) + ")";
}

// What the last line of a screen says about the screen that must follow it;
// "" when its result leaves more than one way open.
std::string SuccessorByResult(const std::string& screen, const testing_trace::TraceLine& last) {
  // The status is read from the last frame of the screen, where its result stands. A value not
  // handled below, such as 0 on the title, falls through to "" and leaves the choice to the table
  // of legal followers.
  const long long status = last.Number("flowStatus");
  if (screen == "title") {
    if (status == -1) return "exit";
    if (status == 2) return "highscores";
    if (status == 1) return "instructions0";
  }
  // "instructions2" is left out because the table allows nothing but "ride" after it anyway.
  if ((screen == "instructions0" || screen == "instructions1") && status == -1) return "ride";
  if (screen == "ride") {
    if (status == -1) return "title";
    if (status == -3) return "crash";
  }
  return "";
}

// The score lies behind the name, low byte first: entry 1 has it at bytes 44 and 45, and 0xA1 0x00
// reads as 161. Without the casts a byte above 127 could turn negative and spoil the result. The
// index is not checked, so callers test the file's size first.
uint16_t ScoreAt(const std::string& bytes, size_t entry) {
  const auto low = static_cast<unsigned char>(bytes[entry * kEntrySize + kNameField]);
  const auto high = static_cast<unsigned char>(bytes[entry * kEntrySize + kNameField + 1]);
  return static_cast<uint16_t>(low | (high << 8));
}

bool TakenByNameEntry(unsigned char c) {
  return c == ' ' || c == '-' || c == '.' || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// Moves lower and equal scores down one place from the end, dropping the last, and puts the new
// one in the gap: 70 into 90 70 70 0 0 0 0 0 stops below 90 and gives 90 70 70 70 0 0 0 0. It
// needs eight scores in falling order and does not ask whether the new one qualifies, as it would
// replace the last in any case.
std::vector<uint16_t> WithEntry(std::vector<uint16_t> scores, uint16_t score) {
  size_t k = kEntries - 1;
  while (k > 0 && scores[k - 1] <= score) {
    scores[k] = scores[k - 1];
    --k;
  }
  scores[k] = score;
  return scores;
}

std::string ScoreList(const std::vector<uint16_t>& scores) {
  std::string text;
  for (uint16_t s : scores) text += (text.empty() ? "" : " ") + std::to_string(s);
  return text;
}

}  // namespace

// The stretches cover the trace without gaps, and both first and last belong to the stretch.
// Neighbours have different screens, so a screen that follows itself directly shows as one long
// stretch.
std::vector<ScreenStretch> ScreenStretches(const std::vector<testing_trace::TraceLine>& trace) {
  std::vector<ScreenStretch> stretches;
  for (size_t i = 0; i < trace.size(); ++i) {
    const std::string screen = trace[i].Text("screen");
    if (stretches.empty() || stretches.back().screen != screen) {
      stretches.push_back({screen, i, i});
    } else {
      stretches.back().last = i;
    }
  }
  return stretches;
}

std::vector<std::string> TraceLengthFaults(const std::vector<testing_trace::TraceLine>& trace,
                                           uint64_t frames) {
  std::vector<std::string> faults;
  for (size_t i = 0; i < trace.size(); ++i) {
    if (trace[i].Number("frame") != static_cast<long long>(i)) {
      faults.push_back("trace line " + std::to_string(i) + " is frame " +
                       std::to_string(trace[i].Number("frame")));
      // One missing or doubled line shifts all that follow, so only the first mismatch is
      // reported.
      return faults;
    }
  }
  // A trace may be shorter than asked only if the player left the game: 900 of 1000 frames are
  // right when the last screen is "exit". A longer one is a fault either way.
  const bool endedOnExit = !trace.empty() && trace.back().Text("screen") == "exit";
  if (trace.size() > frames || (trace.size() < frames && !endedOnExit)) {
    faults.push_back("the trace has " + std::to_string(trace.size()) + " of " +
                     std::to_string(frames) + " frames and ends on \"" +
                     (trace.empty() ? "" : trace.back().Text("screen")) + "\"");
  }
  return faults;
}

std::vector<std::string> ScreenOrderFaults(const std::vector<testing_trace::TraceLine>& trace) {
  std::vector<std::string> faults;
  const std::vector<ScreenStretch> stretches = ScreenStretches(trace);
  if (stretches.empty()) return {"the trace is empty"};
  if (stretches.front().screen != "banner" && stretches.front().screen != "title") {
    faults.push_back("the game opens on \"" + stretches.front().screen + "\"");
  }
  for (size_t i = 1; i < stretches.size(); ++i) {
    const ScreenStretch& from = stretches[i - 1];
    const ScreenStretch& to = stretches[i];
    const testing_trace::TraceLine& last = trace[from.last];
    if (!IsLegal(from.screen, to.screen)) {
      faults.push_back("\"" + to.screen + "\" follows \"" + from.screen + "\"" +
                       At(trace, to.first));
      // The step is already reported as illegal; the checks below would only report it again.
      continue;
    }
    // A step can be legal in general and still contradict the result: the title may lead to
    // "highscores", but not when it ended with status 1.
    const std::string expected = SuccessorByResult(from.screen, last);
    if (!expected.empty() && expected != to.screen) {
      faults.push_back("\"" + from.screen + "\" ended with flowStatus " +
                       std::to_string(last.Number("flowStatus")) + " but \"" + to.screen +
                       "\" follows" + At(trace, to.first));
    }
    // The status leaves this way open, so the progress decides: without a crash, a ride reaches
    // the result only at 99.
    if (from.screen == "ride" && to.screen == "result" && last.Number("progress") != kFinished) {
      faults.push_back("a ride at progress " + std::to_string(last.Number("progress")) +
                       " went to the result without a crash" + At(trace, to.first));
    }
    // Catches the statuses for which no follower is laid down, such as 0; a ride with -3 that goes
    // to the title is reported here and above.
    if (from.screen == "ride" && to.screen == "title" && last.Number("flowStatus") != -1) {
      faults.push_back("a ride that ended with flowStatus " +
                       std::to_string(last.Number("flowStatus")) + " went back to the title" +
                       At(trace, to.first));
    }
  }
  return faults;
}

std::vector<std::string> HighscoreFileFaults(const std::string& bytes) {
  // Must come first, as the offsets below are not checked against the length.
  if (bytes.size() != kEntries * kEntrySize) {
    return {"the highscore file has " + std::to_string(bytes.size()) + " bytes"};
  }
  std::vector<std::string> faults;
  for (size_t entry = 0; entry < kEntries; ++entry) {
    const std::string place = "place " + std::to_string(entry + 1);
    const std::string field = bytes.substr(entry * kEntrySize, kNameField);
    // The zero has to lie within the 21 bytes, which leaves at most 20 characters for the name.
    // Without one the length is unknown, so the remaining checks of this entry are skipped.
    const size_t end = field.find('\0');
    if (end == std::string::npos) {
      faults.push_back(place + ": the name has no zero within 21 bytes");
      continue;
    }
    for (size_t i = 0; i < end; ++i) {
      if (!TakenByNameEntry(static_cast<unsigned char>(field[i]))) {
        faults.push_back(place + ": the name holds byte " +
                         std::to_string(static_cast<unsigned char>(field[i])));
        break;
      }
    }
    // An unused place has neither name nor score, and a used one has both; one without the other
    // is a fault.
    if ((end == 0) != (ScoreAt(bytes, entry) == 0)) {
      faults.push_back(place + ": name length " + std::to_string(end) + " with score " +
                       std::to_string(ScoreAt(bytes, entry)));
    }
    // Equal scores may stand next to each other; only a rise from one place to the next is wrong.
    if (entry > 0 && ScoreAt(bytes, entry) > ScoreAt(bytes, entry - 1)) {
      faults.push_back(place + ": score " + std::to_string(ScoreAt(bytes, entry)) + " above " +
                       std::to_string(ScoreAt(bytes, entry - 1)));
    }
  }
  return faults;
}

ExpectedTable ExpectedHighscores(const std::vector<testing_trace::TraceLine>& trace,
                                 std::vector<std::string>& faults) {
  ExpectedTable table;
  // The reckoning starts from a table of zeros, so it fits a game that began without a highscore
  // file.
  table.scores.assign(kEntries, 0);
  const std::vector<ScreenStretch> stretches = ScreenStretches(trace);
  uint16_t score = 0;
  for (size_t i = 0; i < stretches.size(); ++i) {
    const ScreenStretch& stretch = stretches[i];
    const testing_trace::TraceLine& last = trace[stretch.last];
    if (stretch.screen == "ride") {
      // Kept until the next ride, since the result and the name entry that use it come on later
      // screens. A ride with 62 deliveries and progress 99 scores 161.
      score = static_cast<uint16_t>(last.Number("deliveries") + last.Number("progress"));
    }
    // If the trace ends on the result, the screen after it is unknown and nothing can be said
    // about the name entry.
    if (stretch.screen == "result" && i + 1 < stretches.size()) {
      // A score of 0 never qualifies, even against an empty last place, while one equal to the
      // last place does.
      const bool qualifies = score > 0 && score >= table.scores.back();
      const bool entered = stretches[i + 1].screen == "nameEntry";
      if (qualifies != entered) {
        faults.push_back("a score of " + std::to_string(score) + " against " +
                         ScoreList(table.scores) + (entered ? " brought" : " brought no") +
                         " name entry" + At(trace, stretches[i + 1].first));
      }
    }
    if (stretch.screen == "nameEntry") {
      if (i + 1 < stretches.size()) {
        table.scores = WithEntry(table.scores, score);
      } else {
        // The trace ended while the name was being typed, so it is open whether the file has this
        // score; it is kept apart for HighscoreScoreFaults to allow both.
        table.unfinishedEntry = score;
      }
    }
  }
  return table;
}

std::vector<std::string> HighscoreScoreFaults(const std::string& bytes,
                                              const ExpectedTable& expected) {
  // The scores fall from first to last, so a first place of 0 means that the table is empty. In
  // that case a missing file, passed as empty bytes, is right.
  const bool anyEntry = expected.scores.front() != 0;
  if (bytes.empty()) {
    if (!anyEntry) return {};
    return {"no highscore file after entries " + ScoreList(expected.scores)};
  }
  if (bytes.size() != kEntries * kEntrySize) return {};  // HighscoreFileFaults names this
  std::vector<uint16_t> found;
  for (size_t entry = 0; entry < kEntries; ++entry) found.push_back(ScoreAt(bytes, entry));
  if (found == expected.scores) return {};
  // Accepts the file with the unfinished entry added; the comparison above has already accepted it
  // without. A value of 0 means that no entry was left open.
  if (expected.unfinishedEntry != 0 &&
      found == WithEntry(expected.scores, expected.unfinishedEntry))
    return {};
  return {"the file holds scores " + ScoreList(found) + ", the rides call for " +
          ScoreList(expected.scores)};
}

}  // namespace soak
