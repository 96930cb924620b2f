// The table of the eight best rides and the file DIE_ZEPO.HI.
#pragma once

#include <cstdint>

constexpr int kHighscoreNameLength = 20;  // characters, without the terminator

#pragma pack(push, 1)
struct HighscoreEntry {
  char name[kHighscoreNameLength + 1];  // code page 437, zero-terminated
  uint16_t score;                       // little-endian in the file
};
#pragma pack(pop)
static_assert(sizeof(HighscoreEntry) == 23, "highscore entries are 23 bytes");

constexpr int kHighscoreEntries = 8;
extern HighscoreEntry HighscoreTable[kHighscoreEntries];

// The table's file in the DOS current directory.
extern const char kHighscoreFile[];

void LoadHighscores();
void SaveHighscores();
int16_t EnterHighscoreName();
int16_t ShowHighscoreTable();
uint16_t ReadConsoleKey();

// The index (0 = place 1) that the score would take, -1 when it takes no place:
// a score of 0 never does, nor one below the eighth entry's.
int16_t HighscorePlaceIndex(uint16_t score);
// Puts score and the first 20 bytes of name (a buffer of at least 20 bytes)
// into the table, above every entry with an equal or lower score; the last
// entry drops out. Returns the index.
int16_t InsertHighscore(uint16_t score, const char* name);

// The name being typed on the name entry screen.
struct NameEntryRecord {
  char name[kHighscoreNameLength + 1];
  int16_t length;
};
extern NameEntryRecord NameEntry;

// Key codes of ReadConsoleKey for the cursor keys.
constexpr uint16_t kConsoleKeyLeft = 240;
constexpr uint16_t kConsoleKeyRight = 241;
constexpr uint16_t kConsoleKeyUp = 242;
constexpr uint16_t kConsoleKeyDown = 243;

// The characters a highscore name is made of: a blank, '-', '.', A-Z, a-z.
bool IsNameCharacter(uint16_t key);
// Applies one typed key to NameEntry: Backspace takes the last character back;
// a blank, '-', '.' or a letter A-Z / a-z is appended while the name has fewer
// than 20 characters and markerEnd (the x just behind the "_" marker) is
// left of 212. Every other key leaves the name alone.
void ApplyNameKey(uint16_t key, int16_t markerEnd);
