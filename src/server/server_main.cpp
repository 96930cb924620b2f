// die-zepo-server: the online highscore table. Rides come in as recordings,
// are stored, replayed by the game itself in limited verifier processes, and
// listed with what their replay gave.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "host/system/program_folder.h"
#include "server/http_server.h"
#include "server/limited_process.h"
#include "server/ride_api.h"
#include "server/ride_submission.h"
#include "server/schema_migrations.h"
#include "server/server_commands.h"
#include "server/server_log.h"
#include "server/server_monitoring.h"
#include "server/server_options.h"
#include "server/server_routes.h"
#include "server/stop_signal.h"
#include "server/web_files.h"

namespace fs = std::filesystem;

namespace {

// Looked for in the server's own program folder.
constexpr const char* kVerifierName = "die-zepo-verify";

// The build the verifier replays on, as it reports it.
bool AskBuild(const std::string& verifier, GameBuild& build) {
  // The private folder takes both the verifier's output and its data home, and is removed again
  // whatever the outcome.
  const std::string folder = MakePrivateFolder("die-zepo-server-");
  if (folder.empty()) return false;
  const std::string output = folder + "/build.txt";
  const ProcessOutcome outcome =
      RunLimitedProcess(verifier, {"--build"}, {"XDG_DATA_HOME=" + folder}, output, {});
  // Reads two words parted by white space, the version and then the data hash. If the file is
  // missing or short, dataHash stays empty and the result is false.
  std::ifstream in(output);
  in >> build.programVersion >> build.dataHash;
  std::error_code ignored;
  fs::remove_all(folder, ignored);
  return outcome.end == ProcessEnd::kExited && outcome.exitCode == 0 && !build.dataHash.empty();
}

}  // namespace

int main(int argc, char** argv) {
  StopSignal stopSignal;
  const ParsedServerOptions parsed = ParseServerCommandLine({argv + 1, argv + argc});
  if (!parsed.error.empty()) return ServerUsageError(parsed.error);
  const ServerOptions& options = parsed.options;
  if (options.help) {
    std::fputs(ServerUsageText().c_str(), stdout);
    return 0;
  }
  // Commands end here, before the verifier is asked for its build or a port is opened.
  if (!options.command.empty()) return RunServerCommand(options);
  VerifierSetup verifier;
  verifier.program = ProgramFolder() + "/" + kVerifierName;
  verifier.workers = options.workers;
  verifier.limits.processorSeconds = options.processorSeconds;
  // Real time is one and a half times the processor time plus a second, in whole numbers: 10 gives
  // 16, and 7 gives 11.
  verifier.limits.realSeconds = options.processorSeconds * 3 / 2 + 1;
  // Widened before the shift, since 4096 MiB is 2^32 bytes and does not fit in 32 bits.
  verifier.limits.memoryBytes = static_cast<uint64_t>(options.memoryMegabytes) << 20;
  GameBuild build;
  // Submissions are compared with this build, so the server does not start without it.
  if (!AskBuild(verifier.program, build)) {
    return ServerFailure("cannot run " + verifier.program + " to learn the game's build");
  }
  ConnectionPool pool(options.database);
  try {
    // Runs before the workers start and requests come in, as both need the current tables.
    pool.With([](SqlConnection& c) { return MigrateSchema(c, MillisecondsNow()); });
  } catch (const SqlError& error) {
    return ServerFailure(error.what());
  }

  // Locals are destroyed in reverse order, so the pool, declared earlier, outlives the workers,
  // the routes and the server.
  VerificationWorkers workers(pool, verifier);
  RateLimit rateLimit(options.perMinute);
  RideApi api{pool, workers, rateLimit, build};
  ServerRoutes routes;
  AddRideApiRoutes(routes, api);
  WebFiles page;
  if (!options.webFolder.empty()) {
    if (!page.Open(options.webFolder)) {
      return ServerFailure("--web " + options.webFolder + " is not a folder");
    }
    page.AddHeader(kTableHeader, kTableTiming);
    // routes gets the address of page, which therefore has to live as long as the server runs.
    routes.ServeFiles(&page);
  }
  RaiseDescriptorLimit();
  HttpLimits limits;
  limits.largestBody = kLargestRequest;
  limits.mostConnections = options.connections;
  limits.mostPerAddress = options.perAddress;
  limits.requestDeadline = std::chrono::seconds(options.requestSeconds);
  // Must follow the line that sets requestDeadline: an idle wait longer than the deadline is cut
  // down to it, a shorter one stays.
  limits.idleWait = std::min(limits.idleWait, limits.requestDeadline);
  limits.trustedProxy = options.trustedProxy;
  AddMonitoringRoutes(routes, pool, workers);
  HttpHandlers handlers = routes.Handlers();
  handlers.answered = ObserveAnswers(routes);
  HttpServer server(limits, handlers);
  std::string error;
  // Listening comes before workers.Start(), so an address that cannot be opened ends the program
  // with no ride taken up.
  const int port = server.Listen(options.bind, options.port, error);
  if (port < 0) return ServerFailure(error);
  workers.Start();
  // The lambda holds workers and server by reference, so the watch has to end before either is
  // destroyed. The workers are told to stop first, then the server; workers.Stop() follows once
  // Run() has returned.
  stopSignal.Watch([&] {
    workers.BeginStop();
    server.Stop();
  });
  LogLine("info",
          "listening on http://" + options.bind + ":" + std::to_string(port) + "/ (build " +
              DescribeBuild(build) + ", database " + options.database + ")",
          {{"event", "listening"}, {"port", port}});
  server.Run();
  stopSignal.EndWatch();  // the signal's thread may still be stopping the server
  workers.Stop();
  LogLine("info", "stopped", {{"event", "stopped"}});
  return 0;
}
