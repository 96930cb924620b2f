/*
 * Builds one frame's JSON object by appending to a string, with the ride's fields only while a
 * ride is on.
 */
#include "host/core/trace_line.h"

namespace {

void AddField(std::string& line, const char* name, long long value) {
  // The comma leads each field, so the object must already hold one; FormatTraceLine opens it with
  // frame.
  line += ",\"";
  line += name;
  line += "\":";
  // Values go out as bare numbers, and names are not escaped, so they must need no escaping.
  line += std::to_string(value);
}

}  // namespace

std::string FormatTraceLine(uint64_t frame, const GameSnapshot& snapshot) {
  std::string line = "{\"frame\":" + std::to_string(frame);
  line += ",\"screen\":\"";
  line += GameScreenName(snapshot.screen);
  line += "\"";
  AddField(line, "flowStatus", snapshot.flowStatus);
  if (snapshot.inRide) {
    AddField(line, "roadPosition", snapshot.roadPosition);
    AddField(line, "viewY", snapshot.viewY);
    AddField(line, "speed", snapshot.speed);
    AddField(line, "targetSpeed", snapshot.targetSpeed);
    AddField(line, "progress", snapshot.progress);
    AddField(line, "riderX", snapshot.riderX);
    AddField(line, "lean", snapshot.lean);
    AddField(line, "leanFrame", snapshot.leanFrame);
    AddField(line, "deliveries", snapshot.deliveries);
    AddField(line, "hitCount", snapshot.hitCount);
  }
  line += "}";
  return line;
}
