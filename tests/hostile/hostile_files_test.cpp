// The real program against what an attacker hands it in place of its input
// scripts, recordings, data files and highscore table. Each row runs it
// headless and checks the exit code, what it says on standard error, and
// that nothing outside the game directory changed.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "e2e/game_run.h"

namespace {

namespace fs = std::filesystem;

constexpr uint64_t kBiggerThanAnInputFile = 17 * 1024 * 1024;
constexpr int kTimeoutSeconds = 60;  // a run that waits for a pipe never ends by itself

// Title answered, first page left with Esc: the ride starts at once and runs
// straight into the road's first obstacle, and the score takes a place.
constexpr char kRideToACrash[] =
    "100 key tap enter\n"
    "260 key tap esc\n";
constexpr char kTypedName[] = "Hostile";

// The frame at which the name entry opens after kRideToACrash.
long long NameEntryFrame() {
  static const long long frame = [] {
    e2e::GameRunOptions options;
    options.input = kRideToACrash;
    options.frames = 6000;
    options.name = "find-the-name-entry";
    const e2e::GameRun run = e2e::RunGame(options);
    for (const testing_trace::TraceLine& line : run.trace) {
      if (line.Text("screen") == "nameEntry") return line.Number("frame");
    }
    return -1LL;
  }();
  return frame;
}

// A table of eight entries as a file holds it, with scores low enough for
// the ride to take a place.
std::string StoredTable() {
  std::string table;
  for (int place = 0; place < 8; ++place) {
    std::string entry(23, '\0');
    entry.replace(0, 6, "Stored");
    entry[21] = static_cast<char>(8 - place);
    table += entry;
  }
  return table;
}

// Everything below a folder: the kind of each entry, where a link points,
// and a file's bytes.
std::map<std::string, std::string> Snapshot(const fs::path& folder) {
  std::map<std::string, std::string> seen;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
    const fs::file_status status = entry.symlink_status();
    std::string what = std::to_string(static_cast<int>(status.type())) + " " +
                       std::to_string(static_cast<int>(status.permissions()));
    if (fs::is_symlink(status)) what += " -> " + fs::read_symlink(entry.path()).string();
    if (fs::is_regular_file(status)) {
      what += " " + std::to_string(fs::file_size(entry.path()));
      if (fs::file_size(entry.path()) < 4096)
        what += " " + testing_files::ReadWholeFile(entry.path());
    }
    seen[fs::relative(entry.path(), folder).string()] = what;
  }
  return seen;
}

// What each row gets: the game directory and the folder beside it, with
// the file, the pipe, the folder and the oversized script that hostile
// entries point at.
struct Scene {
  fs::path game;
  fs::path outside;
  fs::path Outside(const char* name) const { return outside / name; }
};

enum class Ride { kNone, kToTheNameEntry };

struct HostileCase {
  const char* what;
  std::string input;                                  // script text ("" = none)
  std::vector<std::string> (*options)(const Scene&);  // further host options, or in place
                                                      // of the run's --trace or --dir
  void (*prepare)(const Scene&);                      // the game directory's hostile entry
  Ride ride;
  int exitCode;
  std::string message;              // what standard error must hold ("" = nothing at all)
  void (*checkGame)(const Scene&);  // the game directory afterwards
};

void PrintTo(const HostileCase& c, std::ostream* os) { *os << c.what; }

std::vector<std::string> NoOptions(const Scene&) { return {}; }
void NothingToPrepare(const Scene&) {}
void NothingToCheck(const Scene&) {}

std::string GameFile(const Scene& s, const char* name) {
  return testing_files::ReadWholeFile(s.game / name);
}

// The table the save would have replaced is as it was.
void TableKept(const Scene& s) {
  ::chmod((s.game / "DIE_ZEPO.HI").c_str(), 0644);
  EXPECT_EQ(GameFile(s, "DIE_ZEPO.HI"), StoredTable());
}

// The save went through: a plain table with the typed name, no temporary left.
void TableSaved(const Scene& s) {
  EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(s.game / "DIE_ZEPO.HI")));
  EXPECT_EQ(GameFile(s, "DIE_ZEPO.HI").substr(0, sizeof kTypedName),
            std::string(kTypedName) + '\0');
  EXPECT_FALSE(fs::exists(fs::symlink_status(s.game / "DIE_ZEPO.$$$")));
}

