/*
 * Tests the finished pictures against two tables of limits, one for images 89..151 and one for
 * sheet sprites 152..213, and gives up at the first breach. CheckSpritePictures walks the rows in
 * number order and hands each picture to CheckCompiled or CheckSheet, which add special tests for
 * the window tiles, the name field and the opaque animations. The rider's mirror test runs between
 * the two tables because it compares pictures with one another. A breach found in a picture is
 * reported through FailPicture, and the false it yields travels back up to end the run.
 */
#include "sprite_rules.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "compiled_pixels.h"
#include "ride/collision_scan.h"
#include "screens/crash_screen.h"
#include "screens/title_screen.h"
#include "sprites/compiled_sprite_numbers.h"

namespace {

constexpr int kRiderFrameWidth = 44;
constexpr int kFirstRiderSprite = kFirstLayerASprite;  // the bicycle's lean groups
constexpr int kFirstBodySprite = kFirstLayerBSprite;   // the rider's
constexpr int kFirstTile = 100;
constexpr int kNameField = 109;

// Colours of the window border, as the frame tiles and the name field draw it.
constexpr uint8_t kOuterCorner = 41;
constexpr uint8_t kOuterBorder = 42;
constexpr uint8_t kInnerCorner = 44;
constexpr uint8_t kInnerBorder = 45;
constexpr uint8_t kWindowFill = 47;

// One row of limits shared by the sprites first..last. Both ends of each range count as allowed,
// and columns and lines are measured within the frame.
struct CompiledRule {
  int first, last;
  int leftColumn, rightColumn, topLine, bottomLine;
  bool exactBox;  // the pixels fill the box to its edges; otherwise they lie within it
  int fewestPixels, mostPixels;
  int fewestSensors, mostSensors;  // -1: not a bicycle image
  int lowestColour, highestColour;
};

// The rows leave no gap from 89 to 151. The rider's rows come in mirrored pairs about the 44-pixel
// frame: columns 6..26 of the far left bicycle become 43 - 26 = 17 to 43 - 6 = 37 for the far
// right. A limit changed on one side has to change on the other, or CheckRiderMirrors and this
// table cannot both be met.
const CompiledRule kCompiledRules[] = {
    {89, 89, 0, 67, 0, 37, true, 1801, 1801, -1, -1, 32, 47},     // counter plate
    {90, 99, 0, 9, 0, 12, false, 39, 61, -1, -1, 32, 47},         // digits 1..9, 0
    {100, 108, 0, 15, 0, 15, true, 256, 256, -1, -1, 32, 47},     // window tiles
    {109, 109, 0, 127, 0, 18, true, 572, 572, -1, -1, 32, 47},    // name field
    {110, 110, 8, 247, 7, 31, true, 2609, 2609, -1, -1, 32, 47},  // HIGHSCORES heading
    {111, 111, 8, 247, 5, 39, true, 3019, 3019, -1, -1, 32, 47},  // masthead
    {112, 115, 6, 26, 15, 38, false, 136, 139, 54, 55, 8, 31},    // bicycle, far left
    {116, 119, 12, 24, 12, 38, false, 96, 97, 55, 55, 8, 31},     // bicycle, left
    {120, 123, 20, 23, 4, 38, false, 106, 106, 71, 71, 8, 31},    // bicycle, upright
    {124, 127, 19, 31, 12, 38, false, 96, 97, 55, 55, 8, 31},     // bicycle, right
    {128, 131, 17, 37, 15, 38, false, 136, 139, 54, 55, 8, 31},   // bicycle, far right
    {132, 135, 0, 27, 2, 30, false, 320, 330, -1, -1, 8, 31},     // body, far left
    {136, 139, 6, 25, 1, 31, false, 273, 300, -1, -1, 8, 31},     // body, left
    {140, 143, 12, 31, 0, 31, false, 270, 283, -1, -1, 8, 31},    // body, upright
    {144, 147, 18, 37, 1, 31, false, 273, 300, -1, -1, 8, 31},    // body, right
    {148, 151, 16, 43, 2, 30, false, 320, 330, -1, -1, 8, 31},    // body, far right
};

// kCrash wants each drawn pixel to count as a hit object, kHarmless wants each one ignored by the
// scan, and kAny leaves the colours unchecked.
enum class Colours { kCrash, kHarmless, kAny };

// Where a sheet sprite is drawn on a screen, and the part of the window it
// must keep to (the masthead above, the text line below).
struct ScreenPlace {
  // Where the frame's top left corner goes, not the pixel box's; CheckSheet adds the box's own
  // offset.
  int x, y;
  // First and last screen line the pixels may touch, both included.
  int top, bottom;
};

struct SheetRule {
  int first, last;
  // A width of 0 skips the height test as well.
  int frameWidth, frameHeight;  // 0: the picture chooses
  Colours colours;
  bool opaque;  // frames drawn over each other without erasing: every pixel of the box set
  bool onScreen;
  ScreenPlace place;
};

constexpr int kWindowInnerLeft = 34;
constexpr int kWindowInnerRight = 285;
constexpr int kCrashTextTop = 157;
constexpr int kWindowInnerTop = 22;
// The 39 repeats the bottom line of sprite 111 in kCompiledRules, so the two have to move
// together.
constexpr int kMastheadBottom = kTitleMastheadY + 39;  // its box ends on line 39 (below)

// The rows run without a gap from 152 to 213. A sprite left out of them would only be tested for
// being defined.
const SheetRule kSheetRules[] = {
    {152, 159, 16, 16, Colours::kCrash, false, false, {}},   // crossing object
    {160, 167, 8, 5, Colours::kHarmless, false, false, {}},  // paper in flight
    {168, 183, 20, 20, Colours::kCrash, false, false, {}},   // roadside figures
    {184, 184, 0, 0, Colours::kAny, false, true, {64, 43, kWindowInnerTop, kCrashTextTop - 1}},
    {185,
     192,
     0,
     0,
     Colours::kAny,
     true,
     true,
     {kCrashAnimationX, kCrashAnimationY, kWindowInnerTop, kCrashTextTop - 1}},
    {193,
     193,
     0,
     0,
     Colours::kAny,
     false,
     true,
     {kTitleStillX, kTitleStillY, kMastheadBottom + 1, kCrashTextTop - 1}},
    {194,
     210,
     0,
     0,
     Colours::kAny,
     true,
     true,
     {kTitleAnimationX, kTitleAnimationY, kMastheadBottom + 1, kCrashTextTop - 1}},
    {211, 211, 16, 16, Colours::kAny, true, false, {}},        // cover over an arrow
    {212, 213, 16, 16, Colours::kHarmless, false, false, {}},  // paper at its target
};

std::string Range(int low, int high) { return std::to_string(low) + ".." + std::to_string(high); }

// What the collision scan passes over, and what it takes for a crash.
bool Harmless(uint8_t colour) { return ColourClasses[colour] == kIgnore; }
// Not the opposite of Harmless: a colour of any class besides these two fails both tests.
bool Crashes(uint8_t colour) { return ColourClasses[colour] == kObjectHit; }

// The colours a crossing object is drawn in (0 draws nothing).
std::string CrashColours() {
  // Serves the message only. It takes the crash colours to be one run starting at 1 and stops at
  // the first colour outside it; the limit of 255 keeps last + 1 from wrapping to 0 in the cast.
  int last = 1;
  while (last < 255 && Crashes(static_cast<uint8_t>(last + 1))) ++last;
  return Range(1, last);
}

bool CheckColours(const SpritePicture& picture, int number, int lowest, int highest) {
  for (uint8_t colour : picture.pixels) {
    // Colour 0 is a clear pixel, so it passes whatever the range.
    if (colour != 0 && (colour < lowest || colour > highest)) {
      return FailPicture(picture, "sprite " + std::to_string(number) + " uses colour " +
                                      std::to_string(colour) + ", not " + Range(lowest, highest));
    }
  }
  return true;
}

// The window's border: two one-pixel rings with their own corner colours,
// and `inside` within them.
uint8_t BorderColour(int x, int y, int width, int height, uint8_t inside) {
  int right = width - 1 - x;
  int bottom = height - 1 - y;
  // The distance to the nearest edge, which numbers the rings from the outside in. In a 48 x 48
  // panel, pixel (1,5) has right 46 and bottom 42, so it lies on ring 1; x equals the ring but y
  // does not, which makes it inner border 45. Pixel (1,1) meets both conditions and is inner
  // corner 44.
  int ring = std::min(std::min(x, y), std::min(right, bottom));
  bool corner = (x == ring || right == ring) && (y == ring || bottom == ring);
  if (ring == 0) return corner ? kOuterCorner : kOuterBorder;
  if (ring == 1) return corner ? kInnerCorner : kInnerBorder;
  return inside;
}

// Tiles 100..108 are the 3 x 3 parts of a 48 x 48 panel.
bool CheckTile(const SpritePicture& picture, int number) {
  int tile = number - kFirstTile;
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) {
      // The tile number gives the tile's place in the panel, row by row. Tile 105 is part 5,
      // column 5 % 3 = 2 and row 5 / 3 = 1, so its pixels start at panel position (32,16) and its
      // right column lies on the outer ring.
      uint8_t expected =
          BorderColour(16 * (tile % 3) + x, 16 * (tile / 3) + y, 48, 48, kWindowFill);
      if (picture.At(x, y) != expected) {
        return FailPicture(picture, "tile " + std::to_string(number) + " pixel (" +
                                        std::to_string(x) + "," + std::to_string(y) + ") is " +
                                        std::to_string(picture.At(x, y)) + ", the frame wants " +
                                        std::to_string(expected));
      }
    }
  }
  return true;
}

