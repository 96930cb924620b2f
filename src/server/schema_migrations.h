// The rides database's schema, built up by numbered migrations. Each one runs
// once, in its own transaction with the version it brings, so a server that
// starts on an older database brings it up to date and several servers
// starting at once on one PostgreSQL database do it only once.
#pragma once

#include <cstdint>

#include "server/sql_connection.h"

// The newest schema version this server knows.
int LatestSchemaVersion();
// Runs the migrations the database lacks; returns the version it is at.
// Throws SqlError, also for a database newer than this server.
int MigrateSchema(SqlConnection& connection, int64_t nowMilliseconds);
