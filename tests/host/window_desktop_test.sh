#!/bin/sh
# The window on a real desktop (Xvfb), bare and with a window manager
# (openbox): --fullscreen covers the display, F11 goes back to the window and
# into full screen again, and a window destroyed from outside switches the PC
# off with exit status 0.
#   window_desktop_test.sh GAME
set -e
game="$1"
work="$(mktemp -d)"
xvfb=""
wm=""
cleanup() {
  [ -n "$wm" ] && kill "$wm" 2>/dev/null
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAILED ($desktop): $1" >&2
  exit 1
}

# start_desktop [wm]: a 1600 x 1200 screen on a free display
start_desktop() {
  rm -f "$work/display"
  Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
  xvfb=$!
  tries=0
  until [ -s "$work/display" ]; do
    tries=$((tries + 1)); [ "$tries" -lt 100 ] || fail "Xvfb did not start"; sleep 0.1
  done
  DISPLAY=":$(cat "$work/display")"
  export DISPLAY
  if [ "$1" = wm ]; then
    openbox --sm-disable >"$work/openbox.log" 2>&1 &
    wm=$!
    tries=0
    until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; do
      tries=$((tries + 1)); [ "$tries" -lt 100 ] || { cat "$work/openbox.log" >&2; fail "openbox did not start"; }; sleep 0.1
    done
  fi
}

stop_desktop() {
  if [ -n "$wm" ] && kill "$wm"; then wait "$wm" 2>/dev/null || true; fi
  kill "$xvfb"; wait "$xvfb" 2>/dev/null || true
  wm=""; xvfb=""
}

# expect_geometry WINDOW WIDTH HEIGHT [X Y]: waits up to 5 s for the window
# to have that size (and place)
expect_geometry() {
  tries=0
  while :; do
    eval "$(xdotool getwindowgeometry --shell "$1")"
    if [ "$WIDTH" = "$2" ] && [ "$HEIGHT" = "$3" ] && { [ -z "$4" ] || [ "$X $Y" = "$4 $5" ]; }; then
      return 0
    fi
    tries=$((tries + 1))
    [ "$tries" -lt 50 ] || fail "window ${WIDTH}x$HEIGHT at $X,$Y, not $2x$3 $4 $5"
    sleep 0.1
  done
}

for desktop in bare wm; do
  if [ "$desktop" = wm ]; then start_desktop wm; else start_desktop; fi
  XDG_DATA_HOME="$work/data" "$game" --fullscreen >"$work/game.log" 2>&1 &
  game_pid=$!
  window="$(timeout 10 xdotool search --sync --onlyvisible --pid "$game_pid" --name "Die Zepo" | head -n 1)"
  [ -n "$window" ] || fail "no window"
  expect_geometry "$window" 1600 1200 0 0
  xdotool windowfocus --sync "$window" 2>/dev/null || true
  xdotool key F11
  expect_geometry "$window" 960 720
  xdotool key F11
  expect_geometry "$window" 1600 1200 0 0
  xdotool windowclose "$window"
  tries=0
  while kill -0 "$game_pid" 2>/dev/null; do
    tries=$((tries + 1))
    if [ "$tries" -ge 100 ]; then kill "$game_pid"; fail "still running after its window was destroyed"; fi
    sleep 0.1
  done
  status=0
  wait "$game_pid" || status=$?
  [ "$status" -eq 0 ] || { cat "$work/game.log" >&2; fail "exit status $status after its window was destroyed"; }
  echo "$desktop: full screen, window, full screen, destroyed: exit 0"
  stop_desktop
done
