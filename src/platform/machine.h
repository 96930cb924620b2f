// The state of the emulated PC, shared by the files of the platform and seen
// by nothing outside it. One static record, reset as a whole at power-on.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/host_files.h"
#include "platform/pc.h"

namespace pc::machine {

// ---- ports -------------------------------------------------------------------
constexpr uint16_t kPicCommandPort = 0x20;
constexpr uint16_t kKeyboardDataPort = 0x60;
constexpr uint16_t kGamePort = 0x201;
constexpr uint16_t kSequencerIndexPort = 0x3C4;
constexpr uint16_t kSequencerDataPort = 0x3C5;
constexpr uint16_t kDacWriteIndexPort = 0x3C8;
constexpr uint16_t kDacDataPort = 0x3C9;
constexpr uint16_t kGraphicsIndexPort = 0x3CE;
constexpr uint16_t kGraphicsDataPort = 0x3CF;
constexpr uint16_t kCrtcIndexPort = 0x3D4;
constexpr uint16_t kCrtcDataPort = 0x3D5;
constexpr uint16_t kInputStatusPort = 0x3DA;

// ---- register numbers ----------------------------------------------------------
constexpr uint8_t kSequencerMapMask = 0x02;
constexpr uint8_t kSequencerMemoryMode = 0x04;
constexpr uint8_t kGraphicsReadMapSelect = 0x04;
constexpr uint8_t kGraphicsMode = 0x05;
constexpr uint8_t kGraphicsMisc = 0x06;
constexpr uint8_t kGraphicsBitMask = 0x08;
constexpr uint8_t kCrtcStartHigh = 0x0C;
constexpr uint8_t kCrtcStartLow = 0x0D;
constexpr uint8_t kCrtcOffset = 0x13;
constexpr uint8_t kCrtcUnderline = 0x14;
constexpr uint8_t kCrtcModeControl = 0x17;

constexpr uint8_t kKeyboardVector = 0x09;
constexpr uint8_t kCriticalErrorVector = 0x24;
constexpr uint8_t kNonSpecificEoi = 0x20;
constexpr uint16_t kInterruptFlag = 0x0200;

constexpr uint8_t kTextMode = 0x03;
constexpr uint8_t kGraphicsMode256 = 0x13;
constexpr uint8_t kKeepMemoryFlag = 0x80;

constexpr size_t kPlaneSize = 65536;
constexpr size_t kDacSize = 256 * 3;
constexpr size_t kBiosDataSize = 256;
constexpr size_t kKeyQueueSize = 64;
constexpr int kDosHandles = 20;
constexpr int kStandardHandles = 5;

struct Clock {
  uint64_t now = 0;
  uint64_t frame = 0;
  uint64_t nextRetrace = kTicksPerFrame;  // tick at which frame + 1 begins
};

// A poll of a port that returns what the previous read returned, with no other
// access in between, is a spin: time may jump to the next change.
struct SpinWatch {
  bool armed = false;
  uint16_t port = 0;
  uint8_t value = 0;
};

// What the sequencer and graphics registers make of a video memory access,
// derived whenever one of them is written, so that an access decodes nothing.
struct VideoAccess {
  uint8_t writePlanes;  // the planes of the map mask, bits 0-3
  uint8_t fromCpu;      // the bits a write takes from the CPU byte, the rest from the latches
  uint8_t readPlane;    // read map select
};

struct Vga {
  uint8_t planes[4][kPlaneSize];
  uint8_t latches[4];
  uint8_t sequencerIndex;
  uint8_t sequencer[8];
  uint8_t graphicsIndex;
  uint8_t graphics[16];
  uint8_t crtcIndex;
  uint8_t crtc[32];
  uint8_t dac[kDacSize];
  uint8_t dacWriteIndex;
  uint8_t dacComponent;  // 0 red, 1 green, 2 blue
  uint8_t biosMode;      // as last set, bit 7 = memory kept
  VideoAccess access;
};

// What the adapter scans out, taken at each vertical retrace.
struct Display {
  uint16_t startAddress = 0;
  uint16_t lineOffset = 0;
  bool dirty = true;  // something shown changed since the last retrace
  uint64_t version = 0;
};

struct Cpu {
  bool interruptsEnabled = true;
  InterruptHandler vectors[256] = {};
};

struct KeyEvent {
  bool typed;  // a character of typed text, not a scan code byte
  uint8_t byte;
};

struct KeyboardController {
  KeyEvent queue[kKeyQueueSize] = {};
  size_t head = 0;
  size_t count = 0;
  uint8_t data = 0;           // the byte port 0x60 shows
  bool raised = false;        // IRQ 1 already raised for the byte at the head
  bool irqInService = false;  // until the handler's end of interrupt
};

struct GamePort {
  bool connected[2] = {false, false};
  double position[4] = {0, 0, 0, 0};
  bool pressed[4] = {false, false, false, false};
  uint64_t oneShotEnd[4] = {0, 0, 0, 0};
};

struct DosHandle {
  enum class Kind { kFree, kDevice, kFile } kind = Kind::kFree;
  HostFileHandle hostFile = 0;
  bool readable = false;
  bool writable = false;
  bool written = false;
  std::string path;  // the host file, for the files kept on a failed read
};

// A file of the game directory that DOS never replaces or removes, and why.
struct KeptFile {
  std::string path;
  std::string reason;
};

struct Dos {
  DosHandle handles[kDosHandles];
  bool scanCodePending = false;  // 06h owes the scan code of an extended key
  uint8_t pendingScanCode = 0;
  std::string currentDirectory;
  std::string dataDirectory;
  DosTime clock{0, 0, 0, 0};
  std::vector<KeptFile> keptFiles;     // existing files that could not be read
  std::vector<std::string> filesTold;  // the host knows why they stay
};

struct Machine {
  bool on = false;
  Host* host = nullptr;
  Clock clock;
  SpinWatch spin;
  Vga vga;
  Display display;
  Cpu cpu;
  KeyboardController keyboard;
  uint8_t biosData[kBiosDataSize];
  GamePort gamePort;
  Dos dos;
};

extern Machine PcState;

// Every PC call the game makes starts here: a machine that is off throws, and
// any access ends a spin.
void EnterCall();
// After a host callback: the host may have switched the machine off.
void ThrowIfOff();

// clock.cpp
void AdvanceBy(uint64_t ticks);
void AdvanceTo(uint64_t tick);
uint8_t InputStatusNow();
uint64_t NextInputStatusChange();
uint8_t ReadInputStatus();
void SkipShownLinesThatCannotEndWait(uint8_t mask, uint8_t wanted);
void ResetClock();

// crtc.cpp
void LatchDisplayAtRetrace();
Screen CurrentScreen();
void MarkDisplayChanged();

// dac.cpp
void SetDacWriteIndex(uint8_t index);
void WriteDacData(uint8_t value);

// video_memory.cpp
void DeriveVideoAccess();

// vga_registers.cpp: the index/data port pairs
uint8_t ReadVgaPort(uint16_t port);
void WriteVgaPort(uint16_t port, uint8_t value);

// bios_video.cpp
void ResetVideo();

// interrupts.cpp
void InterruptWindow();
void CallInterruptHandler(uint8_t vector, InterruptFrame& frame);
void ResetInterrupts();

// keyboard_controller.cpp
bool KeyboardWantsService();
void ServeKeyboard();
uint8_t ReadKeyboardData();
void WritePicCommand(uint8_t value);
void ResetKeyboardController();

// bios_keyboard.cpp
void BiosKeyboardHandler(InterruptFrame& frame);
bool PutBiosKey(uint16_t word);
bool TakeBiosKey(uint16_t& word);
void ResetBiosData();

// game_port.cpp
void StartGamePortOneShots();
uint8_t ReadGamePort();

// dos_files.cpp
void CloseAllDosHandles();
void ResetDosHandles();

// dos_console.cpp
void DefaultCriticalErrorHandler(InterruptFrame& frame);

}  // namespace pc::machine
