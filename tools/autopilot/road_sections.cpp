/*
 * Parses the section headings out of the level's comment lines, then counts for each section how
 * many rides came to it and how many left it behind. Row numbers fall toward the finish, which
 * decides both the comparisons and the sort order.
 */
#include "road_sections.h"

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <string_view>

namespace {

constexpr std::string_view kHeading = "# -- ";
constexpr const char* kRows = "(rows ";

// For rows 40-60 a ride whose furthest row is 60 has reached the section, and one that stopped at
// 61 has not.
bool Reaches(const HumanRide& ride, const RoadSection& section) {
  return ride.finished || ride.furthestRow <= section.last;
}

// For rows 40-60 the furthest row must be 39 or less; a ride that ended on row 40 was still
// inside.
bool Passes(const HumanRide& ride, const RoadSection& section) {
  return ride.finished || ride.furthestRow < section.first;
}

// "Lindenweg: the learning stretch, ..." is "Lindenweg".
std::string ShortName(const std::string& text) {
  const size_t end = text.find_first_of(":,(");
  std::string name = text.substr(0, end);
  while (!name.empty() && name.back() == ' ') name.pop_back();
  return name;
}

}  // namespace

std::vector<RoadSection> ReadRoadSections(const std::string& levelText) {
  std::vector<RoadSection> sections;
  std::istringstream lines(levelText);
  std::string line;
  std::string heading;  // the heading's text so far, while its rows are still to come
  bool open = false;
  while (std::getline(lines, line)) {
    const bool starts = line.rfind(kHeading, 0) == 0 && line.size() > kHeading.size() &&
                        line[kHeading.size()] != '-';
    if (starts) {
      heading = line.substr(kHeading.size());
      open = true;
    } else if (open && line.rfind("# ", 0) == 0) {
      heading += " " + line.substr(2);
    } else {
      open = false;
      continue;
    }
    const size_t rows = heading.find(kRows);
    // The heading stays open here, so the next "# " line is joined to it and may bring the rows.
    if (rows == std::string::npos) continue;
    int first = 0, last = 0;
    if (std::sscanf(heading.c_str() + rows, "(rows %d-%d)", &first, &last) == 2 && first <= last) {
      sections.push_back(RoadSection{ShortName(heading), first, last});
    }
    open = false;
  }
  std::stable_sort(sections.begin(), sections.end(),
                   [](const RoadSection& a, const RoadSection& b) { return a.last > b.last; });
  return sections;
}

std::string PassTable(const std::vector<RoadSection>& sections,
                      const std::vector<HumanRide>& rides) {
  std::string table =
      "| section | rows | reach it | get through | ended here, of those reaching it |\n"
      "|---|---|---:|---:|---:|\n";
  // At least 1, so that an empty list of rides gives shares of 0 and no division by zero.
  const double count = static_cast<double>(std::max<size_t>(rides.size(), 1));
  for (const RoadSection& section : sections) {
    int reached = 0, passed = 0;
    for (const HumanRide& ride : rides) {
      reached += Reaches(ride, section);
      passed += Passes(ride, section);
    }
    char line[256];
    // The loss is a share of those that arrived: of 20 rides, 10 reaching and 7 passing print as
    // 50, 35 and 30 %.
    const double lost = reached > 0 ? 100.0 * (reached - passed) / reached : 0.0;
    std::snprintf(line, sizeof line, "| %s | %d–%d | %.0f %% | %.0f %% | %.0f %% |\n",
                  section.name.c_str(), section.last, section.first, 100.0 * reached / count,
                  100.0 * passed / count, lost);
    table += line;
  }
  return table;
}
