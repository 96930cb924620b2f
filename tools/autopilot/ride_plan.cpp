/*
 * Fills a RunPlan with the two folders and, only for a recorded run, a header that needs the
 * plan's data folder set first.
 */
#include "ride_plan.h"

#include "host/core/game_build.h"

RunPlan ToolRunPlan(const std::string& gameDir, const std::string& dataParent,
                    const std::string& recordFile) {
  RunPlan plan;
  plan.config.currentDirectory = gameDir;
  plan.config.dataDirectory = dataParent;
  if (!recordFile.empty()) {
    plan.driver.recordFile = recordFile;
    plan.driver.recordingHeader =
        RecordingHeader{plan.config.clock, {}, CurrentBuild(plan.config.dataDirectory)};
  }
  return plan;
}
