// Copies of an SQLite rides database taken while the server runs: SQLite's
// online backup reads the whole database in one read transaction, so the
// copy holds exactly the rides stored when it began, however many arrive
// meanwhile. The copy is written beside its destination and renamed over it
// only when complete, so a full disk never leaves half a backup.
#pragma once

#include <string>

// "" when done, else what went wrong.
std::string BackUpSqlite(const std::string& database, const std::string& backupFile);
// The database replaced by the backup's rides (the server stopped first);
// the backup must be a rides database.
std::string RestoreSqlite(const std::string& backupFile, const std::string& database);
