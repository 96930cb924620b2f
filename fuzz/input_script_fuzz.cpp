// The host's readers of input scripts and recordings with arbitrary bytes:
// no crash, no hang, and what they read comes back the same when written
// out again; messages hold no byte a terminal would act on.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "host/core/input_recording.h"
#include "host/core/input_script.h"
#include "host/core/printable_text.h"

namespace {

void Check(bool holds) {
  if (!holds) std::abort();
}

bool SameEvent(const InputEvent& a, const InputEvent& b) {
  return a.frame == b.frame && a.kind == b.kind && a.key == b.key && a.text == b.text &&
         a.axis == b.axis && a.value == b.value && a.button == b.button && a.on == b.on;
}

bool HoldsNoControlByte(const std::string& message) {
  for (char c : message) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);

  const InputScript script = ParseInputScript(text, "fuzz\x1b.txt");
  Check(HoldsNoControlByte(script.error));
  for (const InputEvent& event : script.events) {
    const InputScript back = ParseInputScript(FormatInputEvent(event) + "\n", "line");
    Check(back.error.empty());
    Check(!back.events.empty() && SameEvent(back.events[0], event));
  }

  if (auto header = ReadRecordingHeader(text)) {
    auto back = ReadRecordingHeader(FormatRecordingHeader(*header));
    Check(back && back->gameArguments == header->gameArguments);
  }
  ReadRecordedTicks(text);
  Check(HoldsNoControlByte(Printable(text)));
  return 0;
}
