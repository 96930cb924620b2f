// The rides database on a real SQLite file: migrations run once and a
// database made by a newer server is refused; values are bound, never
// spliced; the queue hands each ride to one verifier and takes back the
// rides of a verifier that vanished.
#include <gtest/gtest.h>

#include "server/ride_store.h"
#include "server/schema_migrations.h"
#include "server/server_fixture.h"
#include "server/sql_connection.h"

namespace server_test {
namespace {

// Opens the same file twice. The inner block closes the first connection, so what the second one
// finds must have come from the file.
TEST(SchemaMigrations, RunOnceAndRefuseANewerDatabase) {
  const std::string path = (TestFolder() / "migrations.sqlite").string();
  {
    auto connection = OpenSqlConnection(path);
    EXPECT_EQ(MigrateSchema(*connection, 1), LatestSchemaVersion());
    connection->Run(
        "INSERT INTO rides (name, recording, highscores, address, submitted_at, state) "
        "VALUES ($1, $2, '', '127.0.0.1', 1, 'queued')",
        {std::string("Anna"), std::string("# a recording")});
  }
  auto again = OpenSqlConnection(path);
  EXPECT_EQ(MigrateSchema(*again, 2), LatestSchemaVersion()) << "nothing runs twice";
  // One row for each version up to the latest; a migration that ran again would add a row or fail.
  // Values come back as text, hence to_string.
  EXPECT_EQ(again->Run("SELECT COUNT(*) FROM schema_migrations").at(0).at(0),
            std::to_string(LatestSchemaVersion()));
  EXPECT_EQ(again->Run("SELECT name FROM rides").at(0).at(0), "Anna") << "the rides stay";

  // Plays the newer server by recording a version one above the latest this build knows.
  again->Run("INSERT INTO schema_migrations (version, applied_at) VALUES ($1, 3)",
             {int64_t{LatestSchemaVersion() + 1}});
  EXPECT_THROW(MigrateSchema(*again, 4), SqlError) << "a newer server's schema is left alone";
}

// The name would end its SQL literal and drop the table if it were pasted into the statement. It
// is bound once in an INSERT and once in a WHERE, and must come back unchanged both times.
TEST(SqlConnection, BindsEveryValueAndNeverSplicesIt) {
  auto connection = OpenSqlConnection((TestFolder() / "binding.sqlite").string());
  MigrateSchema(*connection, 1);
  const std::string hostile = "x'); DROP TABLE rides; --";
  connection->Run(
      "INSERT INTO rides (name, recording, highscores, address, submitted_at, state) "
      "VALUES ($1, $2, '', $3, $4, 'queued')",
      {hostile, std::string("rec"), std::string("127.0.0.1"), int64_t{5}});
  const auto rows =
      connection->Run("SELECT name, submitted_at FROM rides WHERE name = $1", {hostile});
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0][0], hostile);
  // Bound as an integer, read back as text: rows hold strings whatever the column's type.
  EXPECT_EQ(rows[0][1], "5");
  EXPECT_THROW(connection->Run("SELECT nothing FROM nowhere"), SqlError);
}

