/*
 * Keeps rides that entered the highscore table as pairs of files and finds the best one again.
 * TableEntryWatch, given each snapshot in turn, tells when name entry was left; KeepRide writes
 * the recording and the table as it stood at the start under one base name made of score and
 * frame. BestKeptRide chooses a ride by those names, without reading the recordings, and opens
 * only the chosen pair.
 */
#include "host/core/kept_rides.h"

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "host/core/input_script.h"
#include "host/core/printable_text.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kRecordingEnd = ".rec";
constexpr const char* kTableEnd = ".hi";
constexpr size_t kScoreDigits = 5;

std::string RideBaseName(uint16_t score, uint64_t frame) {
  char name[40];
  // A 16-bit score fits five digits, so names have the fixed start KeptScore reads: score 420 at
  // frame 5040 gives 00420-0000005040.
  std::snprintf(name, sizeof name, "%05u-%010llu", static_cast<unsigned>(score),
                static_cast<unsigned long long>(frame));
  return name;
}

bool WriteWhole(const fs::path& path, const std::string& bytes) {
  // The bytes go to a side file first and are renamed when complete, so a failed write leaves no
  // partial file under the final name.
  const fs::path temporary = path.string() + ".new";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << bytes;
    out.close();
    if (!out) {
      std::error_code ignored;
      fs::remove(temporary, ignored);
      return false;
    }
  }
  std::error_code failure;
  fs::rename(temporary, path, failure);
  return !failure;
}

// A kept recording's score from its name "SSSSS-FRAME.rec"; nothing for another file.
std::optional<unsigned> KeptScore(const fs::path& file) {
  const std::string name = file.filename().string();
  if (file.extension() != kRecordingEnd || name.size() <= kScoreDigits ||
      name[kScoreDigits] != '-') {
    return std::nullopt;
  }
  unsigned score = 0;
  for (size_t i = 0; i < kScoreDigits; ++i) {
    if (!std::isdigit(static_cast<unsigned char>(name[i]))) return std::nullopt;
    score = score * 10 + static_cast<unsigned>(name[i] - '0');
  }
  return score;
}

// A plain file of at most limit bytes, whole; nothing for anything else.
std::optional<std::string> ReadKept(const fs::path& path, uint64_t limit) {
  std::error_code failure;
  // symlink_status does not follow links, so a link is refused even when it points to a plain
  // file.
  if (!fs::is_regular_file(fs::symlink_status(path, failure)) ||
      fs::file_size(path, failure) > limit || failure) {
    return std::nullopt;
  }
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  if (!in) return std::nullopt;
  return bytes.str();
}

}  // namespace

bool TableEntryWatch::Entered(const GameSnapshot& game) {
  // Compared before was_ is updated; the result is true once for each departure from name entry,
  // and score_ holds the last score seen there.
  const bool entered = was_ == GameScreen::kNameEntry && game.screen != GameScreen::kNameEntry;
  if (game.screen == GameScreen::kNameEntry) score_ = game.score;
  was_ = game.screen;
  return entered;
}

bool KeepRide(const std::string& gameFolder, uint16_t score, uint64_t frame,
              const std::string& recording, const std::string& highscoresAtStart,
              std::string& error) {
  const fs::path folder = fs::path(gameFolder) / kKeptRidesFolder;
  std::error_code failure;
  fs::create_directories(folder, failure);
  const std::string base = RideBaseName(score, frame);
  // The table goes first: a recording appears only once its table is in place, and a table left
  // alone is passed over by BestKeptRide.
  if (failure || !WriteWhole(folder / (base + kTableEnd), highscoresAtStart) ||
      !WriteWhole(folder / (base + kRecordingEnd), recording)) {
    error = "cannot keep the ride's recording in " + Printable(folder.string());
    return false;
  }
  return true;
}

std::optional<GhostRecording> BestKeptRide(const std::string& gameFolder, std::string& error) {
  const fs::path folder = fs::path(gameFolder) / kKeptRidesFolder;
  std::error_code failure;
  std::optional<unsigned> bestScore;
  fs::path best;
  for (fs::directory_iterator entry(folder, failure), end; !failure && entry != end;
       entry.increment(failure)) {
    const std::optional<unsigned> score = KeptScore(entry->path());
    std::error_code kind;
    if (!score || !fs::is_regular_file(fs::symlink_status(entry->path(), kind))) continue;
    // Directory order is not fixed, so ties go to the smaller name, 00420-0000005040.rec before
    // 00420-0000006000.rec: the earlier frame.
    const bool better = !bestScore || *score > *bestScore ||
                        (*score == *bestScore && entry->path().filename() < best.filename());
    if (better) {
      bestScore = score;
      best = entry->path();
    }
  }
  if (!bestScore) {
    error = "no ride of the local highscore table is kept in " + Printable(folder.string()) +
            " yet: ride one into the table first";
    return std::nullopt;
  }
  GhostRecording recording;
  recording.name = best.string();
  const std::optional<std::string> text = ReadKept(best, kInputFileLimit);
  if (!text) {
    error = "cannot read the kept ride " + Printable(recording.name);
    return std::nullopt;
  }
  recording.text = *text;
  fs::path table = best;
  table.replace_extension(kTableEnd);
  // A missing table does not refuse the ride; highscores is then empty.
  recording.highscores = ReadKept(table, kHighscoreTableLimit).value_or("");
  return recording;
}