// The name field is the window's border, open inside.
bool CheckNameField(const SpritePicture& picture) {
  for (int y = 0; y < 19; ++y) {
    for (int x = 0; x < 128; ++x) {
      // An inside of 0 demands clear pixels there. That leaves 128 * 19 - 124 * 15 = 572 set
      // pixels, the count its row in kCompiledRules asks for.
      uint8_t expected = BorderColour(x, y, 128, 19, 0);
      if (picture.At(x, y) != expected) {
        return FailPicture(picture, "the name field is a two-pixel border in the window's colours");
      }
    }
  }
  return true;
}

bool CheckCompiled(const SpritePictures& pictures, const CompiledRule& rule, int number) {
  const SpritePicture& picture = pictures[number];
  std::string name = "sprite " + std::to_string(number);
  PixelBox box = FindPixelBox(picture);
  // The last column and line that hold a pixel, to match the inclusive limits: left 6 and width 21
  // give 26.
  int right = box.left + box.width - 1;
  int bottom = box.top + box.height - 1;
  // The count comes first. Every row asks for at least 39 pixels, so an empty picture fails here
  // before its box is compared with anything.
  if (box.count < rule.fewestPixels || box.count > rule.mostPixels) {
    return FailPicture(picture, name + " has " + std::to_string(box.count) + " pixels, not " +
                                    Range(rule.fewestPixels, rule.mostPixels));
  }
  bool inside = box.left >= rule.leftColumn && right <= rule.rightColumn &&
                box.top >= rule.topLine && bottom <= rule.bottomLine;
  bool exact = box.left == rule.leftColumn && right == rule.rightColumn &&
               box.top == rule.topLine && bottom == rule.bottomLine;
  // An exact box must touch all four limits. Otherwise the box may be smaller, as with digits or
  // pedal phases that share one row but differ in outline.
  if (rule.exactBox ? !exact : !inside) {
    return FailPicture(picture, name + " covers columns " + Range(box.left, right) + " lines " +
                                    Range(box.top, bottom) +
                                    (rule.exactBox ? ", not " : ", outside ") +
                                    Range(rule.leftColumn, rule.rightColumn) + " / " +
                                    Range(rule.topLine, rule.bottomLine));
  }
  if (!CheckColours(picture, number, rule.lowestColour, rule.highestColour)) return false;
  if (rule.fewestSensors >= 0) {
    int sensors = CountSensors(OrderCompiledPixels(picture, true));
    if (sensors < rule.fewestSensors || sensors > rule.mostSensors) {
      return FailPicture(picture, name + " has " + std::to_string(sensors) +
                                      " sensor pixels, not " +
                                      Range(rule.fewestSensors, rule.mostSensors));
    }
  }
  // The table ends with the body images, so this covers the bicycle and the body alike.
  // CheckRiderMirrors reads two frames at the same line and relies on their sizes being equal.
  if (number >= kFirstRiderSprite) {
    const SpritePicture& first = pictures[kFirstRiderSprite];
    if (picture.frameWidth != kRiderFrameWidth || picture.frameWidth != first.frameWidth ||
        picture.frameHeight != first.frameHeight) {
      return FailPicture(picture, name + ": all rider frames are 44 wide and of one height");
    }
  }
  if (number >= kFirstTile && number < kNameField) return CheckTile(picture, number);
  if (number == kNameField) return CheckNameField(picture);
  return true;
}

