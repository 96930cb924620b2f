// die-zepo-server: the online highscore table. Rides come in as recordings,
// are stored, replayed by the game itself in limited verifier processes, and
// listed with what their replay gave.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "host/system/program_folder.h"
#include "server/listen_backlog.h"
#include "server/ride_api.h"
#include "server/ride_submission.h"
#include "server/schema_migrations.h"
#include "server/server_commands.h"
#include "server/server_options.h"
#include "server/stop_signal.h"

namespace fs = std::filesystem;

namespace {

constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;
constexpr size_t kHttpThreads = 256;
constexpr const char* kVerifierName = "die-zepo-verify";

int Failure(const std::string& message) {
  std::fprintf(stderr, "die-zepo-server: %s\n", message.c_str());
  return kExitFailure;
}

// The build the verifier replays on, as it reports it.
bool AskBuild(const std::string& verifier, GameBuild& build) {
  const std::string folder = MakePrivateFolder("die-zepo-server-");
  if (folder.empty()) return false;
  const std::string output = folder + "/build.txt";
  const ProcessOutcome outcome =
      RunLimitedProcess(verifier, {"--build"}, {"XDG_DATA_HOME=" + folder}, output, {});
  std::ifstream in(output);
  in >> build.programVersion >> build.dataHash;
  std::error_code ignored;
  fs::remove_all(folder, ignored);
  return outcome.end == ProcessEnd::kExited && outcome.exitCode == 0 && !build.dataHash.empty();
}

// Errors the library answers itself (an unknown path, a body too large) in
// the API's form.
void AnswerLibraryErrors(httplib::Server& server) {
  server.set_error_handler([](const httplib::Request&, httplib::Response& response) {
    if (!response.body.empty()) return;
    std::string error = "the request cannot be answered (HTTP " +
                        std::to_string(response.status) + ")";
    if (response.status == 413) {
      error = "the request is larger than " + std::to_string(kLargestRequest >> 20) + " MiB";
    } else if (response.status == 404) {
      error = "no such page";
    }
    response.set_content(nlohmann::json{{"error", error}}.dump(), "application/json");
  });
}

}  // namespace

int main(int argc, char** argv) {
  StopSignal stopSignal;
  const ParsedServerOptions parsed = ParseServerCommandLine({argv + 1, argv + argc});
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "die-zepo-server: %s\n\n%s", parsed.error.c_str(),
                 ServerUsageText().c_str());
    return kExitUsage;
  }
  const ServerOptions& options = parsed.options;
  if (options.help) {
    std::fputs(ServerUsageText().c_str(), stdout);
    return 0;
  }
  if (!options.command.empty()) return RunServerCommand(options);
  VerifierSetup verifier;
  verifier.program = ProgramFolder() + "/" + kVerifierName;
  verifier.workers = options.workers;
  verifier.limits.processorSeconds = options.processorSeconds;
  verifier.limits.realSeconds = options.processorSeconds * 3 / 2 + 1;
  verifier.limits.memoryBytes = static_cast<uint64_t>(options.memoryMegabytes) << 20;
  GameBuild build;
  if (!AskBuild(verifier.program, build)) {
    return Failure("cannot run " + verifier.program + " to learn the game's build");
  }
  ConnectionPool pool(options.database);
  try {
    pool.With([](SqlConnection& c) { return MigrateSchema(c, MillisecondsNow()); });
  } catch (const SqlError& error) {
    return Failure(error.what());
  }

  VerificationWorkers workers(pool, verifier);
  RateLimit rateLimit(options.perMinute);
  RideApi api{pool, workers, rateLimit, build, options.trustedProxy};
  httplib::Server server;
  server.new_task_queue = [] { return new httplib::ThreadPool(kHttpThreads); };
  server.set_payload_max_length(kLargestRequest);
  int listening = -1;
  server.set_socket_options([&listening](socket_t socket) {
    ReuseAddress(socket);
    listening = socket;
  });
  AnswerLibraryErrors(server);
  InstallRideApi(server, api);
  if (!options.webFolder.empty() &&
      !server.set_mount_point("/", options.webFolder, {{kTableHeader, kTableTiming}})) {
    return Failure("--web " + options.webFolder + " is not a folder");
  }
  const int port = options.port == 0 ? server.bind_to_any_port(options.bind)
                                     : (server.bind_to_port(options.bind, options.port)
                                            ? options.port
                                            : -1);
  if (port < 0) {
    return Failure("cannot listen on " + options.bind + ":" + std::to_string(options.port));
  }
  LengthenListenQueue(listening);
  workers.Start();
  stopSignal.Watch([&] {
    workers.BeginStop();
    server.stop();
  });
  std::printf("die-zepo-server: listening on http://%s:%d/ (build %s, database %s)\n",
              options.bind.c_str(), port, DescribeBuild(build).c_str(), options.database.c_str());
  std::fflush(stdout);
  const bool served = server.listen_after_bind();
  workers.Stop();
  if (!served) return Failure("the server stopped listening");
  std::printf("die-zepo-server: stopped\n");
  return 0;
}
