// The road's sections as the level names them ("# -- NAME ... (rows A-B)"
// above the pieces of each), and the share of rides that get through each.
#pragma once

#include <string>
#include <vector>

#include "human_host.h"

struct RoadSection {
  std::string name;
  int first = 0;  // the row nearest the finish
  int last = 0;   // the row nearest the start, where the rider comes in
};

// The sections of a level source, from the start to the finish.
std::vector<RoadSection> ReadRoadSections(const std::string& levelText);

// A Markdown table: for each section the share of the rides that reach it, the
// share that get through it, and how many of those that reached it it ended.
std::string PassTable(const std::vector<RoadSection>& sections,
                      const std::vector<HumanRide>& rides);
