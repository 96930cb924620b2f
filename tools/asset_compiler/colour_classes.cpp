#include "road_data.h"

ColourClass ClassOfColour(int colour) {
  if (colour < 8) return ColourClass::Object;
  if (colour <= 70) return ColourClass::Surface;
  if (colour <= 104) return ColourClass::Obstacle;
  if (colour <= 111) return ColourClass::Rough;
  if (colour <= 187) return ColourClass::Obstacle;
  if (colour <= 209) return ColourClass::Surface;
  if (colour == 210) return ColourClass::ArrowRight;
  if (colour == 211) return ColourClass::ArrowLeft;
  if (colour <= 223) return ColourClass::Surface;
  return ColourClass::Front;
}

const char* ColourClassName(ColourClass colourClass) {
  switch (colourClass) {
    case ColourClass::Object: return "object";
    case ColourClass::Surface: return "surface";
    case ColourClass::Obstacle: return "obstacle";
    case ColourClass::Rough: return "rough";
    case ColourClass::ArrowRight: return "arrow-right";
    case ColourClass::ArrowLeft: return "arrow-left";
    case ColourClass::Front: return "front";
  }
  return "?";
}

bool ParseBlockRole(const std::string& word, BlockRole* role) {
  static const std::pair<const char*, BlockRole> kRoles[] = {
      {"ground", BlockRole::Ground},          {"rough", BlockRole::Rough},
      {"solid", BlockRole::Solid},            {"arrow-right", BlockRole::ArrowRight},
      {"arrow-left", BlockRole::ArrowLeft}};
  for (const auto& entry : kRoles) {
    if (word == entry.first) {
      *role = entry.second;
      return true;
    }
  }
  return false;
}

bool RoleAllowsColour(BlockRole role, int colour) {
  if (colour < kFirstRoadColour) return false;
  ColourClass colourClass = ClassOfColour(colour);
  if (colourClass == ColourClass::Surface || colourClass == ColourClass::Front) return true;
  switch (role) {
    case BlockRole::Ground: return false;
    case BlockRole::Rough: return colourClass == ColourClass::Rough;
    case BlockRole::Solid:
      return colourClass == ColourClass::Obstacle || colourClass == ColourClass::Rough;
    case BlockRole::ArrowRight: return colourClass == ColourClass::ArrowRight;
    case BlockRole::ArrowLeft: return colourClass == ColourClass::ArrowLeft;
  }
  return false;
}
