#!/bin/sh
# Installs the built game into a fresh prefix and plays it from elsewhere: the
# installed program finds its data in the prefix and keeps its highscores in
# the player's data directory.
#   install_test.sh BUILD_DIR SOURCE_DIR
set -e
build="$1"
source="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null

for f in bin/die-zepo share/die-zepo/DATA/BLOCKS.PIC share/die-zepo/DATA/DIE_ZEPO.SPR \
         share/applications/die-zepo.desktop share/man/man6/die-zepo.6.gz \
         share/metainfo/io.github.diezepo.DieZepo.metainfo.xml \
         share/icons/hicolor/48x48/apps/die-zepo.png share/icons/hicolor/256x256/apps/die-zepo.png; do
  [ -e "$prefix/$f" ] || { echo "not installed: $f"; exit 1; }
done

mkdir "$work/elsewhere"
cd "$work/elsewhere"
export XDG_DATA_HOME="$work/xdg"
"$prefix/bin/die-zepo" --headless --frames 300 --trace trace.jsonl
grep -q '"screen":"title"' trace.jsonl || { echo "the installed game showed no title"; exit 1; }

# The autopilot's ride ends with a name entry, which writes the table.
"$prefix/bin/die-zepo" --headless --frames 12000 --replay "$source/assets/replays/perfect-ride.rec"
table="$XDG_DATA_HOME/die-zepo/DIE_ZEPO.HI"
[ "$(wc -c < "$table")" -eq 184 ] || { echo "no highscore table in $table"; exit 1; }
grep -q Autopilot "$table" || { echo "the table lacks the ride's name"; exit 1; }
[ ! -e DIE_ZEPO.HI ] || { echo "the table was written to the current directory"; exit 1; }
echo "installed game ran from $work/elsewhere"