void PutStoredTable(const Scene& s, fs::perms permissions) {
  std::ofstream(s.game / "DIE_ZEPO.HI", std::ios::binary) << StoredTable();
  fs::permissions(s.game / "DIE_ZEPO.HI", permissions);
}

// The superuser reads a file without read permission; the table is then
// kept for having no write permission either.
std::string UnreadableTableReason() {
  return ::geteuid() == 0 ? "(it is read-only)" : "(it cannot be read (no permission))";
}

const std::string kNotAFile = ": it is not a regular file (a pipe, a device or a socket)";
const std::string kTableKeptNoFile = "DIE_ZEPO.HI is kept as it is (it is not a regular file)";

// The superuser writes into a read-only folder, and reads an unreadable one.
bool Superuser() { return ::geteuid() == 0; }

void MakeReadOnly(const Scene& s) {
  fs::permissions(s.game, fs::perms::owner_read | fs::perms::owner_exec);
}

// The folder took no table; write permission is given back for the clean-up.
void NoTableWritten(const Scene& s) {
  fs::permissions(s.game, fs::perms::owner_all);
  if (Superuser()) return TableSaved(s);
  EXPECT_FALSE(fs::exists(fs::symlink_status(s.game / "DIE_ZEPO.HI")));
  EXPECT_FALSE(fs::exists(fs::symlink_status(s.game / "DIE_ZEPO.$$$")));
}

void DataReadableAgain(const Scene& s) { fs::permissions(s.game / "DATA", fs::perms::owner_all); }

std::vector<std::string> Writing(const char* option, const std::string& path) {
  return {option, path};
}

