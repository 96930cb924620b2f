#!/bin/sh
# The Windows program's window under Wine on an X display (Xvfb): started
# from the players' folder with its data beside it, it shows its icon and the
# title as the headless host draws it, scaled, also over the whole screen
# after F11; takes Enter, Esc and steering from xdotool,
# a typed name, and closes on Alt+F4 with exit code 0, the table in the Wine
# user's AppData. The recording it made, replayed by the Linux build, gives
# the same table. DISPLAY names the X display; WINEPREFIX a booted prefix.
#   wine_window_test.sh NATIVE_BUILD PLAYERS_FOLDER WORK_DIR
set -u
native_build="$1"
folder="$2"
work="$3"
compare="$native_build/tests/windows/zepo_screen_compare"
passed=0
failed=0
rm -rf "$work"
mkdir -p "$work/candidates"

check() {  # check WHAT CONDITION...
  what="$1"
  shift
  if "$@"; then
    echo "ok      window: $what"
    passed=$((passed + 1))
  else
    echo "FAILED  window: $what"
    failed=$((failed + 1))
  fi
}

# wait_for PATTERN [TENTHS]: until a trace line after the one found last
# matches, at most 40 s or TENTHS tenths of a second (the trace is written in
# blocks, so it comes a little late).
mark=0
wait_for() {
  tries=0
  while :; do
    found=$(tail -n +$((mark + 1)) "$work/trace" 2>/dev/null | grep -n -m 1 -- "$1" | cut -d: -f1)
    if [ -n "$found" ]; then
      mark=$((mark + found))
      return 0
    fi
    tries=$((tries + 1))
    if [ "$tries" -gt "${2:-400}" ] || ! kill -0 "$game" 2>/dev/null; then return 1; fi
    sleep 0.1
  done
}
on() { echo "\"screen\":\"$1\""; }

appdata_table() {
  for table in "$WINEPREFIX"/drive_c/users/*/AppData/Roaming/die-zepo/DIE_ZEPO.HI; do
    [ -f "$table" ] && echo "$table"
  done
}
rm -rf "$WINEPREFIX"/drive_c/users/*/AppData/Roaming/die-zepo

# Every picture the title and then the table of the attract cycle can show.
shots=""
frame=4
while [ "$frame" -le 979 ]; do
  shots="$shots --shot $frame:$work/candidates/title$frame.png"
  frame=$((frame + 1))
done
mkdir -p "$work/headless/DATA"
cp "$native_build"/DATA/* "$work/headless/DATA/"
# shellcheck disable=SC2086
"$native_build/src/host/die-zepo" --headless --dir "$work/headless" --frames 980 $shots \
  --clock 00:00:00.00 >/dev/null

(cd "$folder" && exec wine ./die-zepo.exe --scale 2 --clock 00:00:00.00 \
  --trace "$work/trace" --record "$work/recording" >"$work/out" 2>"$work/err") &
game=$!
window=$(timeout 60 xdotool search --sync --name '^Die Zepo$' | head -n 1)
check "the window opens" test -n "$window"

# The title, some time after it has come up.
wait_for "$(on title)"
sleep 1
xwd -silent -id "$window" -out "$work/title.xwd"
check "shows the title as the headless host draws it, scaled to $(xdotool getwindowgeometry "$window" | sed -n 's/.*Geometry: //p')" \
  "$compare" "$work/title.xwd" "$work"/candidates/*.png

xprop -id "$window" -notype 32c _NET_WM_ICON >"$work/icon.txt"
check "its icon is the game's own, from the program's resources" \
  "$compare" --icon "$work/icon.txt" "$native_build/icons/32x32/apps/die-zepo.png"

geometry() { xdotool getwindowgeometry "$window" | sed -n 's/.*Geometry: //p'; }
xdotool windowfocus --sync "$window"
xdotool key F11
sleep 0.5
check "F11 spreads the window over the whole screen ($(geometry))" test "$(geometry)" = 1280x1024
xwd -silent -id "$window" -out "$work/full.xwd"
check "the full screen shows the picture scaled to it, in black bars" \
  "$compare" "$work/full.xwd" "$work"/candidates/*.png
xdotool key F11
sleep 0.5
check "F11 again brings the window back ($(geometry))" test "$(geometry)" = 640x480

# Focus taken away while a key is held: the key comes up only a second later,
# where the game cannot see it, so its release must come from the focus loss.
root=$(xwininfo -root | sed -n 's/.*Window id: \(0x[0-9a-f]*\).*/\1/p')
xdotool keydown Right
sleep 0.3
xdotool windowfocus "$root"
sleep 1
xdotool keyup Right
xdotool mousemove --window "$window" 20 20 click 1
sleep 0.3
xdotool windowfocus --sync "$window"
# The attract cycle may have gone on to the table, where Enter leads back
# to the title: then a second Enter leaves the title.
xdotool key Return
wait_for "$(on instructions0)" 30 || xdotool key Return
check "Enter leaves the title" wait_for "$(on instructions0)"
sleep 1  # the page takes keys once it has faded in
xdotool key Escape
check "Esc skips the instruction pages into the ride" wait_for "$(on ride)"
# Some way up the road first, so that the ride scores and earns a place.
wait_for "$(on ride).*\"progress\":[1-9]"
xdotool keydown Right
sleep 0.1
xdotool keyup Right
check "a lean to the right carries the rider off the road" wait_for "$(on crash)"
wait_for "$(on result)"
sleep 1.5
xdotool key Return
check "Enter answers the result: the name entry" wait_for "$(on nameEntry)"
sleep 1.5
xdotool type --delay 80 "Wine Fan"
sleep 0.5
xdotool key Return
check "the name goes in, the table follows" wait_for "$(on highscores)"
sleep 1
xdotool key alt+F4
tries=0
while kill -0 "$game" 2>/dev/null && [ "$tries" -lt 200 ]; do
  tries=$((tries + 1))
  sleep 0.1
done
if kill -0 "$game" 2>/dev/null; then
  kill "$game"
  rc=timeout
else
  wait "$game"
  rc=$?
fi
check "Alt+F4 closes the window, the program exits 0 (got $rc)" test "$rc" = 0
check "nothing on standard error" test ! -s "$work/err"

held=$(awk '$2 == "key" && $4 == "right" { print $1; if ($3 == "up") exit }' "$work/recording" | tr '\n' ' ')
check "losing the focus lets go of the held key (down and up at frames $held)" \
  sh -c "set -- $held; [ \$# -eq 2 ] && [ \$((\$2 - \$1)) -lt 55 ]"

table=$(appdata_table)
check "the table is in the Wine user's AppData" test -n "$table"
if [ -n "$table" ]; then
  check "it holds the typed name" sh -c "head -c 8 '$table' | grep -q '^Wine Fan'"
  mkdir -p "$work/replay/DATA"
  cp "$native_build"/DATA/* "$work/replay/DATA/"
  "$native_build/src/host/die-zepo" --headless --dir "$work/replay" --replay "$work/recording" \
    --frames "$(grep -c . "$work/trace")" >/dev/null 2>&1
  check "the window's recording replayed on Linux leaves the same table" \
    cmp -s "$table" "$work/replay/DIE_ZEPO.HI"
fi

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