// Lean groups 3 and 4 are groups 1 and 0 seen in a mirror, half a pedal turn on.
bool CheckRiderMirrors(const SpritePictures& pictures) {
  // Group 2, the upright one, has no partner and is not compared.
  for (int layer : {kFirstRiderSprite, kFirstBodySprite}) {
    for (int group : {3, 4}) {
      for (int phase = 0; phase < 4; ++phase) {
        int number = layer + 4 * group + phase;
        // Group 3 looks to group 1 and group 4 to group 0, with the pedal phase moved on by two of
        // four. For group 3, phase 1, sprite layer + 13 is compared with layer + 4 + 3 = layer +
        // 7.
        int model = layer + 4 * (4 - group) + (phase + 2) % 4;
        const SpritePicture& picture = pictures[number];
        const SpritePicture& source = pictures[model];
        for (int y = 0; y < picture.frameHeight; ++y) {
          for (int x = 0; x < picture.frameWidth; ++x) {
            // The mirror axis is the middle of the whole frame, not of the pixel box: column 6
            // must match column 37 of a 44-wide frame. Clear pixels are compared too.
            if (picture.At(x, y) != source.At(source.frameWidth - 1 - x, y)) {
              return FailPicture(picture, "sprite " + std::to_string(number) + " is not sprite " +
                                              std::to_string(model) + " mirrored");
            }
          }
        }
      }
    }
  }
  return true;
}

