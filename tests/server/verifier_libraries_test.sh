#!/bin/sh
# The verifier replays rides on a server without a desktop: neither SDL nor
# X11 may be among the libraries it loads, nor linked into it.
#   verifier_libraries_test.sh DIE_ZEPO_VERIFY
set -e
verifier="$1"
[ -x "$verifier" ] || { echo "FAILED: no verifier at $verifier" >&2; exit 1; }
libraries="$(ldd "$verifier")"
if echo "$libraries" | grep -Ei 'libSDL|libX11|libxcb'; then
  echo "FAILED: $verifier loads the libraries above" >&2
  exit 1
fi
symbols="$(nm "$verifier" 2>/dev/null || true)"
if echo "$symbols" | grep -E ' (SDL_[A-Za-z]+|XOpenDisplay)$' | head -n 5 | grep .; then
  echo "FAILED: $verifier has SDL or X11 linked in (symbols above)" >&2
  exit 1
fi
echo "ok: $verifier loads $(echo "$libraries" | awk '{print $1}' | tr '\n' ' ')"
