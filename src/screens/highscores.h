// The table of the eight best rides and the file DIE_ZEPO.HI.
#pragma once

#include <cstdint>

#pragma pack(push, 1)
struct HighscoreEntry {
  char name[21];   // code page 437, zero-terminated
  uint16_t score;  // little-endian in the file
};
#pragma pack(pop)
static_assert(sizeof(HighscoreEntry) == 23, "highscore entries are 23 bytes");

constexpr int kHighscoreEntries = 8;
extern HighscoreEntry HighscoreTable[kHighscoreEntries];

void LoadHighscores();
void SaveHighscores();
int16_t EnterHighscoreName();
int16_t ShowHighscoreTable();
uint16_t ReadConsoleKey();