// Frames of a series are drawn over one another without erasing. A frame leaves nothing of its
// predecessor behind only if it covers the same box at the same place and has no clear pixel
// inside it.
bool CheckOpaqueSeries(const SpritePictures& pictures, const SheetRule& rule, int number) {
  const SpritePicture& picture = pictures[number];
  PixelBox box = FindPixelBox(picture);
  PixelBox first = FindPixelBox(pictures[rule.first]);
  // The first sprite of a series is compared with itself and passes here, so only the test for
  // holes can refuse it.
  if (box.left != first.left || box.top != first.top || box.width != first.width ||
      box.height != first.height || picture.frameWidth != pictures[rule.first].frameWidth ||
      picture.frameHeight != pictures[rule.first].frameHeight) {
    return FailPicture(picture, "sprite " + std::to_string(number) + " does not cover the box of " +
                                    std::to_string(rule.first) + ", which it is drawn over");
  }
  // As many set pixels as the box has places means that none of them is clear.
  if (box.count != box.width * box.height) {
    return FailPicture(picture, "sprite " + std::to_string(number) +
                                    " has holes, but is drawn over the frame before it");
  }
  return true;
}

bool CheckSheet(const SpritePictures& pictures, const SheetRule& rule, int number) {
  const SpritePicture& picture = pictures[number];
  std::string name = "sprite " + std::to_string(number);
  if (rule.frameWidth != 0 &&
      (picture.frameWidth != rule.frameWidth || picture.frameHeight != rule.frameHeight)) {
    return FailPicture(picture, name + " has a frame of " + std::to_string(rule.frameWidth) +
                                    " x " + std::to_string(rule.frameHeight));
  }
  PixelBox box = FindPixelBox(picture);
  // An empty picture is refused before its box is used to work out a place on the screen.
  if (box.count == 0) return FailPicture(picture, name + " has no pixels");
  for (uint8_t colour : picture.pixels) {
    if (colour == 0) continue;
    if (rule.colours == Colours::kCrash && !Crashes(colour)) {
      return FailPicture(picture, name + " uses colour " + std::to_string(colour) +
                                      ": what the rider can reach is drawn in " + CrashColours());
    }
    if (rule.colours == Colours::kHarmless && !Harmless(colour)) {
      return FailPicture(picture, name + " uses colour " + std::to_string(colour) +
                                      ", which the bicycle would take for an obstacle or an arrow");
    }
  }
  if (rule.onScreen) {
    int left = rule.place.x + box.left;
    int top = rule.place.y + box.top;
    if (left < kWindowInnerLeft || left + box.width - 1 > kWindowInnerRight ||
        top < rule.place.top || top + box.height - 1 > rule.place.bottom) {
      return FailPicture(picture, name + " lies at x " + Range(left, left + box.width - 1) +
                                      ", y " + Range(top, top + box.height - 1) +
                                      " on the screen, outside x " +
                                      Range(kWindowInnerLeft, kWindowInnerRight) + ", y " +
                                      Range(rule.place.top, rule.place.bottom));
    }
  }
  return rule.opaque ? CheckOpaqueSeries(pictures, rule, number) : true;
}

}  // namespace

bool CheckSpritePictures(const SpritePictures& pictures) {
  for (int number = 0; number < kSpriteNumbers; ++number) {
    // This loop has to finish before any rule is applied, because some rules read a second
    // picture: the first rider frame, a mirror model or the first frame of a series.
    if (!pictures[number].Defined()) {
      std::fprintf(stderr, "assets/sprites: sprite %d is made nowhere\n", number);
      return false;
    }
  }
  for (const CompiledRule& rule : kCompiledRules) {
    for (int number = rule.first; number <= rule.last; ++number) {
      if (!CheckCompiled(pictures, rule, number)) return false;
    }
  }
  // Runs after the compiled rules, which have by then established that the rider frames share one
  // size.
  if (!CheckRiderMirrors(pictures)) return false;
  for (const SheetRule& rule : kSheetRules) {
    for (int number = rule.first; number <= rule.last; ++number) {
      if (!CheckSheet(pictures, rule, number)) return false;
    }
  }
  return true;
}
