/*
 * Sums up the search's decisions by stretch of map rows and prints them as shares of surviving
 * plans.
 */
#include "difficulty_profile.h"

#include <algorithm>
#include <cstdio>

#include "base/level_map.h"

void DifficultyProfile::Note(int row, int passing, int tried) {
  // Rounds down to the stretch's first row: 137 / 50 * 50 is 100. A new stretch starts with zero
  // counts.
  Stretch& stretch = stretches_[row / kStretchRows * kStretchRows];
  ++stretch.decisions;
  stretch.tried += tried;
  stretch.passing += passing;
  if (stretch.fewest < 0 || passing < stretch.fewest) stretch.fewest = passing;
}

std::string DifficultyProfile::Table() const {
  std::string table =
      "| rows | decisions | plans surviving | of plans tried | fewest at one decision |\n"
      "|---|---:|---:|---:|---:|\n";
  // Backwards, because the ride starts at the highest rows.
  for (auto it = stretches_.rbegin(); it != stretches_.rend(); ++it) {
    const Stretch& s = it->second;
    // The topmost stretch may be cut short by the map's end.
    const int last = std::min(it->first + kStretchRows, static_cast<int>(kMapRows)) - 1;
    const double share =
        s.tried > 0 ? 100.0 * static_cast<double>(s.passing) / static_cast<double>(s.tried) : 0.0;
    char line[160];
    std::snprintf(line, sizeof line, "| %d–%d | %d | %.0f %% | %lld | %d |\n", last, it->first,
                  s.decisions, share, s.tried, s.fewest);
    table += line;
  }
  return table;
}
