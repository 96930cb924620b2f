#include "compiled_table.h"

#include <cstdio>
#include <vector>

#include "compiled_pixels.h"
#include "sprites/compiled_sprite_numbers.h"

namespace {

constexpr int kCompiledImages = kLastLayerBSprite + 1;

}  // namespace

bool WriteCompiledTable(const SpritePictures& pictures, const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "w");
  if (file == nullptr) {
    std::fprintf(stderr, "%s: cannot write\n", path.c_str());
    return false;
  }
  std::vector<std::vector<OrderedPixel>> images;
  for (int number = 0; number < kCompiledImages; ++number) {
    bool bicycle = number >= kFirstLayerASprite && number <= kLastLayerASprite;
    images.push_back(OrderCompiledPixels(pictures[number], bicycle));
  }
  std::fprintf(file,
               "// Made by zepo_assets from the pictures in assets/; do not edit.\n"
               "#include \"sprites/compiled_images.h\"\n\n"
               "const CompiledImage kCompiledImages[%d] = {\n",
               kCompiledImages);
  size_t first = 0;
  for (int number = 0; number < kCompiledImages; ++number) {
    std::fprintf(file, "    {%zu, %zu, %d},  // %d\n", first, images[number].size(),
                 CountSensors(images[number]), number);
    first += images[number].size();
  }
  std::fprintf(file, "};\n\nconst CompiledPixel kCompiledPixels[%zu] = {\n", first);
  for (int number = 0; number < kCompiledImages; ++number) {
    std::fprintf(file, "    // %d\n", number);
    int onLine = 0;
    for (const OrderedPixel& pixel : images[number]) {
      std::fprintf(file, "%s{%d,%d,%d,%d},", onLine == 0 ? "    " : "", pixel.dx, pixel.dy,
                   pixel.colour, pixel.sensor);
      if (++onLine == 8) {
        std::fprintf(file, "\n");
        onLine = 0;
      }
    }
    if (onLine != 0) std::fprintf(file, "\n");
  }
  std::fprintf(file, "};\n");
  bool written = std::ferror(file) == 0;
  written = std::fclose(file) == 0 && written;
  if (!written) std::fprintf(stderr, "%s: cannot write\n", path.c_str());
  return written;
}
