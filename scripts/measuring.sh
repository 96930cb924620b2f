#!/bin/sh
# What scripts/measure-window and scripts/measure-ghost share, read by both
# with `.` from the top of the tree: the game built for measuring
# (build-measure/, $game), a scratch folder ($work) whose processes ($pids)
# end with the script, screens of Xvfb, and the CPU a process uses.
cmake -S . -B build-measure -DCMAKE_BUILD_TYPE=Release -DZEPO_TESTS=OFF -DZEPO_BENCHMARKS=OFF >/dev/null
cmake --build build-measure -j6 --target die-zepo >/dev/null
# shellcheck disable=SC2034 # the measuring scripts run it
game="$PWD/build-measure/src/host/die-zepo"

work="$(mktemp -d)"
pids=""
cleanup() {
  for pid in $pids; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT INT TERM
export XDG_DATA_HOME="$work/data" SDL_AUDIODRIVER=dummy

# start_desktop WIDTHxHEIGHT [wm]: a screen on a free display, made DISPLAY
start_desktop() {
  rm -f "$work/display"
  Xvfb -displayfd 3 -screen 0 "$1x24" -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
  pids="$pids $!"
  until [ -s "$work/display" ]; do sleep 0.1; done
  DISPLAY=":$(cat "$work/display")"
  export DISPLAY
  until xdpyinfo >/dev/null 2>&1; do sleep 0.1; done
  if [ "$2" = wm ]; then
    openbox --sm-disable >"$work/openbox.log" 2>&1 &
    pids="$pids $!"
    until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; do sleep 0.1; done
  fi
}

# cpu PID SECONDS: percent of one core the process used in that time
cpu() {
  hz="$(getconf CLK_TCK)"
  a="$(awk '{print $14 + $15}' "/proc/$1/stat")"
  t0="$(date +%s.%N)"
  sleep "$2"
  b="$(awk '{print $14 + $15}' "/proc/$1/stat")"
  t1="$(date +%s.%N)"
  echo "scale=2; ($b - $a) * 100 / $hz / ($t1 - $t0)" | bc
}
