/*
 * Collects the screen positions of the layer A image's pixels, then measures each crash-coloured
 * pixel near them against every one. The position comes from the global RideState, so the screen
 * passed in must show that same moment.
 */
#include "obstacle_distance.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "display/scroll_renderer.h"
#include "platform/pc.h"
#include "ride/collision_scan.h"
#include "ride/ride_state.h"
#include "screen_pixel.h"
#include "sprites/compiled_images.h"
#include "sprites/sprite_info.h"

namespace {

constexpr int kWidth = pc::kGraphicsPictureWidth;
constexpr int kHeight = pc::kGraphicsPictureHeight;

bool Crashes(uint8_t colour) {
  const ColourClass kind = ColourClasses[colour];
  return kind == kObjectHit || kind == kObstacleHit;
}

}  // namespace

int ObstacleDistance(const pc::Screen& screen, int limit) {
  const RideStateRecord& ride = RideState;
  // A sprite number outside this range reads the same as nothing near, and the upper bound keeps
  // the table lookup inside kCompiledImages.
  if (ride.layerASprite < 112 || ride.layerASprite >= kCompiledSpriteCount) return limit;
  const CompiledImage& image = kCompiledImages[ride.layerASprite];
  std::vector<std::pair<int, int>> bicycle;
  int left = kWidth, right = -1, top = kHeight, bottom = -1;
  for (uint32_t i = 0; i < image.pixelCount; ++i) {
    const CompiledPixel& p = kCompiledPixels[image.firstPixel + i];
    const int x = ride.layerAX + p.dx;
    const int y = ride.layerAY + p.dy;
    bicycle.emplace_back(x, y);
    left = std::min(left, x);
    right = std::max(right, x);
    top = std::min(top, y);
    bottom = std::max(bottom, y);
  }
  int nearest = limit;
  // Nothing further than limit outside the bicycle's box can lower the result: with left 100 and
  // limit 8 the columns start at 92.
  for (int y = std::max(0, top - limit); y <= std::min(kHeight - 1, bottom + limit); ++y) {
    for (int x = std::max(0, left - limit); x <= std::min(kWidth - 1, right + limit); ++x) {
      if (!Crashes(PixelAt(screen, x, y))) continue;
      for (const auto& [bx, by] : bicycle) {
        nearest = std::min(nearest, std::max(std::abs(bx - x), std::abs(by - y)));
      }
    }
  }
  return nearest;
}
