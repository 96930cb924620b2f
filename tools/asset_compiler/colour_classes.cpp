/*
 * Classes colours through the game's collision table and decides from the class which colours a
 * block may contain. RoleAllowsColour gets the class from ClassOfColour and weighs it against the
 * block's role. ParseBlockRole turns a word into a role, while ColourClassName turns a class into
 * a word. No state is kept between calls.
 */
#include "road_data.h"

#include "ride/collision_scan.h"

// The game's own table decides; what stands in front of the rider (224 and
// up) is surface to the scan but a class of its own to the art.
ColourUse ClassOfColour(int colour) {
  // The cast keeps the index within 0..255; a colour outside that range would be classed as its
  // low byte.
  switch (ColourClasses[static_cast<uint8_t>(colour)]) {
    case kObjectHit:
      return ColourUse::Object;
    case kObstacleHit:
      return ColourUse::Obstacle;
    case kRough:
      return ColourUse::Rough;
    case kArrowRight:
      return ColourUse::ArrowRight;
    case kArrowLeft:
      return ColourUse::ArrowLeft;
    case kIgnore:
      break;
  }
  return colour >= kFirstFrontColour ? ColourUse::Front : ColourUse::Surface;
}

const char* ColourClassName(ColourUse colourClass) {
  switch (colourClass) {
    case ColourUse::Object:
      return "object";
    case ColourUse::Surface:
      return "surface";
    case ColourUse::Obstacle:
      return "obstacle";
    case ColourUse::Rough:
      return "rough";
    case ColourUse::ArrowRight:
      return "arrow-right";
    case ColourUse::ArrowLeft:
      return "arrow-left";
    case ColourUse::Front:
      return "front";
  }
  return "?";
}

// Matches the whole word exactly; on false, *role is left as the caller set it.
bool ParseBlockRole(const std::string& word, BlockRole* role) {
  static const std::pair<const char*, BlockRole> kRoles[] = {{"ground", BlockRole::Ground},
                                                             {"rough", BlockRole::Rough},
                                                             {"solid", BlockRole::Solid},
                                                             {"arrow-right", BlockRole::ArrowRight},
                                                             {"arrow-left", BlockRole::ArrowLeft}};
  for (const auto& entry : kRoles) {
    if (word == entry.first) {
      *role = entry.second;
      return true;
    }
  }
  return false;
}

// Surface and front colours suit every role, so the switch only settles the special classes.
// Ground takes none of them, and Solid takes rough as well as obstacle colours.
bool RoleAllowsColour(BlockRole role, int colour) {
  if (colour < kFirstRoadColour) return false;
  ColourUse colourClass = ClassOfColour(colour);
  if (colourClass == ColourUse::Surface || colourClass == ColourUse::Front) return true;
  switch (role) {
    case BlockRole::Ground:
      return false;
    case BlockRole::Rough:
      return colourClass == ColourUse::Rough;
    case BlockRole::Solid:
      return colourClass == ColourUse::Obstacle || colourClass == ColourUse::Rough;
    case BlockRole::ArrowRight:
      return colourClass == ColourUse::ArrowRight;
    case BlockRole::ArrowLeft:
      return colourClass == ColourUse::ArrowLeft;
  }
  return false;
}
