// The PC the game runs on: a small emulation of exactly the hardware and
// firmware that Die Zepo touches. Ports, video memory, interrupts, BIOS and DOS
// services are reached through this one header; nothing in here knows the game.
//
// Every call may raise pc::PowerOff when the machine is switched off (window
// closed, frame limit reached); the entry point lets it unwind the game.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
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
uint64_t Now();  // emulated ticks since power-on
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

// ---- Runs, the status wait and the bus monitor ------------------------------
// The loops the game spends its time in, each one call that stands for the
// loop of byte calls written beside it. Each leaves the planes, the latches,
// the display, the clock and every interrupt window exactly as that loop
// does, under any register state; offsets wrap at 64 KB as they do there. A
// run of no bytes makes no access at all. Not modelled: the time the CPU's
// own instructions would take (none, as for the byte calls).

// A copy through the latches, as rep movsb does it:
//   for n = 0 .. count - 1: ReadVideo(from + n), then WriteVideo(d + n, 0)
//   for each destination d in the order given.
void CopyVideoThroughLatches(uint16_t from, uint16_t count, std::initializer_list<uint16_t> to);

// Bytes to offsets of their own from a base, as the pixels of a compiled
// image go into the plane of the map mask:
//   for n = 0 .. count - 1: WriteVideo(base + offsets[n], values[n])
void WriteVideoBytes(uint16_t base, const uint16_t* offsets, const uint8_t* values, uint16_t count);

// The wait on the input status port:
//   wait: in al, dx (0x3DA) / and al, mask / cmp al, wanted / jne wait
// Returns the status its last read returned. Every read is made as In(0x3DA)
// makes it, with its ticks, its jump over a spin, its interrupt window and the
// retraces it crosses (Host::OnRetrace, PowerOff from there); only the reads
// of the shown lines that cannot end the wait, two a line, are answered
// together in closed form, so the wait costs the host a few reads however
// many lines it lasts. Emulated cost: exactly that of the loop's reads. A wait
// for bits the port never shows lasts until power-off.
uint8_t WaitInputStatus(uint8_t mask, uint8_t wanted);

// Sees every port write the game makes (each Out, both halves of an OutW) as
// the write happens, before the device takes it; pc::Now() is its tick. For
// tests that pin down when the game does what. nullptr, the default, watches
// nothing; power-on keeps the watch. Costs no emulated time.
using PortWriteWatch = void (*)(uint16_t port, uint8_t value);
void WatchPortWrites(PortWriteWatch watch);

// ---- BIOS ------------------------------------------------------------------
uint8_t BiosGetVideoMode();  // int 10h, ah = 0Fh
// int 10h, ah = 00h (bit 7 keeps memory). Mode 03h also loads the character
// set, homes the cursor and (without bit 7) clears the screen to blanks.
void BiosSetVideoMode(uint8_t mode);
// int 10h, ah = 0Eh: writes a character at the cursor of the text screen and
// moves the cursor on; bell, backspace, line feed and carriage return move it
// as a terminal does, and the screen scrolls up from the last line. In the
// graphics mode nothing is drawn (not modelled). Takes no emulated time.
void BiosWriteTeletype(char c);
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
DosTime DosGetTime();     // 2Ch
void DosPutChar(char c);  // 02h, standard output
// 06h with DL = FFh: direct console input without echo and without waiting.
// Returns false (ZF set) when no character is ready. An extended key gives 0
// first and its scan code on the next call.
bool DosDirectConsoleInput(uint8_t& character);
InterruptHandler DosGetVector(uint8_t number);                // 35h
void DosSetVector(uint8_t number, InterruptHandler handler);  // 25h

// ---- Power-on and the host side ---------------------------------------------
// The pictures the adapter makes: mode 13h's 320 x 200 pixels, and the text
// mode's 80 x 25 character cells of 9 x 16 dots, 720 x 400. Both fill the
// same 4:3 tube.
constexpr uint16_t kGraphicsPictureWidth = 320;
constexpr uint16_t kGraphicsPictureHeight = 200;
constexpr uint16_t kTextPictureWidth = 720;
constexpr uint16_t kTextPictureHeight = 400;
constexpr size_t kLargestPictureBytes = size_t{kTextPictureWidth} * kTextPictureHeight * 3;

// The text mode's cursor as the CRT controller shows it.
struct TextCursor {
  uint16_t address;   // the cell it stands on (CRTC 0Eh/0Fh)
  uint8_t firstLine;  // of the 16 lines of the cell (CRTC 0Ah)
  uint8_t lastLine;   // (CRTC 0Bh)
  bool shown;         // switched on and in the lit half of its blink
};

// The picture now on the screen, as the adapter scans it out.
struct Screen {
  uint16_t startAddress;     // CRTC start address latched at the last retrace
  uint16_t lineOffset;       // bytes per line (2 x the CRTC offset register)
  uint8_t mode;              // BIOS mode number (0x13 graphics, 0x03 text)
  const uint8_t* planes[4];  // 65,536 bytes each
  const uint8_t* dac;        // 256 x 3 six-bit values
  uint64_t version;          // changes whenever anything here could have changed
  uint16_t width;            // of the picture RenderScreen makes, in pixels
  uint16_t height;
  TextCursor cursor;  // text mode only
};

// Converts the screen into width x height RGB pixels (8 bits a component),
// row by row.
void RenderScreen(const Screen& screen, uint8_t* rgb);
// The same picture as the DAC colour each pixel shows, width x height bytes
// row by row: what a host compares from frame to frame and turns into its
// own pixels through the DAC. False, with nothing written, for a screen that
// shows black (no memory, or a size that is not its mode's).
bool RenderScreenColours(const Screen& screen, uint8_t* colours);
// A DAC entry's six-bit component as eight bits: (v << 2) | (v >> 4).
uint8_t ExpandDacComponent(uint8_t sixBits);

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
void KeyboardSendScanCode(uint8_t byte);    // one raw set-1 byte
void KeyboardTypeCharacter(uint8_t cp437);  // typed text for the BIOS buffer
// Game port: axis 0..3 = A X, A Y, B X, B Y; position -1.0 .. 1.0
void GamePortConnect(int stick, bool connected);
void GamePortSetAxis(int axis, double position);
void GamePortSetButton(int button, bool pressed);  // 0..3 = A1, A2, B1, B2

}  // namespace pc