// ClaimRide takes the present time and a cutoff: a claim made before the cutoff counts as
// abandoned. The times are plain numbers handed in, so the test needs no waiting.
TEST(VerificationQueue, TakesEachRideOnceAndTakesBackAVanishedVerifiersRide) {
  auto connection = OpenSqlConnection((TestFolder() / "queue.sqlite").string());
  MigrateSchema(*connection, 1);
  const int64_t first = AddRide(*connection, NewRide{"Anna", "rec 1", "", "127.0.0.1", ""}, 10).id;
  const int64_t second = AddRide(*connection, NewRide{"", "rec 2", "00ff", "127.0.0.1", ""}, 20).id;

  // With cutoff 0 no claim can be too old, so these two calls take only rides that are still
  // queued.
  const auto a = ClaimRide(*connection, 1000, 0);
  const auto b = ClaimRide(*connection, 1001, 0);
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->id, first) << "the oldest first";
  EXPECT_EQ(b->id, second);
  EXPECT_EQ(b->highscores, "00ff");
  EXPECT_FALSE(ClaimRide(*connection, 1002, 0)) << "both are being verified";
  // The claims were made at 1000 and 1001, both after 999, so neither is given up, however late
  // the call itself comes.
  EXPECT_FALSE(ClaimRide(*connection, 5000, 999)) << "claims made since 999 still stand";

  ReplayVerdict verdict;
  verdict.accepted = true;
  // The score 42 is 30 deliveries plus 12 progress. The ride carries the name Anna while
  // FinishRide is given Bert, which shows below that the list takes FinishRide's name.
  verdict.ride = ReplayedRide{42, 30, 12, "Anna", "c0ffee"};
  FinishRide(*connection, second, "Bert", verdict, 5001);
  const auto again = ClaimRide(*connection, 9000, 1001);
  ASSERT_TRUE(again) << "the claim of 1000 is older than 1001: its verifier vanished";
  EXPECT_EQ(again->id, first);
  // The claim at 1000 was the first attempt and this one is the second; taking a ride back does
  // not reset the count.
  EXPECT_EQ(again->attempts, 2);
  // The first ride was claimed anew at 9000, well after the cutoff, and the second is finished, so
  // nothing is left to take.
  EXPECT_FALSE(ClaimRide(*connection, 9001, 1001)) << "a verified ride is never taken again";

  const auto listed = BestRides(*connection, 10);
  ASSERT_EQ(listed.size(), 1u);
  EXPECT_EQ(listed[0].name, "Bert");
  EXPECT_EQ(listed[0].score, 42);
  EXPECT_EQ(PlaceOf(*connection, listed[0]), 1);
  EXPECT_EQ(RecordingOf(*connection, second), "rec 2");
  EXPECT_FALSE(RecordingOf(*connection, first)) << "not verified yet";
}

// A ride in which only the address and the key matter. Rides with an empty key are not joined: the
// burst in the next test stores five separate ones from a single address.
NewRide RideFrom(const std::string& address, const std::string& key = "") {
  return NewRide{"", "rec", "", address, key};
}

// One address sends five rides before two others send one each. Served strictly by arrival, the
// two would wait behind the whole burst.
TEST(VerificationQueue, ServesAddressesInTurn) {
  auto connection = OpenSqlConnection((TestFolder() / "turns.sqlite").string());
  MigrateSchema(*connection, 1);
  std::vector<int64_t> burst;
  for (int i = 0; i < 5; ++i) burst.push_back(AddRide(*connection, RideFrom("10.0.0.1"), i).id);
  // Takes burst[0] before the others arrive, so the order checked below starts with burst[1].
  ASSERT_TRUE(ClaimRide(*connection, 100, 0));
  const int64_t single = AddRide(*connection, RideFrom("10.0.0.2"), 101).id;
  const int64_t third = AddRide(*connection, RideFrom("10.0.0.3"), 102).id;
  std::vector<int64_t> order;
  while (const auto ride = ClaimRide(*connection, 200, 0)) order.push_back(ride->id);
  const std::vector<int64_t> expected = {burst[1], single, third, burst[2], burst[3], burst[4]};
  EXPECT_EQ(order, expected) << "the others' one ride each comes right after the burst's next";
}

// A key belongs to its address: the same address with the same key gets the stored ride's id and
// the earlier flag, while another address with that key gets a ride of its own.
TEST(VerificationQueue, AReleasedRideKeepsItsPlaceAndAKeyFindsTheRideAgain) {
  auto connection = OpenSqlConnection((TestFolder() / "release.sqlite").string());
  MigrateSchema(*connection, 1);
  const AddedRide first = AddRide(*connection, RideFrom("10.0.0.1", "key-1"), 1);
  const AddedRide again = AddRide(*connection, RideFrom("10.0.0.1", "key-1"), 2);
  EXPECT_FALSE(first.earlier);
  EXPECT_TRUE(again.earlier);
  EXPECT_EQ(again.id, first.id) << "a retry finds the ride";
  EXPECT_NE(AddRide(*connection, RideFrom("10.0.0.2", "key-1"), 3).id, first.id)
      << "another address's key is its own";
  const auto claimed = ClaimRide(*connection, 10, 0);
  ASSERT_TRUE(claimed);
  // The cutoff stays 0 in the next claim, so only this release can bring the ride back. The other
  // address's ride is waiting as well, and the released one still goes first.
  ReleaseRide(*connection, claimed->id);
  const auto retaken = ClaimRide(*connection, 20, 0);
  ASSERT_TRUE(retaken);
  EXPECT_EQ(retaken->id, first.id) << "back at the head of the queue";
}