const HostileCase kCases[] = {
    {"recording written to a pipe", "",
     [](const Scene& s) { return Writing("--record", s.Outside("script.fifo").string()); },
     NothingToPrepare, Ride::kNone, 2, "script.fifo" + kNotAFile, NothingToCheck},
    {"trace written to a pipe", "",
     [](const Scene& s) { return Writing("--trace", s.Outside("script.fifo").string()); },
     NothingToPrepare, Ride::kNone, 2, "script.fifo" + kNotAFile, NothingToCheck},
    {"picture written to a pipe", "",
     [](const Scene& s) { return Writing("--shot", "10:" + s.Outside("picture.png").string()); },
     NothingToPrepare, Ride::kNone, 2, "picture.png" + kNotAFile, NothingToCheck},
    {"trace written to a device", "", [](const Scene&) { return Writing("--trace", "/dev/zero"); },
     NothingToPrepare, Ride::kNone, 2, "cannot write /dev/zero" + kNotAFile, NothingToCheck},
    {"recording written to a directory", "",
     [](const Scene& s) { return Writing("--record", s.Outside("scripts").string()); },
     NothingToPrepare, Ride::kNone, 2, "scripts: it is a directory", NothingToCheck},
    {"read-only game folder", "", NoOptions, MakeReadOnly, Ride::kToTheNameEntry, 0,
     Superuser() ? "" : "is kept as it is (it is read-only)", NoTableWritten},
    {"DATA missing", "", NoOptions, [](const Scene& s) { fs::remove_all(s.game / "DATA"); },
     Ride::kNone, 2, "no DATA folder in ", NothingToCheck},
    {"DATA a link to a good data folder", "", NoOptions,
     [](const Scene& s) {
       fs::rename(s.game / "DATA", s.game / "REAL");
       fs::create_directory_symlink("REAL", s.game / "DATA");
     },
     Ride::kNone, 2, "/DATA is a link: the game reads its data only from a folder of its own",
     NothingToCheck},
    {"DATA unreadable", "100 key tap enter\n", NoOptions,
     [](const Scene& s) { fs::permissions(s.game / "DATA", fs::perms::none); }, Ride::kNone,
     Superuser() ? 0 : 2, Superuser() ? "" : "cannot read ", DataReadableAgain},
    {"the root folder as the game folder", "", [](const Scene&) { return Writing("--dir", "/"); },
     NothingToPrepare, Ride::kNone, 2, "no DATA folder in /: the game has no data there",
     NothingToCheck},
    {"script with CR CR LF line endings", "\r\r\n100 key tap enter\r\r\n\r\r\n", NoOptions,
     NothingToPrepare, Ride::kNone, 0, "", NothingToCheck},
    {"script line that starts with a form feed", "\f# a comment\n\v\r\n100 key tap enter\n",
     NoOptions, NothingToPrepare, Ride::kNone, 0, "", NothingToCheck},
    {"script that is a pipe", "",
     [](const Scene& s) {
       return std::vector<std::string>{"--input", s.Outside("script.fifo").string()};
     },
     NothingToPrepare, Ride::kNone, 2, "script.fifo" + kNotAFile, NothingToCheck},
    {"recording that is a pipe", "",
     [](const Scene& s) {
       return std::vector<std::string>{"--replay", s.Outside("script.fifo").string()};
     },
     NothingToPrepare, Ride::kNone, 2, "script.fifo" + kNotAFile, NothingToCheck},
    {"script without end", "",
     [](const Scene&) {
       return std::vector<std::string>{"--input", "/dev/zero"};
     },
     NothingToPrepare, Ride::kNone, 2, "/dev/zero" + kNotAFile, NothingToCheck},
    {"script that is a directory", "",
     [](const Scene& s) {
       return std::vector<std::string>{"--input", s.Outside("scripts").string()};
     },
     NothingToPrepare, Ride::kNone, 2, "scripts: it is a directory", NothingToCheck},
    {"recording that is a directory", "",
     [](const Scene& s) {
       return std::vector<std::string>{"--replay", s.Outside("scripts").string()};
     },
     NothingToPrepare, Ride::kNone, 2, "scripts: it is a directory", NothingToCheck},
    {"script of 17 MB", "",
     [](const Scene& s) {
       return std::vector<std::string>{"--input", s.Outside("huge.txt").string()};
     },
     NothingToPrepare, Ride::kNone, 2, "huge.txt: it is larger than 16777216 bytes",
     NothingToCheck},
    {"script with an escape sequence", "1 key tap \x1b]0;owned\x07\n", NoOptions, NothingToPrepare,
     Ride::kNone, 2, "input.txt:1: unknown key name '\\x1b]0;owned\\x07'", NothingToCheck},
    {"script with a NUL byte", std::string("1 key tap a\0b\n", 14), NoOptions, NothingToPrepare,
     Ride::kNone, 2, "input.txt:1: unknown key name 'a\\x00b'", NothingToCheck},
    {"data file that is a pipe", "100 key tap enter\n", NoOptions,
     [](const Scene& s) {
       fs::remove(s.game / "DATA" / "BLOCKS.PIC");
       ::mkfifo((s.game / "DATA" / "BLOCKS.PIC").c_str(), 0644);
     },
     Ride::kNone, 0, "", NothingToCheck},
    {"table that is a pipe", "", NoOptions,
     [](const Scene& s) { ::mkfifo((s.game / "DIE_ZEPO.HI").c_str(), 0644); },
     Ride::kToTheNameEntry, 0, kTableKeptNoFile,
     [](const Scene& s) { EXPECT_TRUE(fs::is_fifo(fs::symlink_status(s.game / "DIE_ZEPO.HI"))); }},
    {"table that is a link out of the game directory", "", NoOptions,
     [](const Scene& s) { fs::create_symlink(s.Outside("OUTSIDE.TXT"), s.game / "DIE_ZEPO.HI"); },
     Ride::kToTheNameEntry, 0, kTableKeptNoFile,
     [](const Scene& s) {
       EXPECT_TRUE(fs::is_symlink(fs::symlink_status(s.game / "DIE_ZEPO.HI")));
     }},
    {"table without read permission", "", NoOptions,
     [](const Scene& s) { PutStoredTable(s, fs::perms::none); }, Ride::kToTheNameEntry, 0,
     "DIE_ZEPO.HI is kept as it is " + UnreadableTableReason(), TableKept},
    {"read-only table", "", NoOptions,
     [](const Scene& s) {
       PutStoredTable(s, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
     },
     Ride::kToTheNameEntry, 0, "DIE_ZEPO.HI is kept as it is (it is read-only)", TableKept},
    {"temporary name that is a link out of the game directory", "", NoOptions,
     [](const Scene& s) { fs::create_symlink(s.Outside("OUTSIDE.TXT"), s.game / "DIE_ZEPO.$$$"); },
     Ride::kToTheNameEntry, 0, "", TableSaved},
    {"temporary name that is a link to nothing outside", "", NoOptions,
     [](const Scene& s) { fs::create_symlink(s.Outside("NEW.TXT"), s.game / "DIE_ZEPO.$$$"); },
     Ride::kToTheNameEntry, 0, "", TableSaved},
    {"temporary name that is a second name of a file outside", "", NoOptions,
     [](const Scene& s) {
       fs::create_hard_link(s.Outside("OUTSIDE.TXT"), s.game / "DIE_ZEPO.$$$");
     },
     Ride::kToTheNameEntry, 0, "", TableSaved},
    {"temporary name that is a pipe", "", NoOptions,
     [](const Scene& s) { ::mkfifo((s.game / "DIE_ZEPO.$$$").c_str(), 0644); },
     Ride::kToTheNameEntry, 0, "", TableSaved},
};

class HostileFilesTest : public ::testing::TestWithParam<HostileCase> {};

TEST_P(HostileFilesTest, EndWithTheirMessageAndChangeNothingOutside) {
  const HostileCase& c = GetParam();
  const fs::path base = fs::temp_directory_path() / ("zepo-hostile-" + std::to_string(::getpid()));
  Scene scene;
  scene.outside = base / "outside";
  fs::remove_all(scene.outside);
  fs::create_directories(scene.outside / "scripts");
  std::ofstream(scene.outside / "OUTSIDE.TXT") << "outside the game directory";
  ::mkfifo((scene.outside / "script.fifo").c_str(), 0644);
  ::mkfifo((scene.outside / "picture.png").c_str(), 0644);
  std::ofstream(scene.outside / "huge.txt") << "1 key tap a\n";
  fs::resize_file(scene.outside / "huge.txt", kBiggerThanAnInputFile);
  const auto before = Snapshot(scene.outside);

  e2e::GameRunOptions options;
  options.input = c.input;
  options.frames = 200;
  if (c.ride == Ride::kToTheNameEntry) {
    const long long nameEntry = NameEntryFrame();
    ASSERT_GE(nameEntry, 0) << "the ride brought no name entry";
    options.input = std::string(kRideToACrash) + std::to_string(nameEntry + 45) + " text " +
                    kTypedName + "\n" + std::to_string(nameEntry + 70) + " key tap enter\n";
    options.frames = static_cast<uint64_t>(nameEntry + 200);
  }
  options.hostOptions = c.options(scene);
  // --trace and --dir stand in for the run's own.
  for (size_t i = 0; i + 1 < options.hostOptions.size(); ++i) {
    const std::string& name = options.hostOptions[i];
    if (name != "--trace" && name != "--dir") continue;
    (name == "--trace" ? options.traceFile : options.gameDirectory) = options.hostOptions[i + 1];
    options.hostOptions.erase(options.hostOptions.begin() + static_cast<long>(i),
                              options.hostOptions.begin() + static_cast<long>(i) + 2);
    break;
  }
  options.prepare = [&](const fs::path& game) {
    scene.game = game;
    c.prepare(scene);
  };
  options.timeoutSeconds = kTimeoutSeconds;
  const e2e::GameRun run = e2e::RunGame(options);

  EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
  if (c.message.empty()) {
    EXPECT_EQ(run.err, "");
  } else {
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << "said once: " << run.err;
  }
  for (char byte : run.err) {
    ASSERT_FALSE(static_cast<unsigned char>(byte) < 0x20 && byte != '\n')
        << "a raw control byte: " << run.err;
  }
  c.checkGame(scene);
  EXPECT_EQ(Snapshot(scene.outside), before);
  fs::remove_all(base);
}

INSTANTIATE_TEST_SUITE_P(Cases, HostileFilesTest, ::testing::ValuesIn(kCases));

}  // namespace
