#include "human_sight.h"

#include <algorithm>
#include <cmath>

#include "ride/collision_scan.h"
#include "screen_pixel.h"

namespace {

constexpr int kMatchReach = 24;   // pixels a thing may have moved between two looks
constexpr int kBerth = 2;         // pixels a player keeps clear of what stands, at the least
constexpr int kTallestBall = 12;  // pixels: a ball and its shadow; a child is taller
constexpr int kArmReach = 4;      // pixels a child's swinging arm reaches beyond what is seen

// The sprites' colours that end the ride (the ball, the children); the
// road's own crash colours stand still.
bool IsMovingColour(uint8_t colour) { return colour >= 1 && colour < 8; }

bool IsStillObstacle(uint8_t colour) {
  const ColourClass kind = ColourClasses[colour];
  return (kind == kObjectHit || kind == kObstacleHit) && !IsMovingColour(colour);
}

bool IsArrow(uint8_t colour) {
  const ColourClass kind = ColourClasses[colour];
  return kind == kArrowLeft || kind == kArrowRight;
}

double CentreX(const SeenThing& thing) { return (thing.left + thing.right) / 2.0; }
double CentreY(const SeenThing& thing) { return (thing.top + thing.bottom) / 2.0; }

// A child standing at the kerb swings its arm, which moves the patch's middle,
// but a player sees someone standing there; only a ball rolls.
bool StandsStill(const SeenThing& thing) { return thing.bottom - thing.top + 1 > kTallestBall; }

// Where a standing child may be at any moment of its throw: the box round
// what is seen, and the arm's reach to either side.
void TakeInTheWholeReach(SeenThing* child) {
  child->left -= kArmReach;
  child->right += kArmReach;
  child->pixels.clear();
  for (int y = child->top; y <= child->bottom; ++y) {
    for (int x = child->left; x <= child->right; ++x) child->pixels.emplace_back(x, y);
  }
}

}  // namespace

std::vector<SeenThing> SeeThings(const pc::Screen& screen, int scroll) {
  std::vector<uint8_t> seen(kSightWidth * kSightHeight, 0);
  std::vector<SeenThing> things;
  for (int y = 0; y < kSightHeight; ++y) {
    for (int x = 0; x < kSightWidth; ++x) {
      if (seen[y * kSightWidth + x] || !IsMovingColour(PixelAt(screen, x, y))) continue;
      // One thing: every moving-colour pixel joined to this one.
      SeenThing thing;
      thing.left = thing.right = x;
      thing.top = thing.bottom = y;
      std::vector<std::pair<int, int>> open = {{x, y}};
      seen[y * kSightWidth + x] = 1;
      while (!open.empty()) {
        const auto [px, py] = open.back();
        open.pop_back();
        thing.pixels.emplace_back(px, py + scroll);
        thing.left = std::min(thing.left, px);
        thing.right = std::max(thing.right, px);
        thing.top = std::min(thing.top, py);
        thing.bottom = std::max(thing.bottom, py);
        for (int dy = -1; dy <= 1; ++dy) {
          for (int dx = -1; dx <= 1; ++dx) {
            const int nx = px + dx, ny = py + dy;
            if (nx < 0 || ny < 0 || nx >= kSightWidth || ny >= kSightHeight) continue;
            if (seen[ny * kSightWidth + nx] || !IsMovingColour(PixelAt(screen, nx, ny))) continue;
            seen[ny * kSightWidth + nx] = 1;
            open.emplace_back(nx, ny);
          }
        }
      }
      thing.top += scroll;
      thing.bottom += scroll;
      things.push_back(std::move(thing));
    }
  }
  return things;
}

Sight See(const pc::Screen& screen, int scroll, const std::vector<SeenThing>& before, int frames) {
  Sight sight;
  sight.scroll = scroll;
  sight.still.assign(kSightWidth * kSightHeight, 0);
  sight.arrow.assign(kSightWidth * kSightHeight, 0);
  sight.rough.assign(kSightWidth * kSightHeight, 0);
  for (int y = 0; y < kSightHeight; ++y) {
    for (int x = 0; x < kSightWidth; ++x) {
      const uint8_t colour = PixelAt(screen, x, y);
      sight.arrow[y * kSightWidth + x] = IsArrow(colour);
      sight.rough[y * kSightWidth + x] = ColourClasses[colour] == kRough;
      if (!IsStillObstacle(colour)) continue;
      // The berth a player gives it: what stands seems a little larger.
      for (int dy = -kBerth; dy <= kBerth; ++dy) {
        for (int dx = -kBerth; dx <= kBerth; ++dx) {
          const int nx = x + dx, ny = y + dy;
          if (nx < 0 || ny < 0 || nx >= kSightWidth || ny >= kSightHeight) continue;
          sight.still[ny * kSightWidth + nx] = 1;
        }
      }
    }
  }
  sight.moving = SeeThings(screen, scroll);
  for (SeenThing& thing : sight.moving) {
    if (StandsStill(thing)) {
      TakeInTheWholeReach(&thing);
      continue;
    }
    double nearest = kMatchReach;
    for (const SeenThing& earlier : before) {
      if (StandsStill(earlier)) continue;  // the ball just leaving the child's hand
      const double dx = CentreX(thing) - CentreX(earlier);
      const double dy = CentreY(thing) - CentreY(earlier);
      const double distance = std::max(std::fabs(dx), std::fabs(dy));
      if (distance < nearest && frames > 0) {
        nearest = distance;
        thing.speedX = dx / frames;
      }
    }
  }
  return sight;
}
