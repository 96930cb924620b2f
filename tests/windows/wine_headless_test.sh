#!/bin/sh
# The Windows program's headless host under Wine against the Linux build: the
# same scripts give the same trace, pictures, console output and highscore
# file, byte for byte. WINEPREFIX must name a prefix made ready by wineboot.
#   wine_headless_test.sh NATIVE_BUILD WINDOWS_EXE SOURCE_DIR WORK_DIR
set -u
native="$1/src/host/die-zepo"
exe="$2"
source="$3"
work="$4"
passed=0
failed=0

# run_side SIDE NAME OPTIONS...: one run in a game directory of its own that
# holds a copy of the data; @ in an option stands for the run's folder.
run_side() {
  side="$1"
  dir="$work/$2/$1"
  shift 2
  rm -rf "$dir"
  mkdir -p "$dir/game"
  cp -r "$native_data" "$dir/game/"
  for option do
    shift
    set -- "$@" "$(printf '%s' "$option" | sed "s|@|$dir/|g")"
  done
  if [ "$side" = linux ]; then
    "$native" --headless --dir "$dir/game" "$@" >"$dir/out" 2>"$dir/err"
  else
    wine "$exe" --headless --dir "$dir/game" "$@" >"$dir/out" 2>"$dir/err"
  fi
  echo $? >"$dir/rc"
}

run_both() {
  run_side linux "$@"
  run_side windows "$@"
}

# same NAME FILE...: each file (relative to a side's folder) has the same bytes on both.
same() {
  name="$1"
  shift
  verdict=""
  for file in rc out "$@"; do
    linux="$work/$name/linux/$file"
    windows="$work/$name/windows/$file"
    if [ ! -s "$linux" ] && [ "$file" != out ]; then
      verdict="$verdict $file missing from the Linux run;"
    elif ! cmp -s "$linux" "$windows"; then
      verdict="$verdict $file differs;"
    fi
  done
  if [ "$(cat "$work/$name/linux/rc")" != 0 ]; then verdict="$verdict the Linux run failed;"; fi
  if [ -z "$verdict" ]; then
    echo "ok      $name: the same $*"
    passed=$((passed + 1))
  else
    echo "FAILED  $name:$verdict"
    cat "$work/$name/windows/err"
    failed=$((failed + 1))
  fi
}

native_data="$1/DATA"
run_both test-ride --input "$source/tests/windows/test-ride.txt" --frames 1800 --trace @trace \
  --shot 150:@shot150.png --shot 440:@shot440.png --shot 900:@shot900.png \
  --shot 1420:@shot1420.png --shot 1700:@shot1700.png
same test-ride trace shot150.png shot440.png shot900.png shot1420.png shot1700.png game/DIE_ZEPO.HI

run_both perfect-ride --replay "$source/assets/replays/perfect-ride.rec" --frames 11800 --trace @trace \
  --record @recording --shot 5000:@ride.png --shot 11560:@name.png --shot 11640:@table.png
same perfect-ride trace recording ride.png name.png table.png game/DIE_ZEPO.HI

# A ghost beside the test ride: the same pictures with it drawn in, the same ride.
run_both ghost --input "$source/tests/windows/test-ride.txt" --frames 1000 --trace @trace \
  --ghost "$source/assets/replays/perfect-ride.rec" --shot 440:@shot440.png --shot 900:@shot900.png
same ghost trace shot440.png shot900.png

run_both attract-cycle --frames 2100 --clock 23:59:58.00 --trace @trace \
  --shot 300:@title.png --shot 700:@table.png --shot 2000:@again.png
same attract-cycle trace title.png table.png again.png

run_both banner --frames 400 --trace @trace --shot 100:@banner.png /v
same banner trace banner.png

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
