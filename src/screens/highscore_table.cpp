/*
 * Keeps the table in memory sorted from the highest score down, an order that both the place
 * lookup and the insertion rely on.
 */
#include "screens/highscores.h"

#include <cstring>

HighscoreEntry HighscoreTable[kHighscoreEntries];

int16_t HighscorePlaceIndex(uint16_t score) {
  if (score == 0 || score < HighscoreTable[kHighscoreEntries - 1].score) return -1;
  // Needs no bounds check: the last entry's score is known not to be greater.
  int16_t i = 0;
  while (HighscoreTable[i].score > score) ++i;
  return i;
}

int16_t InsertHighscore(uint16_t score, const char* name) {
  int16_t k = kHighscoreEntries - 1;
  // Goes from the bottom up, so each entry is copied down before it is overwritten.
  while (k > 0 && HighscoreTable[k - 1].score <= score) {
    std::memcpy(HighscoreTable[k].name, HighscoreTable[k - 1].name, kHighscoreNameLength);
    HighscoreTable[k].score = HighscoreTable[k - 1].score;
    --k;
  }
  std::memcpy(HighscoreTable[k].name, name, kHighscoreNameLength);
  HighscoreTable[k].score = score;
  return k;
}
