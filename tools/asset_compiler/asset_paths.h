// Where the asset compiler reads its sources and writes what it makes.
#pragma once

#include <string>

struct AssetPaths {
  std::string assets;     // the sources in assets/
  std::string data;       // DATA\ of the game directory
  std::string generated;  // C++ sources compiled into the program
  std::string previews;   // PNG contact sheets and strips for people to look at
};
