// die-zepo-server's commands beside serving, run on the database of the
// options and ended at once:
//   admin list [N] | admin hide ID REASON | admin unhide ID
//   admin ban PATTERN | admin unban PATTERN | admin bans
//   backup FILE | restore FILE
#pragma once

#include "server/server_options.h"

// The exit code: 0 done, 1 failed, 2 a wrong command line.
int RunServerCommand(const ServerOptions& options);
