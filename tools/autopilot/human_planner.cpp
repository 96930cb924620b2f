#include "human_planner.h"

#include <algorithm>
#include <set>
#include <tuple>

#include "ride/motion.h"

namespace {

constexpr int kTapLengths[] = {3, 6, 10, 15};  // frames a key is held, a short tap to a long one
constexpr int kLongestLook = 210;              // frames ahead the model thinks at most
constexpr int kRoadToPixel = 128;              // speed units a frame per pixel a frame
constexpr int kPositionToPixel = 64;
constexpr int kBlockPixels = 16;
constexpr int kHandSlip = 1;  // frames a tap may be held shorter or longer than meant

struct Outlook {
  int clearFrames = 0;
  int arrows = 0;
  int roughFrames = 0;  // on ground that shakes the bicycle
  int leanLeft = 0;     // lean at the end, its size
};

bool Better(const Outlook& a, const Outlook& b) {
  return std::make_tuple(a.clearFrames, a.arrows, -a.roughFrames, -a.leanLeft) >
         std::make_tuple(b.clearFrames, b.arrows, -b.roughFrames, -b.leanLeft);
}

std::vector<Tap> TapChoices(uint64_t start) {
  std::vector<Tap> choices = {Tap{start, 0, Steering::kNone}};
  for (int frames : kTapLengths) {
    choices.push_back(Tap{start, frames, Steering::kLeft});
    choices.push_back(Tap{start, frames, Steering::kRight});
  }
  return choices;
}

bool HitsMoving(const Sight& sight, int x, int y, int n) {
  for (const SeenThing& thing : sight.moving) {
    const int shift = static_cast<int>(thing.speedX * n);
    if (x < thing.left + shift || x > thing.right + shift || y < thing.top || y > thing.bottom) {
      continue;
    }
    for (const auto& [px, py] : thing.pixels) {
      if (px + shift == x && py == y) return true;
    }
  }
  return false;
}

// How the plan's bicycle would fare on the road seen, frame by frame from the
// decision on.
Outlook Foresee(const Sight& sight, const RiderSeen& rider, const TapSchedule& taps, uint64_t now) {
  Outlook outlook;
  const int speed = std::max<int>(rider.speed, 1);
  const int look = std::min(kLongestLook, rider.centreY * kRoadToPixel / speed);
  int16_t lean = rider.lean;
  int16_t riderX = rider.riderX;
  std::set<int> arrows;
  for (int n = 1; n <= look; ++n) {
    const Steering key = taps.KeyAt(now + static_cast<uint64_t>(n));
    lean = LeanAfterKeys(lean, key == Steering::kLeft, key == Steering::kRight);
    riderX = RiderXAfter(riderX, lean);
    const int centreX = riderX / kPositionToPixel;
    const int climb = speed * n / kRoadToPixel;  // the road come down since the decision
    const size_t picture = static_cast<size_t>(LeanFrameOf(lean));
    if (picture >= rider.touching.size()) break;
    bool hit = false;
    bool rough = false;
    for (const auto& [dx, dy] : rider.touching[picture]) {
      const int x = centreX + dx;
      const int y = rider.centreY + dy - climb;
      if (x < 0 || x >= kSightWidth || y < 0 || y >= kSightHeight) continue;
      const int cell = y * kSightWidth + x;
      if (sight.still[cell] || HitsMoving(sight, x, y + sight.scroll, n)) {
        hit = true;
        break;
      }
      rough = rough || sight.rough[cell];
      if (sight.arrow[cell]) {
        arrows.insert((y + sight.scroll) / kBlockPixels * kSightWidth + x / kBlockPixels);
      }
    }
    if (hit) break;
    outlook.clearFrames = n;
    outlook.roughFrames += rough;
  }
  outlook.arrows = static_cast<int>(arrows.size());
  outlook.leanLeft = std::abs(lean);
  return outlook;
}

// The plan as the hand may carry it out: the tap it commits to now held a
// frame shorter or longer; a player counts on the worst of them.
Outlook UnsteadyOutlook(const Sight& sight, const RiderSeen& rider, const TapSchedule& scheduled,
                        const Tap& tap, const Tap& later, uint64_t now) {
  Outlook worst;
  bool any = false;
  for (int slip = -kHandSlip; slip <= kHandSlip; ++slip) {
    if (tap.direction == Steering::kNone && slip != 0) continue;
    Tap held = tap;
    held.frames = std::max(1, tap.frames + slip);
    TapSchedule plan = scheduled;
    plan.Add(held);
    plan.Add(later);
    const Outlook outlook = Foresee(sight, rider, plan, now);
    if (!any || Better(worst, outlook)) worst = outlook;
    any = true;
  }
  return worst;
}

}  // namespace

void TapSchedule::Add(Tap tap) {
  if (tap.direction == Steering::kNone || tap.frames <= 0) return;
  if (!taps_.empty()) {
    const Tap& last = taps_.back();
    tap.start = std::max(tap.start, last.start + static_cast<uint64_t>(last.frames));
  }
  taps_.push_back(tap);
}

Steering TapSchedule::KeyAt(uint64_t frame) const {
  for (const Tap& tap : taps_) {
    if (frame >= tap.start && frame < tap.start + static_cast<uint64_t>(tap.frames)) {
      return tap.direction;
    }
  }
  return Steering::kNone;
}

void TapSchedule::Drop(uint64_t frame) {
  taps_.erase(std::remove_if(taps_.begin(), taps_.end(),
                             [frame](const Tap& tap) {
                               return tap.start + static_cast<uint64_t>(tap.frames) < frame;
                             }),
              taps_.end());
}

Tap ChooseTap(const Sight& sight, const RiderSeen& rider, const TapSchedule& scheduled,
              uint64_t now, const PlanTiming& timing) {
  const uint64_t first = now + static_cast<uint64_t>(timing.reaction);
  const uint64_t second = first + static_cast<uint64_t>(timing.interval);
  Tap chosen{first, 0, Steering::kNone};
  Outlook best;
  bool any = false;
  for (const Tap& tap : TapChoices(first)) {
    // The best the next decision could make of it.
    Outlook outlook;
    bool anyLater = false;
    for (const Tap& later : TapChoices(second)) {
      const Outlook candidate = UnsteadyOutlook(sight, rider, scheduled, tap, later, now);
      if (!anyLater || Better(candidate, outlook)) outlook = candidate;
      anyLater = true;
    }
    if (!any || Better(outlook, best)) {
      best = outlook;
      chosen = tap;
    }
    any = true;
  }
  return chosen;
}
