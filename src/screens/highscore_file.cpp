#include "base/file_io.h"
#include "screens/highscores.h"

const char kHighscoreFile[] = "DIE_ZEPO.HI";

// The file is the table's 184 bytes as they stand in memory; a missing or
// short file leaves the rest of the table as it was.
void LoadHighscores() { LoadFile(kHighscoreFile, sizeof HighscoreTable, HighscoreTable); }

void SaveHighscores() { SaveFile(kHighscoreFile, sizeof HighscoreTable, HighscoreTable); }
