/*
 * Cuts the rider out of each emulated picture and stores it as brightness values. Watch is the
 * entry point: while a ride runs it appends to current_, at the ride's end it moves that to
 * ended_, and on the result screen Keep weighs the scored ride against best_. Take hands over the
 * result once watching is finished.
 */
#include "host/core/ghost_track.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace {

constexpr uint8_t kObjectColours = 48;  // colours 0 to 47 belong to sprites, the rest to the road

// The brightness of a DAC colour, 1 to 255.
uint8_t Shade(const uint8_t* dac, uint8_t colour) {
  const uint8_t* entry = dac + 3 * colour;
  const int r = pc::ExpandDacComponent(entry[0]);
  const int g = pc::ExpandDacComponent(entry[1]);
  const int b = pc::ExpandDacComponent(entry[2]);
  // At least 1, because 0 in the track means that the rider is not there; black therefore becomes
  // 1.
  return static_cast<uint8_t>(std::max(1, (3 * r + 6 * g + b) / 10));
}

}  // namespace

void GhostTrackRecorder::Watch(const GameSnapshot& game, const pc::Screen& screen) {
  const bool running = game.inRide && game.flowStatus == 0;
  if (running) {
    AddFrame(game, screen);
  } else if (!current_.frames.empty()) {
    // A ride that never reached its result screen is replaced here by the next one that ends.
    ended_ = std::move(current_);
    current_ = GhostTrack{};
    // The offsets in shown_ refer to the shades just moved away and would be wrong for the next
    // ride.
    shown_.clear();
  }
  if (game.screen == GameScreen::kResult && ended_) {
    ended_->scored = true;
    ended_->score = game.score;
    Keep(std::move(*ended_));
    // Emptied so that the further frames of the result screen do not score the ride again.
    ended_.reset();
  }
}

void GhostTrackRecorder::AddFrame(const GameSnapshot& game, const pc::Screen& screen) {
  GhostFrame frame{game.viewY, game.riderLeft, game.riderTop, 0, 0, current_.shades.size()};
  colours_.resize(size_t{screen.width} * screen.height);
  const bool shows = screen.width == pc::kGraphicsPictureWidth &&
                     screen.height == pc::kGraphicsPictureHeight &&
                     pc::RenderScreenColours(screen, colours_.data());
  if (shows && game.riderWidth > 0 && game.riderHeight > 0) {
    frame.width = game.riderWidth;
    frame.height = game.riderHeight;
    // Keyed by the box's size too: the same bytes in another shape are another picture.
    shades_.assign(reinterpret_cast<const char*>(&frame.width), sizeof frame.width);
    shades_.append(reinterpret_cast<const char*>(&frame.height), sizeof frame.height);
    const size_t sizeBytes = shades_.size();
    for (int y = frame.top; y < frame.top + frame.height; ++y) {
      for (int x = frame.left; x < frame.left + frame.width; ++x) {
        uint8_t shade = 0;
        if (x >= 0 && y >= 0 && x < screen.width && y < screen.height) {
          const uint8_t colour = colours_[size_t{static_cast<unsigned>(y)} * screen.width + x];
          if (colour < kObjectColours) shade = Shade(screen.dac, colour);
        }
        shades_.push_back(static_cast<char>(shade));
      }
    }
    // If the same picture is already kept, emplace changes nothing and returns the old entry,
    // whose offset the frame then shares.
    const auto kept = shown_.emplace(shades_, current_.shades.size());
    if (kept.second) {
      const auto added = shades_.begin() + static_cast<std::ptrdiff_t>(sizeBytes);
      current_.shades.insert(current_.shades.end(), added, shades_.end());
    }
    frame.firstShade = kept.first->second;
  }
  // Added even when no rider was captured, so that the index in frames remains the number of
  // frames since the ride began.
  current_.frames.push_back(frame);
}

void GhostTrackRecorder::Keep(GhostTrack track) {
  // On equal scores the earlier ride stays.
  if (!best_ || track.score > best_->score) best_ = std::move(track);
}

// Moves the ride out of the recorder, so it is meant to be called once, at the end.
std::optional<GhostTrack> GhostTrackRecorder::Take() {
  if (best_) return std::move(best_);
  if (ended_) return std::move(ended_);
  if (!current_.frames.empty()) return std::move(current_);
  return std::nullopt;
}
