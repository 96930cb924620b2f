// How the tools start the game: from power-on, in a folder of its own, with
// the DATA folder of dataParent, recorded to recordFile unless it is empty.
#pragma once

#include <string>

#include "host/desktop/run_plan.h"

RunPlan ToolRunPlan(const std::string& gameDir, const std::string& dataParent,
                    const std::string& recordFile);
