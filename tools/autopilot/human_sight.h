// What a player sees of the road on the screen at one moment: where the
// picture shows something that ends the ride, where it shows an arrow, and the
// things that move across the road, each with the speed the eye gives it from
// a few frames before.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/pc.h"

constexpr int kSightWidth = pc::kGraphicsPictureWidth;
constexpr int kSightHeight = pc::kGraphicsPictureHeight;

// A patch of moving-object colour (a ball, a child), in road pixels: screen
// coordinates plus the road's scroll, so that it stays put while the road moves.
struct SeenThing {
  int left = 0, right = 0, top = 0, bottom = 0;  // inclusive, road pixels
  std::vector<std::pair<int, int>> pixels;       // road pixels
  double speedX = 0;                             // pixels a frame, estimated
};

struct Sight {
  int scroll = 0;                 // road pixel at the top of the screen
  std::vector<uint8_t> still;     // kSightWidth x kSightHeight, 1: a standing obstacle or
                                  // too near one
  std::vector<uint8_t> arrow;     // 1: an arrow not yet delivered
  std::vector<uint8_t> rough;     // 1: ground that shakes the bicycle
  std::vector<SeenThing> moving;  // the things of moving-object colour
};

// The things of moving-object colour on the screen, in road pixels.
std::vector<SeenThing> SeeThings(const pc::Screen& screen, int scroll);

// The whole sight; each thing's speed from where the nearest thing of the
// same kind was `frames` frames before.
Sight See(const pc::Screen& screen, int scroll, const std::vector<SeenThing>& before, int frames);
