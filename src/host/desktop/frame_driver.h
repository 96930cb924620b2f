// What every host does as a frame begins, whether it has a window or not:
// power off at the frame limit, write the frame's trace line and pictures,
// and hand the PC the input of that frame (scripted, replayed or live),
// recording it when asked, and at the end the frame the session ended on;
// keep each ride that enters the highscore table; and step the ghost, if
// there is one, beside the player's ride.
#pragma once

#include <cstdint>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "flow/game.h"
#include "host/core/ghost_rider.h"
#include "host/core/ghost_track.h"
#include "host/core/host_options.h"
#include "host/core/input_recording.h"
#include "host/core/input_script.h"
#include "host/core/kept_rides.h"
#include "host/core/screen_picture.h"
#include "host/core/scripted_input.h"
#include "platform/pc.h"

struct FrameDriverSetup {
  std::optional<uint64_t> frames;  // power off when this frame begins (a replay's end too)
  std::vector<ShotRequest> shots;
  std::string traceFile;                       // "" = no trace
  std::string recordFile;                      // "" = no recording
  RecordingHeader recordingHeader;             // written at the top of the recording
  std::vector<InputEvent> script;              // in frame order
  std::map<uint64_t, uint64_t> expectedTicks;  // a replay's recorded ticks
  bool acceptLiveInput = true;                 // false while replaying: the recording alone speaks
  std::string keptRidesFolder;                 // the game folder whose rides are kept ("" = none)
  std::string highscoresAtStart;               // the table the session began with, kept with them
  std::optional<GhostTrack> ghost;             // the ride to ride against
};

class FrameDriver {
 public:
  // Opens the trace and the recording; false (with a message) when one cannot be created.
  bool Open(const FrameDriverSetup& setup, std::string& error);
  // At the retrace that begins frame, showing screen.
  void BeginFrame(uint64_t frame, const pc::Screen& screen);
  // Live input from a window: delivered when the next frame begins (dropped
  // during a replay).
  void AddLiveEvent(const InputEvent& event);
  // Draws the ghost over the picture of frame just taken, before the frame
  // begins or after; true when it drew anything.
  bool DrawGhost(uint64_t frame, ScreenPicture& picture);
  // The frame at whose beginning the session ended: the one the PC was
  // switched off at (frame limit, window closed), else the one after the
  // last that began (the game returned to DOS during it).
  std::optional<uint64_t> SessionEnd() const;
  // Ends the recording with the session's end and closes the files; false
  // (with the messages) when a picture, the trace or the recording could not
  // be written, or a replay went its own way.
  bool Finish(std::string& errors);

 private:
  void WriteTraceLine(uint64_t frame, const GameSnapshot& game);
  void SaveShots(uint64_t frame, const pc::Screen& screen);
  void FollowGhost(uint64_t frame);
  void DrawGhostOverShot(uint64_t frame, const pc::Screen& screen, std::vector<uint8_t>& rgb);
  void Deliver(InputEvent event, uint64_t frame);
  void CheckReplayTick(uint64_t frame);
  void KeepRideEnteringTable(uint64_t frame, const GameSnapshot& game);

  FrameDriverSetup setup_;
  std::FILE* trace_ = nullptr;
  InputRecorder recorder_;
  SessionRecording session_;
  TableEntryWatch tableEntry_;
  std::optional<GhostRider> ghost_;
  std::optional<uint64_t> ghostFollowed_;  // the frame the ghost has been stepped to
  ScriptedInput script_;
  std::vector<InputEvent> live_;
  std::string problems_;
  bool replayDiverged_ = false;
  std::optional<uint64_t> lastBegun_;
  std::optional<uint64_t> switchedOffAt_;
};
