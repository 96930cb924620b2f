// The PC the game runs on: a small emulation of exactly the hardware and
// firmware that Die Zepo touches. Ports, video memory, interrupts, BIOS and DOS
// services are reached through this one header; nothing in here knows the game.
//
// Every call may raise pc::PowerOff when the machine is switched off (window
// closed, frame limit reached); the entry point lets it unwind the game.
#pragma once

#include <cstdint>
#include <string>

namespace pc {

// ---- Emulated time -------------------------------------------------------
// One tick is one dot of the 25.175 MHz VGA dot clock folded to 800 ticks per
// scan line; a frame is 449 lines, 70 frames per second.
constexpr uint32_t kTicksPerLine = 800;
constexpr uint32_t kLinesPerFrame = 449;
constexpr uint64_t kTicksPerFrame = uint64_t{kTicksPerLine} * kLinesPerFrame;
constexpr uint32_t kFramesPerSecond = 70;

// Now, FrameNumber, InterruptsEnabled and IsOn only look; they never throw.
uint64_t Now();           // emulated ticks since power-on
// The frame now running: 0 from power-on, F from the start of the F-th
// vertical retrace (the frame the latest Host::OnRetrace was called with).
uint64_t FrameNumber();

// The idle point: a loop that polls without touching a port calls this once
// per pass. Advances emulated time by one scan line and opens an interrupt window.
void Idle();

// Thrown out of any PC call once the machine is powered off.
struct PowerOff {};

// ---- CPU flags and interrupts --------------------------------------------
struct InterruptFrame {
  uint8_t al = 0;  // AL as the handler leaves it (the critical-error answer)
};
using InterruptHandler = void (*)(InterruptFrame&);

void Cli();
void Sti();
bool InterruptsEnabled();
// pushf/cli ... popf as one pair
uint16_t SaveFlagsAndDisable();
void RestoreFlags(uint16_t flags);

// ---- I/O ports -------------------------------------------------------------
// 0x3C4/5 sequencer, 0x3CE/F graphics controller, 0x3D4/5 CRT controller,
// 0x3DA input status, 0x3C8/9 DAC, 0x60 keyboard data, 0x20 PIC command,
// 0x201 game port. Unmodelled ports read 0xFF and ignore writes.
// A read of 0x3DA or 0x201 takes about a microsecond of emulated time. A read
// of 0x3DA that would return what the previous access, a read of 0x3DA too,
// returned completes at the next change of its bits instead, so a retrace wait
// costs about two reads a shown line. Reads of 0x201 never jump: a loop that
// counts them measures the joystick.
uint8_t In(uint16_t port);
void Out(uint16_t port, uint8_t value);
// out dx, ax: index in the low byte, data in the high byte (port and port + 1)
void OutW(uint16_t port, uint16_t value);

// ---- Video memory at A000:0000 -------------------------------------------
// A read loads the four latches and returns the plane chosen by read map
// select; a write goes through the sequencer map mask, the write mode and the
// bit mask. Offsets are 16-bit and wrap as on the adapter.
uint8_t ReadVideo(uint16_t offset);
void WriteVideo(uint16_t offset, uint8_t value);

// ---- BIOS ------------------------------------------------------------------
uint8_t BiosGetVideoMode();          // int 10h, ah = 0Fh
void BiosSetVideoMode(uint8_t mode); // int 10h, ah = 00h (bit 7 keeps memory)
// BIOS data area, segment 0040h: offset 0x1A head, 0x1C tail of the keyboard
// buffer (which lives at 0x1E..0x3D). Offsets are bounded to the 256-byte area.
uint16_t ReadBiosWord(uint16_t offset);
void WriteBiosWord(uint16_t offset, uint16_t value);

// ---- DOS (int 21h) ---------------------------------------------------------
// File handles are small integers; functions return the DOS result with the
// carry flag folded in: a negative value is the DOS error code negated.
int DosOpen(const char* dosPath, uint8_t accessMode);          // 3Dh
int DosCreate(const char* dosPath, uint16_t attribute);        // 3Ch (truncates)
int DosRead(int handle, void* buffer, uint16_t count);         // 3Fh
int DosWrite(int handle, const void* buffer, uint16_t count);  // 40h
int DosClose(int handle);                                      // 3Eh
int DosDelete(const char* dosPath);                            // 41h
// 56h. Replaces an existing file of the new name in one step, as a rename on
// the host does (plain DOS would refuse), so a file rewritten through a
// temporary name is never half there.
int DosRename(const char* fromDosPath, const char* toDosPath);

struct DosTime {
  uint8_t hours, minutes, seconds, hundredths;
};
DosTime DosGetTime();                 // 2Ch
void DosPutChar(char c);              // 02h, standard output
// 06h with DL = FFh: direct console input without echo and without waiting.
// Returns false (ZF set) when no character is ready. An extended key gives 0
// first and its scan code on the next call.
bool DosDirectConsoleInput(uint8_t& character);
InterruptHandler DosGetVector(uint8_t number);            // 35h
void DosSetVector(uint8_t number, InterruptHandler handler);  // 25h

// ---- Power-on and the host side ---------------------------------------------
// The picture now on the screen, as the adapter scans it out.
struct Screen {
  uint16_t startAddress;   // CRTC start address latched at the last retrace
  uint16_t lineOffset;     // bytes per line (2 x the CRTC offset register)
  uint8_t mode;            // BIOS mode number (0x13 graphics, 0x03 text)
  const uint8_t* planes[4];  // 65,536 bytes each
  const uint8_t* dac;      // 256 x 3 six-bit values
  uint64_t version;        // changes whenever anything above could have changed
};

// Converts the screen into 320 x 200 RGB pixels (8 bits a component).
void RenderScreen(const Screen& screen, uint8_t* rgb320x200);

class Host {
 public:
  virtual ~Host() = default;
  // Called as each vertical retrace begins, with the frame that begins now.
  // The host presents, paces and feeds input (pc::Keyboard... below) here.
  virtual void OnRetrace(uint64_t frame, const Screen& screen) = 0;
  // Text written through DOS character output (the text-mode terminal).
  virtual void OnConsoleOutput(char c) = 0;
  // DOS refused to replace or remove a file of the game directory: it
  // exists but could not be read (replacing it would lose what it holds),
  // or it is read-only. The game is told only the DOS error, as on a real
  // PC; the host may say why. Once per file and power-on: the host path and
  // the reason in words.
  virtual void OnFileKept(const std::string& /*path*/, const std::string& /*reason*/) {}
};

struct Config {
  // The DOS current directory; DOS paths resolve below it and never outside.
  std::string currentDirectory;
  // Where the game's DATA\ subdirectory is mounted from (empty: the current
  // directory's own DATA folder). An installed game keeps its data read-only
  // in the install prefix and its highscores in the user's data directory.
  std::string dataDirectory;
  DosTime clock{0, 0, 0, 0};  // DOS time of day at power-on
};

// Resets the whole machine and begins frame 0: host.OnRetrace(0, ...) is
// called before PowerOn returns.
void PowerOn(const Config& config, Host& host);
// The next PC call throws PowerOff; from inside Host::OnRetrace, the throw
// comes as the callback returns.
void SwitchOff();
bool IsOn();

// Input from the host, delivered at the next interrupt window. Typed text
// reaches the BIOS keyboard buffer only while the BIOS handler holds
// interrupt vector 9, in order with the scan code bytes; under any other
// handler it is lost, as keys are that the handler does not pass on.
void KeyboardSendScanCode(uint8_t byte);   // one raw set-1 byte
void KeyboardTypeCharacter(uint8_t cp437); // typed text for the BIOS buffer
// Game port: axis 0..3 = A X, A Y, B X, B Y; position -1.0 .. 1.0
void GamePortConnect(int stick, bool connected);
void GamePortSetAxis(int axis, double position);
void GamePortSetButton(int button, bool pressed);  // 0..3 = A1, A2, B1, B2

}  // namespace pc