// Both rides get the same verdict with the same course. The one finished first is listed, and the
// second is turned into a refusal.
TEST(VerificationQueue, ACopyOfAListedCourseIsRefusedNamingTheOriginal) {
  auto connection = OpenSqlConnection((TestFolder() / "copies.sqlite").string());
  MigrateSchema(*connection, 1);
  const int64_t original = AddRide(*connection, RideFrom("10.0.0.1"), 1).id;
  const int64_t copy = AddRide(*connection, RideFrom("10.0.0.2"), 2).id;
  ASSERT_TRUE(ClaimRide(*connection, 10, 0) && ClaimRide(*connection, 11, 0));
  ReplayVerdict verdict;
  verdict.accepted = true;
  verdict.ride = ReplayedRide{50, 20, 99, "", "0123456789abcdef"};
  // Copied before either call, because FinishRide takes the verdict by reference and rewrites it
  // when it finds a copy.
  ReplayVerdict copied = verdict;
  FinishRide(*connection, original, "Anna", verdict, 20);
  FinishRide(*connection, copy, "Mallory", copied, 21);
  EXPECT_TRUE(verdict.accepted);
  EXPECT_FALSE(copied.accepted);
  EXPECT_NE(copied.refusal.find("copy of ride " + std::to_string(original)), std::string::npos)
      << copied.refusal;
  EXPECT_EQ(FindRide(*connection, copy)->state, QueueState::kRefused);
  EXPECT_EQ(BestRides(*connection, 10).size(), 1u);
}

// Three rides around a cutoff of 1000: one refused before it at 100, one refused after it at 5000,
// and one accepted at 100. Only the first may lose its recording, and it keeps its reason.
TEST(VerificationQueue, RefusedRidesKeepTheirReasonButNotTheirRecordingAfterADay) {
  auto connection = OpenSqlConnection((TestFolder() / "forget.sqlite").string());
  MigrateSchema(*connection, 1);
  const int64_t old = AddRide(*connection, RideFrom("10.0.0.1"), 1).id;
  const int64_t recent = AddRide(*connection, RideFrom("10.0.0.2"), 2).id;
  const int64_t listed = AddRide(*connection, RideFrom("10.0.0.3"), 3).id;
  ASSERT_TRUE(ClaimRide(*connection, 10, 0) && ClaimRide(*connection, 11, 0) &&
              ClaimRide(*connection, 12, 0));
  ReplayVerdict refused;
  refused.refusal = "cut off";
  ReplayVerdict refusedToo = refused;
  ReplayVerdict accepted;
  accepted.accepted = true;
  accepted.ride.course = "aa";
  FinishRide(*connection, old, "", refused, 100);
  FinishRide(*connection, recent, "", refusedToo, 5000);
  FinishRide(*connection, listed, "Anna", accepted, 100);
  ForgetRefusedRecordings(*connection, 1000);
  // Reads the column itself, so an emptied recording shows as an empty string whatever the store's
  // own functions would answer.
  const auto recording = [&](int64_t id) {
    return connection->Run("SELECT recording FROM rides WHERE id = $1", {id}).at(0).at(0);
  };
  EXPECT_EQ(recording(old), "");
  EXPECT_EQ(FindRide(*connection, old)->refusal, "cut off");
  EXPECT_EQ(recording(recent), "rec");
  EXPECT_EQ(recording(listed), "rec") << "a listed ride can always be watched";
}

}  // namespace
}  // namespace server_test
