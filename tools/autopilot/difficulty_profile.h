// How hard each stretch of the road is, as the search sees it: for every 50
// map rows, how many of the steering plans tried at its decisions survived.
#pragma once

#include <cstdint>
#include <map>
#include <string>

class DifficultyProfile {
 public:
  static constexpr int kStretchRows = 50;

  // One decision with the rider at map row `row`: `passing` of `tried` plans
  // came through their future without a collision.
  void Note(int row, int passing, int tried);

  // A Markdown table, one line per stretch from the start to the finish.
  std::string Table() const;

 private:
  struct Stretch {
    int decisions = 0;
    long long tried = 0;
    long long passing = 0;
    int fewest = -1;  // passing plans at the hardest decision
  };
  std::map<int, Stretch> stretches_;  // by first row of the stretch
};
