// The schema's migrations on a real SQLite file: each runs once, a database
// made by a newer server is refused, and the rides survive a restart.
#include <gtest/gtest.h>

#include "server/schema_migrations.h"
#include "server/server_fixture.h"
#include "server/sql_connection.h"

namespace server_test {
namespace {

TEST(SchemaMigrations, RunOnceAndRefuseANewerDatabase) {
  const std::string path = (TestFolder() / "migrations.sqlite").string();
  {
    auto connection = OpenSqlConnection(path);
    EXPECT_EQ(MigrateSchema(*connection, 1), LatestSchemaVersion());
    connection->Run("INSERT INTO rides (name, recording, highscores, address, submitted_at, state) "
                    "VALUES ($1, $2, '', '127.0.0.1', 1, 'queued')",
                    {std::string("Anna"), std::string("# a recording")});
  }
  auto again = OpenSqlConnection(path);
  EXPECT_EQ(MigrateSchema(*again, 2), LatestSchemaVersion()) << "nothing runs twice";
  // The count covers the whole table: if the second call had applied a migration again, there
  // would be a second row.
  EXPECT_EQ(again->Run("SELECT COUNT(*) FROM schema_migrations").at(0).at(0), "1");
  EXPECT_EQ(again->Run("SELECT name FROM rides").at(0).at(0), "Anna") << "the rides stay";

  // A version one higher than this program knows stands for a database that a later server has
  // already changed.
  again->Run("INSERT INTO schema_migrations (version, applied_at) VALUES ($1, 3)",
             {int64_t{LatestSchemaVersion() + 1}});
  EXPECT_THROW(MigrateSchema(*again, 4), SqlError) << "a newer server's schema is left alone";
}

TEST(SqlConnection, BindsEveryValueAndNeverSplicesIt) {
  auto connection = OpenSqlConnection((TestFolder() / "binding.sqlite").string());
  MigrateSchema(*connection, 1);
  // The text holds a quote, a closing bracket and a second statement. Coming back unchanged, from
  // a table that still exists, shows that it was never read as SQL.
  const std::string hostile = "x'); DROP TABLE rides; --";
  connection->Run("INSERT INTO rides (name, recording, highscores, address, submitted_at, state) "
                  "VALUES ($1, $2, '', $3, $4, 'queued')",
                  {hostile, std::string("rec"), std::string("127.0.0.1"), int64_t{5}});
  // The value is bound in the WHERE clause too, so comparing is tested as well as storing.
  const auto rows = connection->Run("SELECT name, submitted_at FROM rides WHERE name = $1", {hostile});
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0][0], hostile);
  EXPECT_EQ(rows[0][1], "5");
  // A failing statement has to throw, not return an empty result that looks like no rows.
  EXPECT_THROW(connection->Run("SELECT nothing FROM nowhere"), SqlError);
}

}  // namespace
}  // namespace server_test
