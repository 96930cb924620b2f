// zepo_assets: compiles the game's art and level from the sources in assets/.
#include <cstdio>
#include <cstring>

#include "asset_paths.h"
#include "road_assets.h"
#include "sprite_assets.h"
#include "text_font.h"

namespace {

// Exit status 2 marks a bad command line; main returns 1 when a compile step fails.
int Usage() {
  std::fprintf(stderr,
               "usage: zepo_assets --assets DIR --data DIR --generated DIR --previews DIR\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  AssetPaths paths;
  for (int i = 1; i < argc; ++i) {
    // Each option takes the argument after it as its value, so a trailing option on its own is
    // refused.
    if (i + 1 >= argc) return Usage();
    const char* option = argv[i];
    const char* value = argv[++i];
    if (std::strcmp(option, "--assets") == 0) {
      paths.assets = value;
    } else if (std::strcmp(option, "--data") == 0) {
      paths.data = value;
    } else if (std::strcmp(option, "--generated") == 0) {
      paths.generated = value;
    } else if (std::strcmp(option, "--previews") == 0) {
      paths.previews = value;
    } else {
      return Usage();
    }
  }
  // Options may come in any order and a repeated one keeps its last value, but all four must end
  // up non-empty.
  if (paths.assets.empty() || paths.data.empty() || paths.generated.empty() ||
      paths.previews.empty()) {
    return Usage();
  }
  // The road goes first because CompileSpriteAssets reads BLOCKS.PAL and BLOCKS.PIC from the data
  // directory, where CompileRoadAssets writes them.
  if (!CompileRoadAssets(paths)) return 1;
  if (!CompileTextFont(paths)) return 1;
  if (!CompileSpriteAssets(paths)) return 1;
  return 0;
}
