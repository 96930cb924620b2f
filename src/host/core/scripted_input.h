// The events of an input script or a recording, handed out as the frames
// they name begin.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "host/core/input_script.h"

class ScriptedInput {
 public:
  explicit ScriptedInput(std::vector<InputEvent> events = {}) : events_(std::move(events)) {}

  // Calls deliver(event) for every event due by frame that has not been
  // handed out yet, in their order.
  template <typename Deliver>
  void DeliverDue(uint64_t frame, Deliver deliver) {
    while (next_ < events_.size() && events_[next_].frame <= frame) deliver(events_[next_++]);
  }

 private:
  std::vector<InputEvent> events_;  // in frame order
  size_t next_ = 0;
};
